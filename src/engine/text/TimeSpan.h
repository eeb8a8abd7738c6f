#pragma once
// A signed duration in 100 ns ticks. FromSeconds and friends round to whole milliseconds, as
// the runtime does; the parts (Days, Hours, ...) truncate toward zero.
#include <compare>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr long long TicksPerMillisecond = 10000;
    static constexpr long long TicksPerSecond = 10000000;
    static constexpr long long TicksPerMinute = TicksPerSecond * 60;
    static constexpr long long TicksPerHour = TicksPerMinute * 60;
    static constexpr long long TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(long long ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static TimeSpan FromTicks(long long ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(0x7FFFFFFFFFFFFFFFLL); }
    static constexpr TimeSpan MinValue() { return TimeSpan(-0x7FFFFFFFFFFFFFFFLL - 1); }

    long long Ticks() const { return ticks_; }
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const;

    TimeSpan Duration() const;
    TimeSpan Negate() const;
    TimeSpan operator-() const { return Negate(); }
    // Overflow throws OverflowException ("TimeSpan overflowed because the duration is too long.").
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;
    // "c" (the same), or a custom format of d, h/hh, m/mm, s/ss, f.. and F.., with '\' escapes
    // and quoted literals; any other character throws FormatException.
    std::string ToString(std::string_view format) const;

private:
    long long ticks_ = 0;
};

std::string ToString(const TimeSpan& span, std::string_view format);

}  // namespace engine
