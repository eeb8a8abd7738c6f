// Text of DateTime values: invariant custom formats and the exact parser.
#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/text/DateTime.h"

namespace engine {
namespace {

// Indexed by the DayOfWeek value, so Sunday must stay first. The first three letters of a name
// serve as its abbreviation both when writing and when parsing.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Turns a one-letter standard format into its custom pattern and passes other formats through, so
// the code after it handles custom patterns only. The returned view points at a literal or at the
// caller's own text, which must outlive its use.
std::string_view Expand(std::string_view f) {
    if (f.size() != 1) return f;
    switch (f[0]) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            // Z here and GMT below are quoted text: the value is written as stored, with no
            // conversion to UTC. Unquoted, the M in GMT would print the month.
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw FormatException("Input string was not in a correct format.");
    }
}

std::string Pad(long long v, size_t width) {
    std::string d = std::to_string(v);
    if (d.size() < width) d.insert(0, width - d.size(), '0');
    return d;
}

// Takes the sign off before dividing, so -12600 seconds gives -3, -03 or -03:30 for n of 1, 2 or
// more.
std::string Offset(long long seconds, size_t n) {
    std::string s = seconds < 0 ? "-" : "+";
    if (seconds < 0) seconds = -seconds;
    long long h = seconds / 3600, m = seconds / 60 % 60;
    if (n == 1) return s + std::to_string(h);
    if (n == 2) return s + Pad(h, 2);
    return s + Pad(h, 2) + ":" + Pad(m, 2);
}

// ToUniversalTime returns a UTC value unchanged, so the kind is first set to Local to force a
// conversion; the difference is the offset, positive east of UTC.
long long LocalOffsetSeconds(const DateTime& value) {
    // Offset of the local zone at this wall-clock time.
    DateTime local = DateTime::SpecifyKind(value, DateTimeKind::Local);
    return (local.Ticks() - local.ToUniversalTime().Ticks()) / TimeSpan::TicksPerSecond;
}

size_t RunLength(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

}  // namespace

std::string DateTime::ToString() const {
    return ToString("G");
}

// Walks the pattern, where n starts as the length of the run at i and ends as the number of
// pattern characters used up. Cases that do not treat repeated characters as one unit set n
// themselves before the step at the bottom.
std::string DateTime::ToString(std::string_view format) const {
    std::string_view f = Expand(format.empty() ? std::string_view("G") : format);
    std::string out;
    long long fraction = ticks_ % TimeSpan::TicksPerSecond;
    for (size_t i = 0; i < f.size();) {
        char ch = f[i];
        size_t n = RunLength(f, i);
        switch (ch) {
            case 'd':
                if (n == 1 || n == 2)
                    out += Pad(Day(), n);
                else if (n == 3)
                    out += std::string(kDayNames[static_cast<int>(DayOfWeek())]).substr(0, 3);
                else
                    out += kDayNames[static_cast<int>(DayOfWeek())];
                break;
            case 'M':
                if (n <= 2)
                    out += Pad(Month(), n);
                else if (n == 3)
                    out += std::string(kMonthNames[Month() - 1]).substr(0, 3);
                else
                    out += kMonthNames[Month() - 1];
                break;
            case 'y':
                if (n <= 2)
                    out += Pad(Year() % 100, n);
                else
                    out += Pad(Year(), n);
                break;
            case 'h':
                out += Pad(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min<size_t>(n, 2));
                break;
            case 'H':
                out += Pad(Hour(), std::min<size_t>(n, 2));
                break;
            case 'm':
                out += Pad(Minute(), std::min<size_t>(n, 2));
                break;
            case 's':
                out += Pad(Second(), std::min<size_t>(n, 2));
                break;
            case 'f':
            case 'F': {
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                long long v = fraction;
                // Cuts the seven digits to n without rounding, so the seconds never need a carry.
                // 456000 ticks with fff gives 45, which Pad turns into 045.
                for (size_t k = n; k < 7; ++k) v /= 10;
                std::string d = Pad(v, n);
                if (ch == 'F') {
                    while (!d.empty() && d.back() == '0') d.pop_back();
                    // When no digits are left, the point already written goes too, so ss.FFF shows
                    // a whole second 5 as 05.
                    if (d.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += d;
                break;
            }
            case 't':
                out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
                break;
            case 'K':
                // An unspecified kind writes nothing. K has no longer forms, hence n = 1.
                if (kind_ == DateTimeKind::Utc)
                    out += "Z";
                else if (kind_ == DateTimeKind::Local)
                    out += Offset(LocalOffsetSeconds(*this), 3);
                n = 1;
                break;
            case 'z':
                out += Offset(LocalOffsetSeconds(*this), std::min<size_t>(n, 3));
                break;
            case '\'':
            case '"': {
                size_t close = f.find(ch, i + 1);
                if (close == std::string_view::npos)
                    throw FormatException("Cannot find a matching quote character for the character '" +
                                          std::string(1, ch) + "'.");
                out.append(f.substr(i + 1, close - i - 1));
                // Covers both quotes and the text between: 'T' moves on by 3. The run length would
                // be wrong here, since it only counts adjacent quotes.
                n = close - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= f.size()) throw FormatException("Input string was not in a correct format.");
                out += f[i + 1];
                n = 2;
                break;
            case '%':
                // Writes nothing itself; it lets a lone specifier such as %d get past Expand,
                // which would read d as the standard date.
                n = 1;
                break;
            default:
                out.append(n, ch);
        }
        i += n;
    }
    return out;
}

namespace {

// Cursor over the text being parsed, held as a view. Literal and Name move pos only on a match;
// Digits may have moved it even when it returns false, so a failed Digits must end the parse.
struct Reader {
    std::string_view s;
    size_t pos = 0;

    bool Digits(size_t minDigits, size_t maxDigits, int& value) {
        size_t n = 0;
        value = 0;
        // Stops at maxDigits even if more digits follow, which lets yyyyMMdd split an unbroken
        // run. Signs and spaces are not accepted.
        while (n < maxDigits && pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            value = value * 10 + (s[pos++] - '0');
            ++n;
        }
        return n >= minDigits;
    }
    bool Literal(std::string_view lit) {
        if (s.substr(pos).substr(0, lit.size()) != lit) return false;
        pos += lit.size();
        return true;
    }
    // One of `names` (case-insensitive), optionally only their first three letters.
    bool Name(const char* const* names, int count, bool abbreviated, int& index) {
        for (int k = 0; k < count; ++k) {
            std::string_view name = names[k];
            if (abbreviated) name = name.substr(0, 3);
            if (pos + name.size() > s.size()) continue;
            bool same = true;
            for (size_t j = 0; j < name.size() && same; ++j) {
                char a = s[pos + j], b = name[j];
                if (a >= 'A' && a <= 'Z') a += 32;
                if (b >= 'A' && b <= 'Z') b += 32;
                same = a == b;
            }
            if (same) {
                pos += name.size();
                index = k;
                return true;
            }
        }
        return false;
    }
};

// Reads the text along the expanded pattern, collects the fields and checks them only at the end,
// since the day's limit depends on a month and year that may come later. The result is written
// only on success.
bool ParseExactImpl(std::string_view text, std::string_view format, DateTime& result) {
    std::string_view f;
    try {
        f = Expand(format);
    } catch (const FormatException&) {
        return false;
    }
    Reader r{text};
    // Fields the pattern lacks keep these defaults, 0001-01-01 at midnight; -1 marks a value that
    // was not given.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, hour12 = -1, dayOfWeek = -1;
    long long fraction = 0;
    int pm = -1;
    bool utc = false;
    for (size_t i = 0; i < f.size();) {
        char ch = f[i];
        size_t n = RunLength(f, i);
        int v = 0;
        switch (ch) {
            case 'd':
                if (n <= 2) {
                    // One d takes one or two digits, dd exactly two.
                    if (!r.Digits(n, 2, v)) return false;
                    day = v;
                } else if (!r.Name(kDayNames, 7, n == 3, dayOfWeek)) {
                    return false;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!r.Digits(n, 2, v)) return false;
                    month = v;
                } else {
                    if (!r.Name(kMonthNames, 12, n == 3, v)) return false;
                    month = v + 1;
                }
                break;
            case 'y':
                if (n <= 2) {
                    if (!r.Digits(n, 2, v)) return false;
                    year = v < 30 ? 2000 + v : 1900 + v;  // the invariant two-digit window ends at 2029
                } else {
                    // yyyy needs exactly four digits, yyy three or four.
                    if (!r.Digits(n, std::max<size_t>(n, 4), v)) return false;
                    year = v;
                }
                break;
            case 'H':
                if (!r.Digits(std::min<size_t>(n, 2), 2, v)) return false;
                hour = v;
                break;
            case 'h':
                if (!r.Digits(std::min<size_t>(n, 2), 2, v)) return false;
                hour12 = v;
                break;
            case 'm':
                if (!r.Digits(std::min<size_t>(n, 2), 2, v)) return false;
                minute = v;
                break;
            case 's':
                if (!r.Digits(std::min<size_t>(n, 2), 2, v)) return false;
                second = v;
                break;
            case 'f':
            case 'F': {
                if (n > 7) return false;
                size_t start = r.pos;
                if (!r.Digits(ch == 'f' ? n : 0, n, v)) return false;
                size_t got = r.pos - start;
                fraction = v;
                // Scales by the digits actually read, as F may take fewer than n: 123 becomes
                // 1230000 ticks.
                for (size_t k = got; k < 7; ++k) fraction *= 10;
                break;
            }
            case 't':
                if (r.Literal(n == 1 ? "A" : "AM"))
                    pm = 0;
                else if (r.Literal(n == 1 ? "P" : "PM"))
                    pm = 1;
                else
                    return false;
                break;
            case 'K':
                n = 1;
                // Without a Z nothing is consumed and the kind stays Unspecified.
                if (r.Literal("Z")) utc = true;
                break;
            case '\'':
            case '"': {
                size_t close = f.find(ch, i + 1);
                if (close == std::string_view::npos) return false;
                if (!r.Literal(f.substr(i + 1, close - i - 1))) return false;
                n = close - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= f.size() || !r.Literal(f.substr(i + 1, 1))) return false;
                n = 2;
                break;
            case '%':
                n = 1;
                break;
            default:
                for (size_t k = 0; k < n; ++k) {
                    if (!r.Literal(f.substr(i, 1))) return false;
                }
        }
        i += n;
    }
    if (r.pos != text.size()) return false;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return false;
        // The remainder maps 12 to 0 before the afternoon shift: 12 AM is 0, 12 PM is 12 and 9 PM
        // is 21. A 12-hour field overrides one read by H.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        hour += 12;
    }
    // Testing here keeps the constructor from throwing, so bad fields return false. Digits reads
    // no sign, so the time fields need no lower bound.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    DateTime value(year, month, day, hour, minute, second,
                   utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    // At most 9999999 ticks are added to a whole second, so even the last second of 9999 stays in
    // range.
    value = value.AddTicks(fraction);
    // A weekday in the text must agree with the date: Tue fits 10 Jun 2003, Mon does not.
    if (dayOfWeek >= 0 && static_cast<int>(value.DayOfWeek()) != dayOfWeek) return false;
    result = value;
    return true;
}

}  // namespace

DateTime DateTime::ParseExact(std::string_view text, std::string_view format) {
    DateTime result;
    if (!ParseExactImpl(text, format, result))
        throw FormatException("String was not recognized as a valid DateTime.");
    return result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    // Clears any earlier value, so a failed parse leaves 0001-01-01.
    result = DateTime();
    return ParseExactImpl(text, format, result);
}

DateTime DateTime::ParseRfc1123(std::string_view text) {
    DateTime result;
    if (!TryParseRfc1123(text, result))
        throw FormatException("String was not recognized as a valid DateTime.");
    return result;
}

bool DateTime::TryParseRfc1123(std::string_view text, DateTime& result) {
    result = DateTime();
    // Servers also send single-digit days and "UTC"; both read the same.
    for (std::string_view f : {"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", "ddd, d MMM yyyy HH':'mm':'ss 'GMT'",
                               "ddd, dd MMM yyyy HH':'mm':'ss 'UTC'"}) {
        DateTime v;
        if (ParseExactImpl(text, f, v)) {
            // GMT and UTC are matched as literals and leave the kind Unspecified, so it is set
            // here; the ticks do not change.
            result = SpecifyKind(v, DateTimeKind::Utc);
            return true;
        }
    }
    return false;
}

}  // namespace engine
