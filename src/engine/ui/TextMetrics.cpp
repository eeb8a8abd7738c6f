/*
 * Measures UTF-8 rich text without fonts by adding up fixed advances. Measure scans the string
 * once: closed tags are skipped, other bytes are decoded to code points, and each glyph's advance
 * goes into a pending word. A blank, a line break or the end of the text moves that word onto the
 * current line, which is where wrapping is decided. Finished lines leave only the widest width and
 * a count.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// One code point from UTF-8 at s[i], advancing i; a malformed byte answers 0xFFFD.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text uses up one byte
    // only, so decoding resumes at the next.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    std::uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The order of the tests matters: I, 1, m and W belong to the narrow or wide sets and must be
// caught before the letter and digit ranges.
float Advance(std::uint32_t c) {
    if (c == ' ') return 0.25f;
    if (c < 0x80) {
        const char ch = static_cast<char>(c);
        if (std::string_view("ijltfrI1!.,:;'|()[]").find(ch) != std::string_view::npos) return 0.30f;
        if (std::string_view("mwMW@%&").find(ch) != std::string_view::npos) return 0.85f;
        if (ch >= 'A' && ch <= 'Z') return 0.65f;
        if (ch >= '0' && ch <= '9') return 0.55f;
        if (ch >= 'a' && ch <= 'z') return 0.50f;
        return 0.60f;
    }
    if (c >= 0x1100 && c != 0xFFFD) return 1.0f;
    return 0.60f;
}

bool IsTagStart(std::string_view s, std::size_t i) {
    if (i + 1 >= s.size()) return false;
    const char c = s[i + 1];
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '/' || c == '#';
}

}  // namespace

TextMeasure TextMetrics::Measure(std::string_view text, float size, float characterSpacing, float maxWidth) {
    TextMeasure m;
    if (text.empty()) return m;
    const float spacing = characterSpacing * size / 100.0f;
    float line = 0;       // width of the current line, spacing after each glyph included
    float word = 0;       // width of the word being read
    int lineGlyphs = 0;   // glyphs on the line so far (for the last glyph's spacing)
    int wordGlyphs = 0;
    float widest = 0;
    int lines = 1;
    // Every glyph has added its spacing, so the last one's is taken off: "aaa" at size 10 with
    // spacing 5 sums to 30 and measures 25.
    auto lineWidth = [&](float w, int glyphs) { return glyphs > 0 ? w - spacing : 0.0f; };
    auto endLine = [&] {
        widest = std::max(widest, lineWidth(line, lineGlyphs));
        line = 0;
        lineGlyphs = 0;
    };
    auto placeWord = [&] {
        if (wordGlyphs == 0) return;
        // A line that has glyphs here ends in a blank. For "aaaa aaaa aaaa" at size 10 and limit
        // 45, the line is 45 after the second blank; the third word would make it 65, so it wraps
        // and 42.5 is recorded.
        if (maxWidth > 0 && lineGlyphs > 0 && lineWidth(line + word, lineGlyphs + wordGlyphs) > maxWidth) {
            // The blank before the word goes with the break.
            line -= 0.25f * size + spacing;
            --lineGlyphs;
            endLine();
            ++lines;
        }
        line += word;
        lineGlyphs += wordGlyphs;
        word = 0;
        wordGlyphs = 0;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && IsTagStart(text, i)) {
            const std::size_t close = text.find('>', i);
            // An unclosed "<" falls through and is measured as a character.
            if (close != std::string_view::npos) {
                const bool sprite = text.substr(i + 1, 6) == "sprite";
                i = close + 1;
                if (sprite) {
                    word += 1.0f * size + spacing;
                    ++wordGlyphs;
                }
                continue;
            }
        }
        if (text[i] == '\n') {
            ++i;
            placeWord();
            endLine();
            ++lines;
            continue;
        }
        const std::uint32_t c = NextCodePoint(text, i);
        if (c == ' ') {
            placeWord();
            line += 0.25f * size + spacing;
            ++lineGlyphs;
            continue;
        }
        word += Advance(c) * size + spacing;
        ++wordGlyphs;
    }
    // The last word has no blank after it to place it.
    placeWord();
    endLine();
    m.width = widest;
    m.lines = lines;
    m.height = lines * LineHeight(size);
    return m;
}

}  // namespace engine
