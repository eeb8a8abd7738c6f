#pragma once
// A calendar instant in 100 ns ticks since 0001-01-01 00:00, years 1..9999, with a kind
// (unspecified, UTC, local). Local time follows the TZ environment (re-read on every
// conversion, so tests can switch zones). Comparisons and differences ignore the kind, as the
// runtime's do. Text uses the invariant culture.
#include <compare>
#include <string>
#include <string_view>

#include "engine/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr long long MaxTicks = 3155378975999999999LL;
    static constexpr long long UnixEpochTicks = 621355968000000000LL;

    constexpr DateTime() = default;
    // ArgumentOutOfRangeException outside [MinValue, MaxValue].
    explicit DateTime(long long ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    long long Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // The Add family rounds fractional values to whole milliseconds, as the runtime does, and
    // throws ArgumentOutOfRangeException when the result leaves the calendar.
    DateTime AddTicks(long long ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Unspecified counts as UTC for ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Milliseconds since 1970-01-01 UTC; local and unspecified values are taken as local time.
    long long ToUnixTimeMilliseconds() const;
    long long ToUnixTimeSeconds() const;
    static DateTime FromUnixTimeMilliseconds(long long ms);  // a UTC value
    static DateTime FromUnixTimeSeconds(long long seconds);

    // "MM/dd/yyyy HH:mm:ss"
    std::string ToString() const;
    // Standard ("d", "D", "t", "T", "g", "G", "s", "u", "r", "o") or custom formats (dd, MM,
    // yyyy, HH, hh, mm, ss, fff, tt, MMM, ddd, K, quotes and '\').
    std::string ToString(std::string_view format) const;

    // Exact parse with the invariant culture; FormatException ("String was not recognized as a
    // valid DateTime.") when the text does not match. No surrounding white space is allowed.
    static DateTime ParseExact(std::string_view text, std::string_view format);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);
    // An HTTP date ("Tue, 10 Jun 2003 09:41:01 GMT"), returned as UTC.
    static DateTime ParseRfc1123(std::string_view text);
    static bool TryParseRfc1123(std::string_view text, DateTime& result);

private:
    long long ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::string ToString(const DateTime& value, std::string_view format);

}  // namespace engine
