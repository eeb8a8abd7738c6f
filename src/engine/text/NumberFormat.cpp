/*
 * Turns integers and floating-point values into text under a format string and a culture. Rounding
 * and layout work on a Digits record of decimal digits, scale and sign rather than on the binary
 * value; NaN, infinities, hex and plain integer text bypass it. Floating values fill it with
 * either the shortest digits or digits rounded to a set precision, integers with their exact
 * digits. A letter with at most two digits selects a standard layout, and other text goes to the
 * custom path. Layouts that round do so before they read sign and scale, since rounding can change
 * both.
 */
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// value = 0.d1 d2 d3 ... x 10^scale; digits carry no trailing zeros; zero has no digits.
struct Digits {
    // Most significant digit first: 123.4 is "1234" with scale 3, and 0.006 is "6" with scale -2.
    std::string digits;
    int scale = 0;
    // Kept even when the value is zero or rounds to it; Sign() then leaves it out of the text.
    bool negative = false;
};

// Restores the Digits rule after a change. IsZero tests for an empty string, and GeneralText would
// print leftover zeros as decimals.
void TrimTrailingZeros(Digits& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // A zero that kept its old scale would print surplus integer zeros, as IntegerPart and
    // CustomText run up to scale.
    if (n.digits.empty()) n.scale = 0;
}

// Parses "d.ddde[+-]xx" as printed by printf or to_chars. `keep` bounds the digits kept from
// the first non-zero one on: a caller that rounds at `keep - 1` digits right after loses
// nothing by it (the rounding reads one digit past the last it keeps), and the digits stay in
// the string's own small buffer.
Digits FromScientific(std::string_view text, bool negative, size_t keep = std::string::npos) {
    Digits n;
    n.negative = negative;
    size_t e = text.find_first_of("eE");
    int exponent = 0;
    if (e != std::string_view::npos) {
        // from_chars accepts a minus but not a plus, so the plus is stepped over.
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    }
    for (size_t i = 0; i < std::min(e, text.size()) && n.digits.size() < keep; ++i) {
        // Only a zero value has leading zeros here.
        if (text[i] >= '0' && text[i] <= '9' && !(n.digits.empty() && text[i] == '0')) n.digits += text[i];
    }
    if (n.digits.empty()) return Digits{"", 0, negative};
    // The text has one digit before its point and Digits has none, so "1.234e+02" gives "1234"
    // with scale 3.
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps `count` digits, rounding the rest away from zero on the decimal digits.
void RoundAt(Digits& n, int count) {
    // The rounding place lies beyond the first digit by a whole place or more, so the value is too
    // small to round up: 0.004 at one decimal has scale -2 and count -1.
    if (count < 0) {
        n.digits.clear();
        TrimTrailingZeros(n);
        return;
    }
    if (static_cast<size_t>(count) >= n.digits.size()) return;
    // The first dropped digit decides alone; with the sign kept apart, rounding up means away from
    // zero.
    bool up = n.digits[count] >= '5';
    n.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && n.digits[i] == '9') n.digits[i--] = '0';
        // All kept digits were nines, or none were kept. 9.999 at three digits goes from "999" to
        // "000" to "1000" with scale 2, and is cut and trimmed to "1", which reads 10. At count 0,
        // 0.5 becomes "1" with scale 1.
        if (i < 0) {
            n.digits.insert(n.digits.begin(), '1');
            n.scale += 1;
            n.digits.resize(std::max(count, 1));
        } else {
            n.digits[i] += 1;
        }
    }
    TrimTrailingZeros(n);
}

// Sets no limit on the digits kept, so RoundAt sees the true digit at the place that decides.
Digits ExactDigits(double v) {
    bool neg = std::signbit(v);
    char buf[1100];
    // 770 fractional digits hold the exact expansion of every double.
    int len = std::snprintf(buf, sizeof buf, "%.770e", std::fabs(v));
    return FromScientific(std::string_view(buf, len), neg);
}

