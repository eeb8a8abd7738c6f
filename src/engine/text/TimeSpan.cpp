/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. The From functions
 * share one helper that scales to milliseconds, rounds and checks the range before making ticks.
 * Addition, subtraction and negation throw instead of wrapping. Both ToString forms work on the
 * unsigned magnitude, because the smallest value has no positive counterpart in a signed 64-bit
 * integer.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

[[noreturn]] void TooLong() {
    throw OverflowException("TimeSpan overflowed because the duration is too long.");
}

// Converts `value`, in units of `scale` milliseconds, to a span of whole milliseconds. Ties go
// away from zero: FromSeconds(0.0625) is 62.5 ms, plus 0.5 is 63, giving 630000 ticks.
TimeSpan Interval(double value, double scale) {
    // Must come before the range check, since comparisons with NaN are false and would let it
    // through to the cast.
    if (std::isnan(value))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // The half is added with the sign of the value because the later cast truncates toward zero.
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    const double limit =
        static_cast<double>(std::numeric_limits<long long>::max() / TimeSpan::TicksPerMillisecond);
    // Infinities are caught here too. Past this point neither the cast nor the multiplication by
    // ticks can overflow.
    if (millis > limit || millis < -limit) TooLong();
    return TimeSpan(static_cast<long long>(millis) * TimeSpan::TicksPerMillisecond);
}

std::string Two(long long v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02lld", v);
    return b;
}

[[noreturn]] void BadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

}  // namespace

// The casts widen before multiplying: 600000 hours is already 2160000000 seconds, more than an int
// holds. Parts may exceed their usual range or be negative, so 90 minutes becomes 1:30:00.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_((static_cast<long long>(hours) * 3600 + static_cast<long long>(minutes) * 60 + seconds) *
             TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    long long ms = ((static_cast<long long>(days) * 86400 + static_cast<long long>(hours) * 3600 +
                     static_cast<long long>(minutes) * 60 + seconds) *
                    1000) +
                   milliseconds;
    ticks_ = ms * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3600000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86400000);
}

double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
}

TimeSpan TimeSpan::Duration() const {
    // Its magnitude is one more than the largest long long, so negating it would overflow.
    if (ticks_ == MinValue().ticks_)
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == MinValue().ticks_)
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    long long r;
    // The builtin reports overflow without the undefined behaviour of a plain signed addition.
    if (__builtin_add_overflow(ticks_, other.ticks_, &r)) TooLong();
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    long long r;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) TooLong();
    return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so MinValue prints too.
    bool negative = ticks_ < 0;
    // Subtracting from zero in unsigned arithmetic gives the magnitude for every negative value,
    // including the minimum.
    unsigned long long t = negative ? 0ULL - static_cast<unsigned long long>(ticks_) : ticks_;
    unsigned long long day = t / TicksPerDay;
    unsigned long long rest = t % TicksPerDay;
    std::string s = negative ? "-" : "";
    // Days appear only when there are any. One day, one hour, one minute and 1.5 seconds prints as
    // "1.01:01:01.5000000".
    if (day) s += std::to_string(day) + ".";
    s += Two(rest / TicksPerHour) + ":" + Two(rest / TicksPerMinute % 60) + ":" +
         Two(rest / TicksPerSecond % 60);
    if (unsigned long long frac = rest % TicksPerSecond) {
        char b[16];
        // A tick is a seventh decimal of a second, so zeros on the left are significant: 1 ms is
        // 10000 ticks and prints as ".0010000".
        std::snprintf(b, sizeof b, ".%07llu", frac);
        s += b;
    }
    return s;
}

// Reads the format as runs of one repeated character, where the run length is the minimum width.
// The magnitude is used, so custom formats write no sign. For example, hh\:mm turns 1 hour 5
// minutes into "01:05".
std::string TimeSpan::ToString(std::string_view f) const {
    // Standard names are handled first, because the loop below would reject "c" and "t" as unknown
    // characters.
    if (f.empty() || f == "c" || f == "t" || f == "T") return ToString();
    unsigned long long t = ticks_ < 0 ? 0ULL - static_cast<unsigned long long>(ticks_) : ticks_;
    std::string out;
    for (size_t i = 0; i < f.size();) {
        char ch = f[i];
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == ch) ++n;
        // Pads with zeros but never cuts, so 12 days under a single d still prints "12".
        auto pad = [&](unsigned long long v, size_t width) {
            std::string d = std::to_string(v);
            if (d.size() < width) d.insert(0, width - d.size(), '0');
            out += d;
        };
        switch (ch) {
            case 'd':
                if (n > 8) BadFormat();
                pad(t / TicksPerDay, n);
                break;
            case 'h':
                if (n > 2) BadFormat();
                pad(t / TicksPerHour % 24, n);
                break;
            case 'm':
                if (n > 2) BadFormat();
                pad(t / TicksPerMinute % 60, n);
                break;
            case 's':
                if (n > 2) BadFormat();
                pad(t / TicksPerSecond % 60, n);
                break;
            case 'f':
            case 'F': {
                if (n > 7) BadFormat();
                unsigned long long frac = t % TicksPerSecond;
                // Drops digits without rounding: 1239999 ticks under "ff" is divided by ten five
                // times and gives 12.
                for (size_t k = n; k < 7; ++k) frac /= 10;
                std::string d = std::to_string(frac);
                if (d.size() < n) d.insert(0, n - d.size(), '0');
                // F removes trailing zeros, so half a second under "FFF" prints "5" and a zero
                // fraction prints nothing.
                if (ch == 'F') {
                    while (!d.empty() && d.back() == '0') d.pop_back();
                }
                out += d;
                break;
            }
            case '\\':
                if (i + 1 >= f.size()) BadFormat();
                out += f[i + 1];
                // Replaces the counted run, since a backslash consumes just itself and the next
                // character. Two backslashes therefore print one.
                n = 2;
                break;
            case '\'':
            case '"': {
                size_t close = f.find(ch, i + 1);
                if (close == std::string_view::npos) BadFormat();
                out.append(f.substr(i + 1, close - i - 1));
                // Skips the literal with both quotes. The closing quote must be the same kind as
                // the opening one, so the other kind can appear inside.
                n = close - i + 1;
                break;
            }
            default:
                BadFormat();
        }
        i += n;
    }
    return out;
}

std::string ToString(const TimeSpan& span, std::string_view format) {
    return span.ToString(format);
}

}  // namespace engine
