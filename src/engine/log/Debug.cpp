/*
 * Builds each log line in a reused per-thread buffer, prints it to stderr if that is on, then
 * calls the sinks one by one on the calling thread. The public log calls all funnel into Write.
 * The sink list is an immutable shared snapshot: adding or removing a sink publishes a new list
 * under the mutex, while a delivery in progress keeps the one it took.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

bool Debug::logEnabled = true;

namespace {
struct SinkEntry {
    int token;
    Debug::Sink sink;
};
// A function-local static is built on first use, so a sink can be added during static
// initialisation of another source file.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
// Copied on change, so a line can take the current list without copying it (a sink may add
// or remove sinks while it runs).
using SinkList = std::vector<SinkEntry>;
std::shared_ptr<const SinkList>& Sinks() {
    static std::shared_ptr<const SinkList> s = std::make_shared<const SinkList>();
    return s;
}
// Read and advanced under SinkMutex, so tokens are unique.
int nextToken = 1;
bool consoleOutput = true;
long long (*frameSource)() = nullptr;

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log: return "";
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        case LogType::Exception: return "[exception] ";
    }
    return "";
}

// The text buffer a line is built in, kept per thread so a warmed-up line allocates nothing.
// A sink that logs writes its line into a buffer of its own.
struct LineBuffer {
    std::string text;
    bool inUse = false;
};
thread_local LineBuffer lineBuffer;

void Write(LogType type, std::initializer_list<std::string_view> texts) {
    if (!Debug::logEnabled) return;
    LogLine line{type, {}, frameSource ? frameSource() : 0};
    // False when a sink logs from inside a delivery on this thread; that inner line then uses its
    // own string and leaves the outer text alone.
    const bool kept = !lineBuffer.inUse;
    if (kept) {
        lineBuffer.inUse = true;
        line.text.swap(lineBuffer.text);
    }
    // Hands the buffer back however the sinks end.
    struct GiveBack {
        LogLine& line;
        bool kept;
        // Runs during unwinding too, so a throwing sink does not leave the buffer marked as in
        // use. The swap returns the grown capacity for the next line.
        ~GiveBack() {
            if (!kept) return;
            line.text.swap(lineBuffer.text);
            lineBuffer.inUse = false;
        }
    } giveBack{line, kept};
    // The borrowed buffer still holds the previous line; clear() drops the text but keeps the
    // capacity.
    line.text.clear();
    for (std::string_view t : texts) line.text.append(t);
    std::shared_ptr<const SinkList> snapshot;
    {
        // The lock covers just the pointer copy. Holding it while sinks run would deadlock when
        // one calls AddSink or RemoveSink, as std::mutex is not recursive.
        std::lock_guard<std::mutex> lock(SinkMutex());
        snapshot = Sinks();
    }
    if (consoleOutput) {
        std::fprintf(stderr, "%s%s\n", Prefix(type), line.text.c_str());
    }
    // A sink added during this loop first hears the next line, and one removed during it may still
    // hear this one.
    for (auto& s : *snapshot) s.sink(line);
}
void Write(LogType type, std::string_view text) { Write(type, std::initializer_list<std::string_view>{text}); }
}  // namespace

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::Log(std::string_view m, const Object*) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogWarning(std::string_view m, const Object*) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogError(std::string_view m, const Object*) { Write(LogType::Error, m); }
void Debug::LogJoined(std::initializer_list<std::string_view> texts, const Object*) { Write(LogType::Log, texts); }

std::string Debug::ExceptionText(const std::exception& e) {
    if (auto* ex = dynamic_cast<const Exception*>(&e)) {
        return ex->TypeName() + ": " + ex->Message();
    }
    return std::string("Exception: ") + e.what();
}

void Debug::LogException(const std::exception& e) { Write(LogType::Exception, ExceptionText(e)); }
void Debug::LogException(const std::exception& e, const Object*) { LogException(e); }
void Debug::LogException(std::exception_ptr e) {
    // Rethrowing a null exception_ptr is undefined, so null logs nothing.
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        // Reached when the thrown object does not derive from std::exception, such as a thrown
        // int.
        Write(LogType::Exception, "Exception: unknown");
    }
}

int Debug::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    int token = nextToken++;
    auto next = std::make_shared<SinkList>(*Sinks());
    next->push_back({token, std::move(sink)});
    Sinks() = std::move(next);
    return token;
}

void Debug::RemoveSink(int token) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    const SinkList& s = *Sinks();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->token == token) {
            // Copies everything but the matching entry. s refers to the list being replaced, so it
            // must not be used once Sinks() is assigned; an unknown token changes nothing.
            auto next = std::make_shared<SinkList>(s.begin(), it);
            next->insert(next->end(), std::next(it), s.end());
            Sinks() = std::move(next);
            return;
        }
    }
}

void Debug::SetConsoleOutput(bool on) { consoleOutput = on; }
void Debug::SetFrameSource(long long (*source)()) { frameSource = source; }

void Console::WriteLine(std::string_view text) {
    // Written by length because a string_view need not end in a null character.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace engine