// The rounding decision only needs the digits just past `precision`. 24 extra digits settle it
// unless they read 4999... or 5000... to the end, where printf's own rounding could have moved
// the digit that decides; only then is the exact expansion worth its cost.
Digits PrecisionDigits(double v, int precision) {
    // The calls below pass a precision of at most 17, so at most 42 digits, a point and an
    // exponent have to fit.
    char buf[96];
    int len = std::snprintf(buf, sizeof buf, "%.*e", precision + 24, std::fabs(v));
    std::string_view text(buf, static_cast<size_t>(len));
    char digitBuf[sizeof buf];
    size_t count = 0;
    for (char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') digitBuf[count++] = c;
    }
    // With the point left out, index `precision` is the first digit that rounding will drop.
    const std::string_view digits(digitBuf, count);
    bool ambiguous = false;
    if (static_cast<int>(digits.size()) > precision) {
        std::string_view rest = digits.substr(precision + 1);
        char decide = digits[precision];
        ambiguous = (decide == '4' && rest.find_first_not_of('9') == std::string_view::npos) ||
                    (decide == '5' && rest.find_first_not_of('0') == std::string_view::npos);
    }
    Digits n = ambiguous ? ExactDigits(v)
                         : FromScientific(text, std::signbit(v), static_cast<size_t>(std::max(precision, 0)) + 1);
    // The double nearest 2.675 starts 2.67499999999999 and goes on with a 9, so 15 digits give
    // 2.675 and a later F2 prints 2.68.
    RoundAt(n, precision);
    return n;
}

template <class F>
Digits ShortestDigits(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return FromScientific(std::string_view(buf, r.ptr - buf), std::signbit(v));
}

// Trailing zeros go, but scale remembers them: 1200 is "12" with scale 4.
Digits IntegerDigits(unsigned long long magnitude, bool negative) {
    Digits n;
    n.negative = negative;
    if (magnitude == 0) return n;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

bool IsZero(const Digits& n) {
    return n.digits.empty();
}

// Answers '0' outside the stored digits, so callers can index from the decimal point: the decimals
// of 0.006 sit at -2, -1 and 0 and read 0, 0, 6.
char DigitAt(const Digits& n, int i) {
    return i >= 0 && static_cast<size_t>(i) < n.digits.size() ? n.digits[i] : '0';
}

// Callers round first, so -0.001 under F2 is already zero here and prints without a sign.
std::string Sign(const Digits& n, const CultureInfo& c) {
    return n.negative && !IsZero(n) ? c.negativeSign : std::string();
}

std::string IntegerPart(const Digits& n, const std::string& groupSeparator) {
    std::string s;
    if (n.scale <= 0) return "0";
    for (int i = 0; i < n.scale; ++i) {
        // n.scale - i digits are still to come, so a separator goes in where that count is a
        // multiple of three.
        if (!groupSeparator.empty() && i > 0 && (n.scale - i) % 3 == 0) s += groupSeparator;
        s += DigitAt(n, i);
    }
    return s;
}

std::string FixedText(Digits n, int decimals, const CultureInfo& c, bool group) {
    // Scale plus decimals is the number of digits to keep: 1234.567 with two decimals has scale 4
    // and keeps 6. A carry may raise scale, so the text is built afterwards.
    RoundAt(n, n.scale + decimals);
    std::string s = Sign(n, c) + IntegerPart(n, group ? c.groupSeparator : std::string());
    if (decimals > 0) {
        s += c.decimalSeparator;
        for (int i = 0; i < decimals; ++i) s += DigitAt(n, n.scale + i);
    }
    return s;
}

std::string ExponentText(int exponent, char e, int minDigits, bool plus) {
    std::string s(1, e);
    if (exponent < 0) {
        s += '-';
        exponent = -exponent;
    } else if (plus) {
        s += '+';
    }
    std::string d = std::to_string(exponent);
    if (static_cast<int>(d.size()) < minDigits) d.insert(0, minDigits - d.size(), '0');
    return s + d;
}

// Expects digits that are already rounded; maxDigits only decides between plain and exponent form.
std::string GeneralText(const Digits& n, int maxDigits, char e, const CultureInfo& c) {
    if (IsZero(n)) return "0";
    int digPos = n.scale;
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and prints as 1E-05. At the
    // other end, 1e15 has scale 16, above the 15 used for double.
    bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    std::string s = Sign(n, c);
    size_t i = 0;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) s += i < n.digits.size() ? n.digits[i++] : '0';
    } else {
        s += '0';
    }
    if (i < n.digits.size() || digPos < 0) {
        s += c.decimalSeparator;
        // Zeros between the point and the first digit; exponent form has set digPos to 1 and skips
        // this.
        for (; digPos < 0; ++digPos) s += '0';
        while (i < n.digits.size()) s += n.digits[i++];
    }
    if (scientific) s += ExponentText(n.scale - 1, e, 2, true);
    return s;
}

