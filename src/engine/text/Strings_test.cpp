/*
 * Checks the UTF-16 helpers, the string operations and Math::Round. The texts mix one- to
 * four-byte characters, so that byte counts, code points and UTF-16 units give different numbers
 * and cannot be confused.
 */
#include "engine/text/Strings.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/text/Math.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

using V = std::vector<std::string>;

TEST(Utf16, LengthsAndCutsCountUtf16Units) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("héllo"), 5u);
    EXPECT_EQ(Utf16Length("日本"), 2u);
    // The emoji takes two units, so the total is 1 + 2 + 1.
    EXPECT_EQ(Utf16Length("a😀b"), 4u);
    EXPECT_EQ(Utf16Substring("héllo", 1, 3), "éll");
    EXPECT_EQ(Utf16Substring("a😀b", 0, 2), "a");   // would end inside the pair
    EXPECT_EQ(Utf16Substring("a😀b", 2, 2), "😀b");  // would start inside the pair
    // A start past the end is clamped, whereas Utf16At throws for an index past the end.
    EXPECT_EQ(Utf16Substring("abc", 5, 2), "");
    EXPECT_EQ(Utf16Substring("abc", 1), "bc");
    EXPECT_EQ(Utf16At("a😀", 1), 0xD83D);
    EXPECT_THROW(Utf16At("ab", 2), IndexOutOfRangeException);
}

TEST(Utf16, BadInputReadsAsReplacementCharacters) {
    // In order: a byte that cannot start a sequence, two truncated sequences, an encoded
    // surrogate, an overlong form and a lead byte beyond U+10FFFF.
    const char* bad[] = {"\xff", "\xc3", "\xe6\x97", "\xed\xa0\x80", "\xc0\xaf", "\xf5\x80\x80\x80"};
    for (const char* s : bad) {
        std::string fixed = FromUtf16(ToUtf16(s));
        EXPECT_EQ(fixed.substr(0, 3), "\xEF\xBF\xBD") << s;
        // U+FFFD takes three bytes in UTF-8 and one UTF-16 unit, so a third of the repaired size
        // is the expected length.
        EXPECT_EQ(Utf16Length(s), fixed.size() / 3) << s;
    }
    EXPECT_EQ(FromUtf16(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone surrogate
    EXPECT_EQ(FromUtf16(ToUtf16("mixé😀日")), "mixé😀日");
}

TEST(Strings, SplitTrimAndOrdinalSearch) {
    // The parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Split("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(Split("a,,b;", ",;", true), (V{"a", "b"}));
    EXPECT_EQ(Split("", ","), (V{""}));
    // A separator at the very end leaves an empty last entry.
    EXPECT_EQ(SplitOn("a--b--", "--"), (V{"a", "b", ""}));
    EXPECT_EQ(Trim("\u3000 \t x y \u00a0\r\n"), "x y");
    EXPECT_EQ(TrimStart("  x "), "x ");
    EXPECT_EQ(TrimEnd("  x "), "  x");
    EXPECT_EQ(Trim(" \u2003 "), "");
    EXPECT_EQ(Trim("xxaxx", "x"), "a");
    EXPECT_EQ(IndexOf("😀ab", "a"), 2);
    EXPECT_EQ(IndexOf("abc", "d"), -1);
    EXPECT_EQ(Replace("a.b.c", ".", "::"), "a::b::c");
    EXPECT_THROW(Replace("abc", "", "x"), ArgumentException);
    EXPECT_TRUE(Contains("hello", "ell"));
    EXPECT_TRUE(StartsWith("hello", "he"));
    EXPECT_TRUE(EndsWith("hello", "lo"));
}

TEST(Strings, InvariantCase) {
    EXPECT_EQ(ToLowerInvariant("ÄBC Straße İ"), "äbc straße i");
    EXPECT_EQ(ToUpperInvariant("äbc straße"), "ÄBC STRAßE");  // simple mapping keeps ß
    // The last sigma becomes σ and not the word-final ς, because each character is mapped without
    // looking at its neighbours.
    EXPECT_EQ(ToLowerInvariant("ΣΑΣ"), "σασ");
    EXPECT_TRUE(EqualsIgnoreCase("TeamBrawl", "teambrawl"));
}

TEST(Math, RoundIsHalfToEvenAfterScaling) {
    struct Case {
        double value;
        int digits;
        double expected;
    };
    // 1.005 * 100 falls just below 100.5 in double, so it rounds down to 1. 0.125 * 100 is exactly
    // 12.5, a true tie, and goes to the even 12.
    const Case cases[] = {
        {2.675, 2, 2.68},  // 2.675 * 100 lands exactly on 267.5 in double {2.5, 0, 2},   {3.5, 0, 4}, {-2.5,
                           // 0, -2},    {130.5, 0, 130},
        {102.5, 0, 102},  {1.005, 2, 1}, {0.125, 2, 0.12}, {0.135, 2, 0.14}, {1e17, 2, 1e17},
    };
    for (const Case& c : cases) EXPECT_EQ(Math::Round(c.value, c.digits), c.expected) << c.value;
    EXPECT_THROW(Math::Round(1.0, 16), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
