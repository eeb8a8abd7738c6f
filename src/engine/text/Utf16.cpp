/*
 * Converts between UTF-8 and UTF-16 and answers length, index and substring questions in UTF-16
 * units. DecodeUtf8 and AppendUtf8 handle one code point each, and the other functions are built
 * on them. Utf16At and Utf16Substring convert the whole text on each call, so a loop over many
 * indexes is cheaper on a single ToUtf16 result.
 */
#include "engine/text/Utf16.h"

#include "engine/core/Exceptions.h"

namespace engine {

// Requires pos < s.size(). It always advances, so callers' loops end. For C3 A9 the lead gives 3,
// and 3 << 6 | 0x29 is U+00E9.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t cp, min;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= s.size()) {
        // Only the lead is consumed after a failure, so the bytes behind it are read again as
        // possible starts.
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(pos + k);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // `min` rejects overlong forms, such as E0 80 80 for zero.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaces values UTF-8 cannot encode, which keeps the output valid whatever the caller
    // passes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        char32_t cp = DecodeUtf8(s, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves F600: the top ten bits give D83D and the low ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // A high surrogate is joined only with a low one directly after it; otherwise it is
        // handled alone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0, pos = 0;
    while (pos < s.size()) n += DecodeUtf8(s, pos) >= 0x10000 ? 2 : 1;
    return n;
}

char16_t Utf16At(std::string_view s, size_t index) {
    std::u16string u = ToUtf16(s);
    if (index >= u.size()) throw IndexOutOfRangeException();
    return u[index];
}

std::string Utf16Substring(std::string_view s, size_t start, size_t length) {
    std::u16string u = ToUtf16(s);
    // Must precede the next line, where size - start would wrap for a start past the end.
    if (start > u.size()) start = u.size();
    // Compares instead of adding first, because start + npos would overflow.
    size_t end = length >= u.size() - start ? u.size() : start + length;
    // Testing for a low surrogate is enough, as ToUtf16 writes one only after its high half.
    auto isLow = [&](size_t i) { return i < u.size() && u[i] >= 0xDC00 && u[i] <= 0xDFFF; };
    if (start > 0 && isLow(start)) --start;
    if (end > start && end < u.size() && isLow(end)) --end;
    return FromUtf16(std::u16string_view(u).substr(start, end - start));
}

}  // namespace engine
