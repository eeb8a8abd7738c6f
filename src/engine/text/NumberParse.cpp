/*
 * Reads integers and floating-point numbers from text, in a throwing and a Try form over the same
 * internal parsers. Those report a Status, which Throw turns into an exception and the Try
 * functions into false with a zero result. Integers run through one digit loop into an unsigned
 * magnitude, which is then checked against the target type's range. Floating text is rewritten
 * from the culture's marks into plain C form before strtof or strtod converts it.
 */
#include "engine/text/NumberParse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// Overflow is a well-formed number outside the type's range; text that is also malformed counts as
// Format.
enum class Status { Ok, Format, Overflow };

bool IsParseSpace(char c) {
    // The range from tab to carriage return takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimParseSpace(std::string_view s) {
    while (!s.empty() && IsParseSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsParseSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads [sign]digits into magnitude; `limit` is the largest magnitude allowed for the sign.
Status ParseInteger(std::string_view text, bool& negative, unsigned long long& magnitude) {
    std::string_view s = TrimParseSpace(text);
    negative = false;
    magnitude = 0;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Catches blank text and a lone sign.
    if (s.empty()) return Status::Format;
    bool overflow = false;
    for (char c : s) {
        if (c < '0' || c > '9') return Status::Format;
        // Leaves room for magnitude * 10 + 9, so the next step cannot wrap. Stopping just short of
        // the type's maximum is enough, as the callers' limits end at 2^63.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - 9) / 10) overflow = true;
        // The loop goes on after an overflow so that a later bad character still gives Format. The
        // magnitude is then incomplete, and callers test the status first.
        if (!overflow) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    return overflow ? Status::Overflow : Status::Ok;
}

template <class T>
Status ParseSigned(std::string_view text, T& out) {
    bool negative;
    unsigned long long m;
    Status st = ParseInteger(text, negative, m);
    // Set before any return, so the caller's variable is defined on failure too.
    out = 0;
    if (st != Status::Ok) return st;
    // The negative side reaches one further, for int 2147483648 against 2147483647. The sum is
    // unsigned, so it holds for long long as well.
    unsigned long long limit =
        static_cast<unsigned long long>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (m > limit) return Status::Overflow;
    // Negating before the cast avoids signed overflow for the type's smallest value.
    out = negative ? static_cast<T>(0ULL - m) : static_cast<T>(m);
    return Status::Ok;
}

Status ParseUnsigned(std::string_view text, unsigned& out) {
    bool negative;
    unsigned long long m;
    Status st = ParseInteger(text, negative, m);
    out = 0;
    if (st != Status::Ok) return st;
    // "-0" is accepted as 0, while "-1" is Overflow and not Format.
    if (negative ? m != 0 : m > std::numeric_limits<unsigned>::max()) return Status::Overflow;
    out = static_cast<unsigned>(m);
    return Status::Ok;
}

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// Rewrites the culture's text into the C form strtod reads, checking the grammar on the way:
// [sign] digits [group digits]* [point digits] [e [sign] digits].
template <class F>
Status ParseFloating(std::string_view text, const CultureInfo& c, F& out) {
    out = 0;
    std::string_view s = TrimParseSpace(text);
    if (EqualsIgnoreCase(s, c.nanSymbol)) {
        out = std::numeric_limits<F>::quiet_NaN();
        return Status::Ok;
    }
    std::string plain;
    bool negative = false;
    if (s.starts_with(c.negativeSign)) {
        negative = true;
        s.remove_prefix(c.negativeSign.size());
    } else if (s.starts_with(c.positiveSign)) {
        s.remove_prefix(c.positiveSign.size());
    }
    std::string_view infinity = c.positiveInfinity;
    // The sign is already taken off, so one comparison serves both infinities.
    if (EqualsIgnoreCase(s, infinity)) {
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return Status::Ok;
    }
    if (negative) plain += '-';
    bool digits = false, point = false;
    size_t i = 0;
    while (i < s.size()) {
        char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            plain += ch;
            digits = true;
            ++i;
        } else if (!point && s.substr(i).starts_with(c.decimalSeparator)) {
            plain += '.';
            point = true;
            i += c.decimalSeparator.size();
        } else if (!point && digits && s.substr(i).starts_with(c.groupSeparator)) {
            // Separators are dropped anywhere between the first digit and the point, with no check
            // of group size: with a comma as separator, "12,34" reads as 1234.
            i += c.groupSeparator.size();
        } else {
            break;
        }
    }
    // With '.' as the decimal mark, ".5" and "5." pass, but a lone point does not.
    if (!digits) return Status::Format;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        bool expDigits = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            plain += s[i++];
            expDigits = true;
        }
        if (!expDigits) return Status::Format;
    }
    // Leftover text such as a second point ends the loop above early and is rejected here.
    if (i != s.size()) return Status::Format;
    // The conversion sets errno on a range error but does not clear it, so an old value would be
    // misread.
    errno = 0;
    if constexpr (std::is_same_v<F, float>) {
        // Goes straight to float, since a detour through double could round twice.
        out = std::strtof(plain.c_str(), nullptr);
    } else {
        out = std::strtod(plain.c_str(), nullptr);
    }
    // Results too small for the type can also set ERANGE; they pass, and the tiny or zero value is
    // kept.
    if (errno == ERANGE && std::isinf(out)) return Status::Overflow;
    return Status::Ok;
}

// Returns normally for Ok, so callers go on to return their value. `type` brings its own article,
// as in "an Int32".
void Throw(Status st, const char* type) {
    if (st == Status::Format) throw FormatException("Input string was not in a correct format.");
    if (st == Status::Overflow)
        throw OverflowException(std::string("Value was either too large or too small for ") + type + ".");
}

}  // namespace

int ParseInt(std::string_view text) {
    int v;
    Throw(ParseSigned(text, v), "an Int32");
    return v;
}
unsigned ParseUInt(std::string_view text) {
    unsigned v;
    Throw(ParseUnsigned(text, v), "a UInt32");
    return v;
}
long long ParseLong(std::string_view text) {
    long long v;
    Throw(ParseSigned(text, v), "an Int64");
    return v;
}
double ParseDouble(std::string_view text, const CultureInfo& culture) {
    double v;
    Throw(ParseFloating(text, culture, v), "a Double");
    return v;
}
float ParseFloat(std::string_view text, const CultureInfo& culture) {
    float v;
    Throw(ParseFloating(text, culture, v), "a Single");
    return v;
}

bool TryParseInt(std::string_view text, int& result) {
    return ParseSigned(text, result) == Status::Ok;
}
bool TryParseUInt(std::string_view text, unsigned& result) {
    return ParseUnsigned(text, result) == Status::Ok;
}
bool TryParseLong(std::string_view text, long long& result) {
    return ParseSigned(text, result) == Status::Ok;
}
bool TryParseDouble(std::string_view text, double& result, const CultureInfo& culture) {
    bool ok = ParseFloating(text, culture, result) == Status::Ok;
    // An overflow leaves an infinity in result. The integer versions need no reset, as their
    // parsers store only values in range.
    if (!ok) result = 0;
    return ok;
}
bool TryParseFloat(std::string_view text, float& result, const CultureInfo& culture) {
    bool ok = ParseFloating(text, culture, result) == Status::Ok;
    if (!ok) result = 0;
    return ok;
}

}  // namespace engine
