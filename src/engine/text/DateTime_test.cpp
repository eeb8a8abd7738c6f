/*
 * Checks DateTime and TimeSpan against fixed expected values, from calendar parts and arithmetic
 * through text, HTTP dates and Unix time to zone conversion. The tests do not depend on each
 * other, and failures are expected as exceptions or as a false result from the Try methods. The
 * local time test is the one that changes process state: it sets TZ through ZoneGuard, whose
 * destructor puts the old zone back.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// Sets TZ for one test and restores it afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. tzset then makes the C library read the new zone.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        // A variable that was not set before is removed, since an empty TZ is not the same as
        // none.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at construction.
    std::optional<std::string> previous_;
};

TEST(DateTime, CalendarParts) {
    DateTime d(2024, 2, 29, 13, 5, 9, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 250);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // Ticks count from midnight on 1 January of year 1, so the smallest date is zero.
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A millisecond holds 10,000 ticks, so 9,999 more after .999 reach the last tick of year 9999
    // without leaving it.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
}

TEST(DateTime, InvalidPartsAndOverflowThrow) {
    // 2023 is not a leap year; the same day in 2024 is accepted above.
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2020, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2020, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeException);
    // Far more than 64-bit ticks can hold, so the range has to be checked before the double
    // becomes an integer.
    EXPECT_THROW(DateTime::MinValue().AddSeconds(1e300), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticAndComparison) {
    DateTime a(2024, 1, 31, 23, 59, 30);
    DateTime b = a.AddSeconds(45);
    // 45 seconds after 23:59:30 carries through minute, hour, day and month at once.
    EXPECT_EQ(b.ToString("dd/MM/yyyy HH:mm:ss"), "01/02/2024 00:00:15");
    EXPECT_EQ((b - a).TotalSeconds(), 45.0);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.AddSeconds(1.0004).Millisecond(), 0);  // whole milliseconds, rounded
    EXPECT_EQ(a.AddSeconds(1.0006).Millisecond(), 1);
    EXPECT_EQ(a.AddSeconds(-0.5).ToString("HH:mm:ss.fff"), "23:59:29.500");
    // February has no 31st, so the day is cut back to the month's last one, the 29th in 2024.
    EXPECT_EQ(a.AddMonths(1).ToString("yyyy-MM-dd"), "2024-02-29");
    EXPECT_EQ(a.AddDays(-31).ToString("yyyy-MM-dd"), "2023-12-31");
    // Kinds do not take part in comparisons.
    EXPECT_EQ(DateTime(2020, 1, 1, DateTimeKind::Utc), DateTime(2020, 1, 1, DateTimeKind::Local));
}

TEST(DateTime, InvariantTextRoundTrips) {
    DateTime d(2023, 7, 4, 9, 3, 2);
    // The default text puts the month first; the next line prints the same date with the day
    // first.
    EXPECT_EQ(d.ToString(), "07/04/2023 09:03:02");
    EXPECT_EQ(d.ToString("dd/MM/yyyy HH:mm:ss"), "04/07/2023 09:03:02");
    EXPECT_EQ(d.ToString("ddd, dd MMM yyyy"), "Tue, 04 Jul 2023");
    EXPECT_EQ(d.ToString("h:mm tt"), "9:03 AM");
    EXPECT_EQ(d.ToString("s"), "2023-07-04T09:03:02");
    // Day-first and month-first texts must give the same date, which shows that the pattern
    // decides and not a guess from the numbers.
    EXPECT_EQ(DateTime::ParseExact("04/07/2023 09:03:02", "dd/MM/yyyy HH:mm:ss"), d);
    EXPECT_EQ(DateTime::ParseExact("07/04/2023 09:03:02", "MM/dd/yyyy HH:mm:ss"), d);
    EXPECT_EQ(DateTime::ParseExact("04/07/2023 09:03:02", "dd/MM/yyyy HH:mm:ss").Kind(),
              DateTimeKind::Unspecified);
}

TEST(DateTime, ExactParseRejectsAnythingElse) {
    // Each entry breaks the pattern or the calendar: a one-digit day where dd wants two, missing
    // seconds, outer blanks, wrong separators, hour 24, minute 60, year 0.
    const char* bad[] = {
        "",
        "32/01/2024 00:00:00",
        "29/02/2023 00:00:00",
        "1/01/2024 00:00:00",
        "01/01/2024 00:00",
        " 01/01/2024 00:00:00",
        "01/01/2024 00:00:00 ",
        "01-01-2024 00:00:00",
        "01/01/2024 24:00:00",
        "01/01/2024 00:60:00",
        "aa/bb/cccc dd:ee:ff",
        "01/01/0000 00:00:00",
    };
    for (const char* text : bad) {
        // Starts at a date other than the default, so the check below proves that a failed parse
        // resets the output.
        DateTime out(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParseExact(text, "dd/MM/yyyy HH:mm:ss", out)) << text;
        EXPECT_EQ(out, DateTime()) << text;
        EXPECT_THROW(DateTime::ParseExact(text, "dd/MM/yyyy HH:mm:ss"), FormatException) << text;
    }
}

TEST(DateTime, HttpDates) {
    DateTime d = DateTime::ParseRfc1123("Tue, 10 Jun 2003 09:41:01 GMT");
    EXPECT_EQ(d, DateTime(2003, 6, 10, 9, 41, 1));
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    DateTime out;
    EXPECT_FALSE(DateTime::TryParseRfc1123("Wed, 10 Jun 2003 09:41:01 GMT", out));  // wrong weekday
    EXPECT_FALSE(DateTime::TryParseRfc1123("10 Jun 2003 09:41:01", out));
    EXPECT_EQ(d.ToString("r"), "Tue, 10 Jun 2003 09:41:01 GMT");
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc).ToUnixTimeMilliseconds(), 1500);
    // Times before 1970 count backwards: one millisecond before the epoch is -1.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1700000000123).ToString("yyyy-MM-dd HH:mm:ss.fff"),
              "2023-11-14 22:13:20.123");
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, LocalTimeFollowsTheZoneWithDaylightSaving) {
    // A POSIX rule with no need of a zone database: one hour ahead of UTC (the sign is reversed in
    // this notation), two from the last Sunday of March to the last Sunday of October.
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
    EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
    // Comparison ignores the kind, so this checks that the ticks survive the trip there and back.
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0).ToUniversalTime().Hour(), 12);  // unspecified reads as local
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUnixTimeMilliseconds(),
              summer.ToUnixTimeMilliseconds());
    // The percent sign makes a single letter count as a custom pattern.
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToString("%K"), "+02:00");
    EXPECT_THROW(summer.ToString("K"), FormatException);  // one letter is a standard format
    TimeSpan skew = DateTime::Now() - DateTime::UtcNow();
    // Accepts -0.01 to 2.01 hours; the extra 0.01 leaves 36 seconds for the two clock reads.
    EXPECT_NEAR(skew.TotalHours(), 1.0, 1.01);  // +1 or +2 depending on today's date
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
}

TEST(TimeSpan, TextAndParts) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // 90061.5 seconds is one day, one hour, one minute and 1.5 seconds. The fraction shows seven
    // digits, and only when it is not zero. MinValue is the hard case, as its magnitude does not
    // fit in a positive 64-bit integer.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromSeconds(59), "00:00:59"},
        {TimeSpan::FromSeconds(90061.5), "1.01:01:01.5000000"},
        {TimeSpan::FromSeconds(-1), "-00:00:01"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(-1, -2, -3, -4), "-1.02:03:04"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
    TimeSpan t = TimeSpan::FromSeconds(-90);
    // Both parts carry the sign: -90 seconds is -1 minute and -30 seconds.
    EXPECT_EQ(t.Minutes(), -1);
    EXPECT_EQ(t.Seconds(), -30);
    EXPECT_EQ(TimeSpan::FromSeconds(5400).TotalHours(), 1.5);
    // FromSeconds rounds to whole milliseconds: 0.4 ms drops to zero, while 0.5 ms goes up to one.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);
    // A colon in a custom span format must be escaped or quoted; the bare one below throws.
    EXPECT_EQ(TimeSpan(1, 2, 3).ToString("hh\\:mm\\:ss"), "01:02:03");
    EXPECT_EQ(TimeSpan::FromSeconds(3723.25).ToString("h'h 'mm'm 'ss'.'ff"), "1h 02m 03.25");
    EXPECT_THROW(TimeSpan(1, 2, 3).ToString("hh:mm"), FormatException);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
}

}  // namespace
}  // namespace engine
