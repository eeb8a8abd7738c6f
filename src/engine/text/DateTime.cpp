/*
 * Does calendar arithmetic on a single count of 100 ns ticks and converts between UTC, local time
 * and Unix time. Calendar fields are turned into a day number on the way in and recomputed from
 * the ticks each time they are read. Shifts by a span go through AddTicks, which guards the range,
 * while month shifts rebuild the date from its fields. Zone rules come from the C library, which
 * counts in Unix seconds, so conversions split off the sub-second ticks or add a whole-second
 * offset.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

constexpr long long kDaysTo1970 = 719162;  // from 0001-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, so January and February count as months 10 and 11 of the year
    // before and the leap day falls at the year's end. 1970-01-01 becomes year 1969 with doy 306,
    // and the result comes to 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same March-based year; day 0 gives mp 10, which maps back to
// January, and so yy 1969 becomes 1970.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

long long DateTicks(int year, int month, int day) {
    // The month is tested before DaysInMonth runs, since that function throws its own message for
    // a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * TimeSpan::TicksPerDay;
}

long long TimeTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeException(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    return (hour * 3600LL + minute * 60LL + second) * TimeSpan::TicksPerSecond;
}

[[noreturn]] void OutOfCalendar() {
    throw ArgumentOutOfRangeException(
        "The added or subtracted value results in an un-representable DateTime.");
}

// Seconds east of UTC in force at the UTC instant `utcSeconds` (Unix time).
long long OffsetAtUtc(long long utcSeconds) {
    // localtime_r need not re-read TZ by itself, so tzset comes first to pick up a changed zone.
    tzset();
    time_t t = static_cast<time_t>(utcSeconds);
    tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Unix time of a local wall-clock time, under the system rules (DST gap times move forward).
long long LocalToUtcSeconds(long long localSeconds) {
    tzset();
    // Rounds down so that the remainder stays within 0..86399: -1 gives day -1 and 23:59:59, not
    // day 0 with a negative time.
    long long days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    long long rest = localSeconds - days * 86400;
    int y, m, d;
    CivilFromDays(days, y, m, d);
    tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = m - 1;
    parts.tm_mday = d;
    parts.tm_hour = static_cast<int>(rest / 3600);
    parts.tm_min = static_cast<int>(rest / 60 % 60);
    parts.tm_sec = static_cast<int>(rest % 60);
    // A negative value leaves it to mktime to decide whether daylight saving applies.
    parts.tm_isdst = -1;
    time_t t = mktime(&parts);
    return static_cast<long long>(t);
}

// Division that rounds down for a positive b; plain division would turn -1 / 12 into 0 instead of
// -1.
long long FloorDiv(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

DateTime::DateTime(long long ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateTicks(year, month, day) + TimeTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateTicks(year, month, day) + TimeTicks(hour, minute, second)), kind_(kind) {
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException(
            "Valid values are between 0 and 999, inclusive.\nParameter name: millisecond");
    }
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    long long ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(ticks + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return DateTime(Now().Date().ticks_, DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y = Year();
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DateTicks(y, 1, 1) / TimeSpan::TicksPerDay) + 1;
}
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 is a Monday, so adding 1 lines the remainder up with Sunday as 0. For 1970-01-01,
    // 719163 % 7 is 4, Thursday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(long long ticks) const {
    long long r;
    // The overflow test comes first, because r holds a wrapped value when the sum does not fit.
    if (__builtin_add_overflow(ticks_, ticks, &r) || r < 0 || r > MaxTicks) OutOfCalendar();
    return DateTime(r, kind_);
}

namespace {
// Rounds halves away from zero by adding half a millisecond and truncating: 1.2346 seconds gives
// 1235.1, then 1235. The negated range test also stops NaN, and it must precede the cast, which is
// undefined for values that do not fit.
long long RoundedMillis(double value, double scale) {
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // Beyond the calendar's span in either direction.
    if (!(millis > -315537897600000.0 && millis < 315537897600000.0)) OutOfCalendar();
    return static_cast<long long>(millis);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double v) const {
    return AddTicks(RoundedMillis(v, 1) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double v) const {
    return AddTicks(RoundedMillis(v, 1000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double v) const {
    return AddTicks(RoundedMillis(v, 60000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double v) const {
    return AddTicks(RoundedMillis(v, 3600000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double v) const {
    return AddTicks(RoundedMillis(v, 86400000) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) {
        throw ArgumentOutOfRangeException("Months value must be between +/-120000.\nParameter name: months");
    }
    int y = Year(), m = Month(), d = Day();
    // Counts months from year 0 so that a carry in either direction falls out of one division.
    // 2024-01-31 plus 1 month gives 24289, so year 2024 and month 2, and the day is cut to 29.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
    long long ny = FloorDiv(total, 12);
    int nm = static_cast<int>(total - ny * 12) + 1;
    if (ny < 1 || ny > 9999) OutOfCalendar();
    int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    return DateTime(DateTicks(static_cast<int>(ny), nm, nd) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // This limit keeps years * 12 inside int and within the 120000 months AddMonths accepts.
    // February 29 becomes February 28 in a common year.
    if (years < -10000 || years > 10000) OutOfCalendar();
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Rounding down puts a time before 1970 with a fraction into the second that contains it.
    long long seconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    long long local = ticks_ + OffsetAtUtc(seconds) * TimeSpan::TicksPerSecond;
    // An offset can push values near either end of the calendar past it; these are clamped rather
    // than refused by the constructor.
    if (local < 0) local = 0;
    if (local > MaxTicks) local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    long long localSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    // mktime works in whole seconds, so the remaining 0..9999999 ticks are set aside and added
    // back afterwards.
    long long fraction = (ticks_ - UnixEpochTicks) - localSeconds * TimeSpan::TicksPerSecond;
    long long utc = LocalToUtcSeconds(localSeconds) * TimeSpan::TicksPerSecond + fraction + UnixEpochTicks;
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

long long DateTime::ToUnixTimeMilliseconds() const {
    DateTime utc = ToUniversalTime();
    // Rounds down, so one tick before the epoch gives -1, not 0.
    return FloorDiv(utc.ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

long long DateTime::ToUnixTimeSeconds() const {
    DateTime utc = ToUniversalTime();
    return FloorDiv(utc.ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixTimeMilliseconds(long long ms) {
    // The bounds are the calendar's first and last millisecond; testing them first also keeps the
    // multiplication from overflowing.
    if (ms < -62135596800000LL || ms > 253402300799999LL) {
        throw ArgumentOutOfRangeException(
            "Valid values are between -62135596800000 and 253402300799999, inclusive.");
    }
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeSeconds(long long seconds) {
    if (seconds < -62135596800LL || seconds > 253402300799LL) {
        throw ArgumentOutOfRangeException(
            "Valid values are between -62135596800 and 253402300799, inclusive.");
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::string ToString(const DateTime& value, std::string_view format) {
    return value.ToString(format);
}

}  // namespace engine
