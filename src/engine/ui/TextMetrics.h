#pragma once
// The text metrics model: headless there are no fonts, so text is measured with a fixed table
// of advances per character class, in units of the font size:
//
//   class                                   advance
//   space                                   0.25
//   narrow: i j l t f r I 1 ! . , : ; ' | ( ) [ ]   0.30
//   wide: m w M W @ % &                     0.85
//   other capital letters                   0.65
//   digits                                  0.55
//   other lower-case letters                0.50
//   wide scripts (CJK, kana, Hangul,
//     full-width forms; U+1100 and above)   1.00
//   anything else (other punctuation,
//     other scripts)                        0.60
//   a sprite tag (<sprite ...>)             1.00 (one glyph)
//
// Character spacing is added after every glyph but the last of a line, in units of size / 100.
// Rich-text tags (<...> with a letter, "/" or "#" after the "<") take no room; any other "<"
// is a character. Lines break at "\n"; with a width limit, words wrap at blanks (a word wider
// than the limit stands alone on its line). The line height is 1.2 × size. The text is UTF-8;
// a malformed byte counts as one "anything else" character.
#include <string_view>

namespace engine {

struct TextMeasure {
    float width = 0;  // the widest line
    int lines = 0;    // 0 for an empty text
    float height = 0;
};

class TextMetrics {
public:
    // Without a width limit (maxWidth <= 0) only "\n" breaks lines.
    static TextMeasure Measure(std::string_view richText, float size, float characterSpacing = 0,
                               float maxWidth = 0);
    static float LineHeight(float size) { return 1.2f * size; }
};

}  // namespace engine
