#pragma once
// A profiling aid: TimeCounter::New("message") starts a stopwatch, and the counter's end logs
// the message, a blank, the elapsed whole milliseconds and " mls".
//
//   { auto t = Common::TimeCounter::New("load"); ...; }  // logs "load 12 mls"
#include <chrono>
#include <string>
#include <utility>

#include "engine/log/Debug.h"

namespace Common {

// A stopwatch as a profiling aid keeps one: its elapsed time while running, added up over runs.
class Stopwatch {
public:
    void Start() {
        if (_running) return;
        _running = true;
        _start = std::chrono::steady_clock::now();
    }
    void Stop() {
        if (!_running) return;
        _running = false;
        _elapsed += std::chrono::steady_clock::now() - _start;
    }
    void Reset() { *this = Stopwatch(); }
    bool IsRunning() const { return _running; }
    long long ElapsedMilliseconds() const {
        auto total = _elapsed;
        if (_running) total += std::chrono::steady_clock::now() - _start;
        return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
    }

private:
    std::chrono::steady_clock::time_point _start{};
    std::chrono::steady_clock::duration _elapsed{};
    bool _running = false;
};

class TimeCounter {
public:
    // Three shared stopwatches for ad-hoc measurements; nothing starts them. The game's reset
    // puts them back to zero.
    inline static Stopwatch Clock01, Clock02, Clock03;
    static void ResetStatics() {
        Clock01.Reset();
        Clock02.Reset();
        Clock03.Reset();
    }

    [[nodiscard]] static TimeCounter New(std::string msg) { return TimeCounter(std::move(msg)); }

    TimeCounter(TimeCounter&& other) noexcept
        : _msg(std::move(other._msg)), _start(other._start), _running(std::exchange(other._running, false)) {}
    TimeCounter(const TimeCounter&) = delete;
    TimeCounter& operator=(const TimeCounter&) = delete;
    TimeCounter& operator=(TimeCounter&&) = delete;
    ~TimeCounter() { Dispose(); }

    // Stops the stopwatch and logs; once only.
    void Dispose() {
        if (!_running) return;
        _running = false;
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start).count();
        engine::Debug::Log(_msg + " " + std::to_string(ms) + " mls");
    }

private:
    explicit TimeCounter(std::string msg) : _msg(std::move(msg)), _start(std::chrono::steady_clock::now()) {}

    std::string _msg;
    std::chrono::steady_clock::time_point _start;
    bool _running = true;
};

}  // namespace Common
