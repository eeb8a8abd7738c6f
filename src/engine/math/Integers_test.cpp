/*
 * Pins down the wrapping and checked-division helpers at the ends of the integer range, where
 * plain signed operators would be undefined or trap. Ordinary quotients run from a table, and the
 * throwing cases follow one by one.
 */
#include "engine/math/Integers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace engine {
namespace {

TEST(Integers, WrapInTwosComplement) {
    EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(WrapSub(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(INT_MAX, 2), -2);
    EXPECT_EQ(WrapNeg(INT_MIN), INT_MIN);
    EXPECT_EQ(WrapAdd<int64_t>(INT64_MAX, 1), INT64_MIN);
    // 300 * 300 is 90000, which wraps modulo 65536 to 24464; the expected expression narrows to
    // the same value.
    EXPECT_EQ(WrapMul<int16_t>(int16_t{300}, int16_t{300}), static_cast<int16_t>(90000 - 131072));
    // 65535 is -1 modulo 65536, so its square is 1.
    EXPECT_EQ(WrapMul<uint16_t>(uint16_t{65535}, uint16_t{65535}), uint16_t{1});
}

TEST(Integers, DivisionTruncatesAndChecksItsDivisor) {
    // Rows satisfy quotient * b + remainder == a, for example -2 * 3 + -1 == -7.
    struct Case {
        int a, b, quotient, remainder;
    } cases[] = {{7, 3, 2, 1}, {-7, 3, -2, -1}, {7, -3, -2, 1}, {-7, -3, 2, -1}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Div(c.a, c.b), c.quotient) << c.a << "/" << c.b;
        EXPECT_EQ(Mod(c.a, c.b), c.remainder) << c.a << "%" << c.b;
    }
    try {
        Div(1, 0);
        ADD_FAILURE() << "no throw";
    } catch (const DivideByZeroException& e) {
        EXPECT_EQ(e.Message(), "Attempted to divide by zero.");
    }
    EXPECT_THROW(Mod(1, 0), DivideByZeroException);
    EXPECT_THROW(Div<int64_t>(1, 0), DivideByZeroException);
    EXPECT_THROW(Div(INT_MIN, -1), OverflowException);
    EXPECT_THROW(Mod(INT_MIN, -1), OverflowException);
    EXPECT_EQ(Div(7u, 2u), 3u);
}

}  // namespace
}  // namespace engine
