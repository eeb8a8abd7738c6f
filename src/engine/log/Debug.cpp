#include "engine/log/Debug.h"

#include <cstdio>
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
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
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

void Write(LogType type, std::string_view text) {
    if (!Debug::logEnabled) return;
    LogLine line{type, std::string(text), frameSource ? frameSource() : 0};
    std::vector<SinkEntry> snapshot;
    {
        std::lock_guard<std::mutex> lock(SinkMutex());
        snapshot = Sinks();
    }
    if (consoleOutput) {
        std::fprintf(stderr, "%s%s\n", Prefix(type), line.text.c_str());
    }
    for (auto& s : snapshot) s.sink(line);
}
}  // namespace

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::Log(std::string_view m, const Object*) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogWarning(std::string_view m, const Object*) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogError(std::string_view m, const Object*) { Write(LogType::Error, m); }

std::string Debug::ExceptionText(const std::exception& e) {
    if (auto* ex = dynamic_cast<const Exception*>(&e)) {
        return ex->TypeName() + ": " + ex->Message();
    }
    return std::string("Exception: ") + e.what();
}

void Debug::LogException(const std::exception& e) { Write(LogType::Exception, ExceptionText(e)); }
void Debug::LogException(const std::exception& e, const Object*) { LogException(e); }
void Debug::LogException(std::exception_ptr e) {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Write(LogType::Exception, "Exception: unknown");
    }
}

int Debug::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    int token = nextToken++;
    Sinks().push_back({token, std::move(sink)});
    return token;
}

void Debug::RemoveSink(int token) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    auto& s = Sinks();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->token == token) {
            s.erase(it);
            return;
        }
    }
}

void Debug::SetConsoleOutput(bool on) { consoleOutput = on; }
void Debug::SetFrameSource(long long (*source)()) { frameSource = source; }

void Console::WriteLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace engine
