#pragma once
// Engine log: Log, LogWarning, LogError, LogException with the text kept exactly as given
// (rich-text tags, CJK, "\r\n"). Lines go to every installed sink; the default sink writes
// to stderr. Tests install a capture sink (see tests/support).
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogLine {
    LogType type;
    std::string text;
    long long frame;  // frame count when the line was written
};

class Object;

class Debug {
public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, const Object* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const Object* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const Object* context);
    // Writes "<Type>: <message>" at error level.
    static void LogException(const std::exception& e);
    static void LogException(const std::exception& e, const Object* context);
    static void LogException(std::exception_ptr e);
    // Log with the line made of the texts one after the other, in the log's own line buffer:
    // a line joined from a fixed text and a name allocates nothing once the log is warm.
    static void LogJoined(std::initializer_list<std::string_view> texts, const Object* context = nullptr);

    // Suppresses everything, capture sinks included, while false.
    static bool logEnabled;

    using Sink = std::function<void(const LogLine&)>;
    // Adds a sink; returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // Turns the default stderr sink on or off (tests turn it off to keep output small).
    static void SetConsoleOutput(bool on);

    // The frame counter stamped on log lines; the frame loop sets it.
    static void SetFrameSource(long long (*source)());

    // The text of an exception as the log prints it: "<Type>: <message>".
    static std::string ExceptionText(const std::exception& e);
};

// Console::WriteLine: a separate channel from the log (stdout).
class Console {
public:
    static void WriteLine(std::string_view text);
};

}  // namespace engine