std::string ScientificText(Digits n, int decimals, char e, const CultureInfo& c) {
    // One digit stands before the point, hence the extra one. The exponent is read afterwards, so
    // 9.99 with one decimal gives "1.0" and exponent 1.
    RoundAt(n, decimals + 1);
    std::string s = Sign(n, c);
    s += DigitAt(n, 0);
    if (decimals > 0) {
        s += c.decimalSeparator;
        for (int i = 1; i <= decimals; ++i) s += DigitAt(n, i);
    }
    // Zero has scale 0, which would otherwise print an exponent of -1.
    return s + ExponentText(IsZero(n) ? 0 : n.scale - 1, e, 3, true);
}

// A standard format is one letter with an optional precision of up to two digits.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    // A false result sends the text to the custom formats and is not an error.
    if (f.empty() || f.size() > 3) return false;
    if (!((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
    // -1 marks a missing precision, which callers replace with their own default, while "F0" gives
    // a real 0.
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            if (f[i] < '0' || f[i] > '9') return false;
            precision = precision * 10 + (f[i] - '0');
        }
    }
    letter = f[0];
    return true;
}

// Being noreturn, it can end the switches without control running on into the code after them.
[[noreturn]] void BadFormat() {
    throw FormatException("Format specifier was invalid.");
}

// ---- custom formats ----

std::vector<std::string_view> Sections(std::string_view f) {
    // The views point into f. At least one section comes back, so Custom can read the first
    // without a check.
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        // Semicolons inside quotes or after a backslash are literal, and an unclosed quote runs to
        // the end.
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '\\') {
            ++i;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(start));
    return out;
}

