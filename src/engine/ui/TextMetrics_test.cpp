#include "engine/ui/TextMetrics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextMetricsTest, MeasuresByCharacterClassWithTagsStripped) {
    const struct {
        const char* text;
        float width;  // at size 10, no spacing
        int lines;
    } cases[] = {
        {"", 0, 0},
        {"a", 5, 1},
        {"Ab 1", 6.5f + 5 + 2.5f + 3, 1},
        {"mW", 17, 1},
        {"<b>a</b>", 5, 1},
        {"<color=#FF0000>a</color>", 5, 1},
        {"<sprite index= 0>12", 10 + 3 + 5.5f, 1},  // "1" is narrow
        {"<sprite=\"coin_atlas\" index=1>", 10, 1},
        {"a < b", 5 + 2.5f + 6 + 2.5f + 5, 1},
        {"玩家", 20, 1},
        {"ab\nabcd", 20, 2},
        {"\xFF", 6, 1},
    };
    for (const auto& c : cases) {
        TextMeasure m = TextMetrics::Measure(c.text, 10);
        EXPECT_FLOAT_EQ(m.width, c.width) << c.text;
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(m.height, c.lines * 12.0f) << c.text;
    }
    // Spacing goes between glyphs: 3 glyphs, 2 gaps of 50 / 100 x 10.
    EXPECT_FLOAT_EQ(TextMetrics::Measure("aaa", 10, 50).width, 15 + 10);
}

TEST(TextMetricsTest, WrapsWordsAtBlanksWithinTheWidth) {
    // "aaaa" is 20 wide at size 10, a blank 2.5.
    TextMeasure m = TextMetrics::Measure("aaaa aaaa aaaa", 10, 0, 45);
    EXPECT_EQ(m.lines, 2);
    EXPECT_FLOAT_EQ(m.width, 42.5f);
    m = TextMetrics::Measure("aaaaaaaaaa a", 10, 0, 20);  // a long word stands alone
    EXPECT_EQ(m.lines, 2);
    EXPECT_FLOAT_EQ(m.width, 50);
}

}  // namespace
}  // namespace engine
