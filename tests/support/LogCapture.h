/*
 * Registers a sink with the debug log on construction and stores a copy of each line it receives;
 * the queries then search that store. One mutex covers the sink and the queries, so lines may
 * arrive from another thread while a test reads.
 */
#pragma once
// Collects log lines while alive and keeps the console quiet.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Debug.h"

namespace engine::testing {

class LogCapture {
public:
    LogCapture() {
        Debug::SetConsoleOutput(false);
        token_ = Debug::AddSink([this](const LogLine& l) {
            std::lock_guard lock(mutex_);
            lines_.push_back(l);
        });
    }
    // The sink captured `this`, so it has to go before the members do. Console output is then
    // switched on, whatever it was before.
    ~LogCapture() {
        Debug::RemoveSink(token_);
        Debug::SetConsoleOutput(true);
    }
    // Returns a copy, so the caller can walk it while new lines arrive.
    std::vector<LogLine> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(std::string_view part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
    }
    // Lines that contain `part`.
    int Count(std::string_view part) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
            return l.text.find(part) != std::string::npos;
        }));
    }
    // The first line containing `part` (text, level and frame), if any.
    std::optional<LogLine> Find(std::string_view part) const {
        // Returns a copy of the line, which stays valid after Clear.
        std::lock_guard lock(mutex_);
        for (auto& l : lines_)
            if (l.text.find(part) != std::string::npos) return l;
        return std::nullopt;
    }
    // Lines of one level.
    std::vector<LogLine> OfType(LogType type) const {
        std::lock_guard lock(mutex_);
        std::vector<LogLine> out;
        for (auto& l : lines_)
            if (l.type == type) out.push_back(l);
        return out;
    }
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string s;
        for (auto& l : lines_) s += l.text + "\n";
        return s;
    }
    // Forgets earlier lines but keeps the sink, so capture goes on.
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    // Mutable so that the const queries can lock it.
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int token_ = 0;
};

}  // namespace engine::testing