// Counts placeholders in one pass, rounds, then walks f again to place the digits. Both passes
// must skip escapes and quotes alike, or the counts no longer match the placeholders.
std::string CustomText(Digits n, std::string_view f, const CultureInfo& c, bool signFromSection) {
    // First pass: the shape of the placeholders.
    int intCount = 0, fracCount = 0, minInt = 0, minFrac = 0, scaleShift = 0;
    bool seenPoint = false, grouping = false, seenZero = false;
    int pendingCommas = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (ch == '\\') {
            ++i;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            size_t close = f.find(ch, i + 1);
            i = close == std::string_view::npos ? f.size() : close;
            continue;
        }
        if (ch == '0' || ch == '#') {
            // A comma groups only if another integer placeholder follows. Commas still pending at
            // the point or the end divide by 1000 each: "#,##0," groups with the first, scales
            // with the last and prints 1234567 as "1,235".
            if (pendingCommas > 0 && !seenPoint && intCount > 0) grouping = true;
            pendingCommas = 0;
            if (seenPoint) {
                ++fracCount;
                if (ch == '0') minFrac = fracCount;
            } else {
                ++intCount;
                if (ch == '0') seenZero = true;
                // From the first '0' on, a '#' also forces a digit, so "0##" prints 5 as "005".
                if (seenZero) ++minInt;
            }
        } else if (ch == ',') {
            if (!seenPoint) ++pendingCommas;
        } else if (ch == '.') {
            if (!seenPoint) {
                scaleShift -= 3 * pendingCommas;
                pendingCommas = 0;
                seenPoint = true;
            }
        } else if (ch == '%') {
            scaleShift += 2;
        }
    }
    if (!seenPoint) scaleShift -= 3 * pendingCommas;
    // Zero has to keep scale 0, or "0%" would print it as "00%".
    if (!IsZero(n)) n.scale += scaleShift;
    // Comes after the shift, so 0.256 under "0%" rounds as 25.6 and prints "26%".
    RoundAt(n, n.scale + fracCount);

    std::string intDigits;
    for (int i = 0; i < n.scale; ++i) intDigits += DigitAt(n, i);
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string fracDigits;
    for (int i = 0; i < fracCount; ++i) fracDigits += DigitAt(n, n.scale + i);
    while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0') fracDigits.pop_back();
    if (grouping) {
        std::string g;
        for (size_t i = 0; i < intDigits.size(); ++i) {
            if (i > 0 && (intDigits.size() - i) % 3 == 0) g += c.groupSeparator;
            g += intDigits[i];
        }
        intDigits = g;
    }

    // Read after rounding, so -0.2 under "0" shows no minus.
    std::string out = signFromSection ? std::string() : Sign(n, c);
    int intSeen = 0, fracSeen = 0;
    int intLen = static_cast<int>(intDigits.size());
    seenPoint = false;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (ch == '\\') {
            if (i + 1 < f.size()) out += f[++i];
            continue;
        }
        if (ch == '\'' || ch == '"') {
            size_t close = f.find(ch, i + 1);
            size_t end = close == std::string_view::npos ? f.size() : close;
            out.append(f.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (ch == '0' || ch == '#') {
            if (seenPoint) {
                if (fracSeen < static_cast<int>(fracDigits.size())) out += fracDigits[fracSeen];
                ++fracSeen;
            } else if (grouping) {
                // Separators shift the positions, so the grouped text goes out whole at the first
                // placeholder.
                if (intSeen++ == 0) out += intDigits;
            } else {
                int fromRight = intCount - intSeen;  // this placeholder's place, 1 = units
                // Surplus leading digits join the first placeholder: 123 under "00" prints 1 here,
                // then 2 and 3 at their own places.
                if (intSeen == 0 && intLen > intCount) out.append(intDigits, 0, intLen - intCount);
                if (fromRight <= intLen) out += intDigits[intLen - fromRight];
                ++intSeen;
            }
        } else if (ch == '.') {
            // ".00" has no placeholder for the integer digits, so they go out at the point: 12.5
            // prints "12.50".
            if (!seenPoint && intSeen == 0 && intCount == 0) out += intDigits;
            // Without decimals there is no separator, so "00." prints 5 as "05".
            if (!seenPoint && !fracDigits.empty()) out += c.decimalSeparator;
            if (seenPoint) continue;
            seenPoint = true;
        } else if (ch == ',') {
            continue;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string Custom(const Digits& n, std::string_view format, const CultureInfo& c) {
    auto sections = Sections(format);
    if (sections.size() == 1) return CustomText(n, sections[0], c, false);
    Digits abs = n;
    abs.negative = false;
    // The section is chosen on the unrounded value, as the runtime does.
    if (IsZero(n) && sections.size() >= 3 && !sections[2].empty())
        return CustomText(abs, sections[2], c, true);
    if (n.negative && !IsZero(n)) {
        // The first section says nothing about the sign, so the number keeps its own minus.
        if (sections[1].empty()) return CustomText(n, sections[0], c, false);
        return CustomText(abs, sections[1], c, true);
    }
    return CustomText(abs, sections[0], c, true);
}

std::string NonFinite(double v, const CultureInfo& c) {
    if (std::isnan(v)) return c.nanSymbol;
    return v > 0 ? c.positiveInfinity : c.negativeInfinity;
}

template <class F>
std::string FormatFloating(F v, std::string_view format, const CultureInfo& c, int precision) {
    // Digits cannot hold these values, so they leave first, whatever the format.
    if (!std::isfinite(v)) return NonFinite(v, c);
    char letter = 0;
    int p = -1;
    if (format.empty() || ((format == "R" || format == "r" || format == "G" || format == "g"))) {
        Digits n = ShortestDigits(v);
        // The limit grows with the shortest text: float 16777216 has 8 digits and stays plain,
        // while 1e7 has one digit and scale 8 against 7, giving "1E+07".
        return GeneralText(n, std::max(static_cast<int>(n.digits.size()), precision), 'E', c);
    }
    if (ParseStandard(format, letter, p)) {
        switch (letter) {
            case 'G':
            case 'g': {
                if (p <= 0) return FormatFloating(v, {}, c, precision);
                // The digits are capped at two past the type's precision, but p itself still sets
                // where exponent form begins.
                Digits n = PrecisionDigits(v, std::min(p, precision + 2));
                return GeneralText(n, p, letter == 'G' ? 'E' : 'e', c);
            }
            case 'F':
            case 'f':
                return FixedText(PrecisionDigits(v, precision), p < 0 ? 2 : p, c, false);
            case 'N':
            case 'n':
                return FixedText(PrecisionDigits(v, precision), p < 0 ? 2 : p, c, true);
            case 'E':
            case 'e':
                return ScientificText(PrecisionDigits(v, precision), p < 0 ? 6 : p, letter, c);
            default:
                BadFormat();
        }
    }
    return Custom(PrecisionDigits(v, precision), format, c);
}

std::string Hex(unsigned long long bits, int bytes, bool upper, int minDigits) {
    // Narrow negatives arrive sign-extended, so the mask cuts a 4-byte -1 to FFFFFFFF. Eight bytes
    // skip it, since a shift by 64 is undefined.
    if (bytes < 8) bits &= (1ULL << (8 * bytes)) - 1;
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", bits);
    std::string s = buf;
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
    return s;
}

std::string FormatInteger(unsigned long long magnitude, bool negative, unsigned long long bits, int bytes,
                          std::string_view format, const CultureInfo& c) {
    Digits n = IntegerDigits(magnitude, negative);
    auto plain = [&] {
        std::string s = negative ? c.negativeSign : std::string();
        return s + std::to_string(magnitude);
    };
    if (format.empty()) return plain();
    char letter = 0;
    int p = -1;
    if (!ParseStandard(format, letter, p)) return Custom(n, format, c);
    switch (letter) {
        case 'G':
        case 'g':
            if (p <= 0 || p >= static_cast<int>(n.digits.size())) return plain();
            // 1234 under G2 becomes "12" with scale 4, which exceeds 2, so it prints "1.2E+03".
            RoundAt(n, p);
            return GeneralText(n, p, letter == 'G' ? 'E' : 'e', c);
        case 'R':
        case 'r':
            return plain();
        case 'D':
        case 'd': {
            std::string d = std::to_string(magnitude);
            // The sign is added after padding, so D5 counts digits only.
            if (static_cast<int>(d.size()) < p) d.insert(0, p - d.size(), '0');
            return (negative ? c.negativeSign : std::string()) + d;
        }
        case 'X':
        case 'x':
            return Hex(bits, bytes, letter == 'X', p);
        case 'F':
        case 'f':
            return FixedText(n, p < 0 ? 2 : p, c, false);
        case 'N':
        case 'n':
            return FixedText(n, p < 0 ? 2 : p, c, true);
        case 'E':
        case 'e':
            return ScientificText(n, p < 0 ? 6 : p, letter, c);
        default:
            BadFormat();
    }
}

}  // namespace

std::string FormatInt64(long long value, std::string_view format, const CultureInfo& culture, int bytes) {
    bool negative = value < 0;
    // Unsigned negation also covers the smallest long long, whose magnitude does not fit the
    // signed type.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return FormatInteger(magnitude, negative, static_cast<unsigned long long>(value), bytes, format, culture);
}

std::string FormatUInt64(unsigned long long value, std::string_view format, const CultureInfo& culture,
                         int bytes) {
    return FormatInteger(value, false, value, bytes, format, culture);
}

std::string FormatSingle(float value, std::string_view format, const CultureInfo& culture) {
    return FormatFloating(value, format, culture, 7);
}

std::string FormatDouble(double value, std::string_view format, const CultureInfo& culture) {
    return FormatFloating(value, format, culture, 15);
}

}  // namespace engine
