/*
 * Implements string operations on UTF-8 text. Trimming white space and mapping case decode whole
 * code points, while splitting, joining and searching compare bytes, which works because a valid
 * UTF-8 sequence cannot match in the middle of another character. Byte offsets stay internal:
 * IndexOf converts its result to UTF-16 units before returning it. The functions return new
 * strings and share no state except a locale created on first use.
 */
#include "engine/text/Strings.h"

#include <locale.h>
#include <wctype.h>

#include "engine/core/Exceptions.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

// The C.UTF-8 locale carries the Unicode simple case tables; ASCII is the fallback.
locale_t CaseLocale() {
    // Created once, on the first non-ASCII character, and kept for the life of the process. A null
    // result means the locale could not be made.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

// Maps one code point to exactly one other, so "ß" has no upper form here and stays as it is.
char32_t MapCase(char32_t cp, bool upper) {
    if (cp < 0x80) {
        if (upper && cp >= 'a' && cp <= 'z') return cp - 32;
        if (!upper && cp >= 'A' && cp <= 'Z') return cp + 32;
        return cp;
    }
    locale_t loc = CaseLocale();
    // Without a locale, non-ASCII characters keep their case.
    if (!loc) return cp;
    wint_t r = upper ? towupper_l(static_cast<wint_t>(cp), loc) : towlower_l(static_cast<wint_t>(cp), loc);
    return static_cast<char32_t>(r);
}

// The result can differ from the input in byte length: "İ" takes two bytes and its lower form "i"
// takes one. Malformed bytes come out as U+FFFD.
std::string MapAll(std::string_view s, bool upper) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) AppendUtf8(out, MapCase(DecodeUtf8(s, pos), upper));
    return out;
}

// Byte offsets of the first and one-past-last non-white code points.
std::string TrimImpl(std::string_view s, bool start, bool end) {
    size_t first = 0, last = s.size();
    if (start) {
        size_t pos = 0;
        while (pos < s.size()) {
            size_t at = pos;
            if (!IsWhiteSpace(DecodeUtf8(s, pos))) {
                first = at;
                break;
            }
            // Moves past each white code point, so text that is all white ends with first at the
            // end and nothing left to return.
            first = pos;
        }
    }
    if (end) {
        // UTF-8 is decoded forwards, so the end is found by walking the text and remembering where
        // the last non-white code point stopped. For "a b " last becomes 1, then 3, and the final
        // space leaves it there.
        size_t pos = first;
        last = first;
        while (pos < s.size()) {
            if (!IsWhiteSpace(DecodeUtf8(s, pos))) last = pos;
        }
    }
    return std::string(s.substr(first, last - first));
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string Trim(std::string_view s) {
    return TrimImpl(s, true, true);
}
std::string TrimStart(std::string_view s) {
    return TrimImpl(s, true, false);
}
std::string TrimEnd(std::string_view s) {
    return TrimImpl(s, false, true);
}

// Works on bytes, so a multi-byte character in `chars` would be treated as separate bytes.
std::string Trim(std::string_view s, std::string_view chars) {
    size_t a = s.find_first_not_of(chars);
    if (a == std::string_view::npos) return "";
    size_t b = s.find_last_not_of(chars);
    return std::string(s.substr(a, b - a + 1));
}

std::vector<std::string> Split(std::string_view s, std::string_view separators, bool removeEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        // With no separators nothing is found, and the whole text becomes the single entry.
        size_t at = s.find_first_of(separators, start);
        std::string_view part =
            s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!removeEmpty || !part.empty()) out.emplace_back(part);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

std::vector<std::string> SplitOn(std::string_view s, std::string_view separator, bool removeEmpty) {
    // An empty separator would match at `start` without advancing, and the loop below would never
    // end.
    if (separator.empty()) return Split(s, std::string_view(), removeEmpty);
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(separator, start);
        std::string_view part =
            s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!removeEmpty || !part.empty()) out.emplace_back(part);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return out;
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Tests the index, not whether `out` is empty, so an empty first part still gets its
        // separator.
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.ends_with(suffix);
}

int IndexOf(std::string_view s, std::string_view part) {
    size_t at = s.find(part);
    if (at == std::string_view::npos) return -1;
    // The units before the match are counted: in "😀ab" the "a" is at byte 4 but at index 2.
    return static_cast<int>(Utf16Length(s.substr(0, at)));
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) throw ArgumentException("String cannot be of zero length.\nParameter name: oldValue");
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(s.substr(start, at - start));
        out.append(to);
        // Continues after the match and never rescans inserted text, so replacing "aa" with "b" in
        // "aaa" gives "ba".
        start = at + from.size();
    }
    out.append(s.substr(start));
    return out;
}

std::string ToLowerInvariant(std::string_view s) {
    return MapAll(s, false);
}
std::string ToUpperInvariant(std::string_view s) {
    return MapAll(s, true);
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLowerInvariant(a) == ToLowerInvariant(b);
}

}  // namespace engine
