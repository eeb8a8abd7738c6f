/*
 * Checks the float helpers against hand-worked values, mostly through small tables of inputs and
 * expected results. Exact comparison is used where the result must be bit-for-bit predictable,
 * such as clamping, landing on a target or rounding from double. Tolerant comparison covers
 * results that pass through several float operations. The smoothing test carries its velocity
 * variable from call to call, since that is the only state the function has.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfTest, ConstantsHaveTheirSinglePrecisionValues) {
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Mathf::Deg2Rad, 0.0174532924f);
}

TEST(MathfTest, RoundingIsHalfToEven) {
    struct Case {
        float in;
        float round;
        int roundToInt;
    };
    // The .5 rows go to the even neighbour from either side. EXPECT_EQ compares with ==, so the
    // -0.0f row also accepts +0, which is what RoundHalfEven computes for -0.5: floor -1 is odd,
    // so it returns -1 + 1.
    const Case cases[] = {{0.5f, 0.0f, 0},       {1.5f, 2.0f, 2},       {2.5f, 2.0f, 2},
                          {-0.5f, -0.0f, 0},     {-1.5f, -2.0f, -2},    {-2.5f, -2.0f, -2},
                          {130.5f, 130.0f, 130}, {102.5f, 102.0f, 102}, {2.4999f, 2.0f, 2},
                          {2.5001f, 3.0f, 3},    {-7.2f, -7.0f, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.roundToInt) << c.in;
    }
}

TEST(MathfTest, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    // std::ceil gives -0.0 here, and the int conversion drops the sign.
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
}

TEST(MathfTest, FloatToIntTruncatesAndMapsNonFiniteAndOverflowToIntMin) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        double in;
        int out;
    };
    // The range test is on the untruncated value: 2147483647.9 is still below 2^31 and truncates
    // to INT_MAX. For -2147483648.0, INT_MIN is the genuine result and not the out-of-range
    // marker.
    const Case cases[] = {{2.9, 2},
                          {-2.9, -2},
                          {0.0, 0},
                          {std::nan(""), INT_MIN},
                          {inf, INT_MIN},
                          {-inf, INT_MIN},
                          {3e9, INT_MIN},
                          {-3e9, INT_MIN},
                          {2147483647.0, INT_MAX},
                          {-2147483648.0, INT_MIN},
                          {2147483647.9, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
    EXPECT_EQ(ToInt32(std::nanf("")), INT_MIN);
    // RoundHalfEven passes infinity through unchanged, so the mapping to INT_MIN happens in
    // ToInt32.
    EXPECT_EQ(Mathf::RoundToInt(inf), INT_MIN);
}

TEST(MathfTest, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, ClampAndLerpFamily) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    // A clamp, not an epsilon: accumulating steps must land on exactly 1.
    float t = 0.0f;
    // Six steps reach about 0.96; the seventh would give about 1.12, so Min returns the literal
    // 1.0f and the equality holds exactly.
    for (int i = 0; i < 7; ++i) t = Mathf::Min(t + 0.16f, 1.0f);
    EXPECT_TRUE(t == 1.0f);
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    struct Case {
        float a, b, repeat, pingPong;
    };
    // PingPong first repeats over twice the length. For -1 and 3, Repeat(-1, 6) is 5 and 3 - |5 -
    // 3| is 1, while Repeat(-1, 3) is 2.
    const Case cases[] = {{7.0f, 3.0f, 1.0f, 1.0f},
                          {-1.0f, 3.0f, 2.0f, 1.0f},
                          {4.5f, 3.0f, 1.5f, 1.5f},
                          {0.0f, 3.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.repeat) << c.a;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.pingPong) << c.a;
    }
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // The raw difference 340 is over 180, so 360 is taken off. Exactly 180 stays positive because
    // that comparison is strict.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // The result is not wrapped back into one turn: 350 + 20 * 0.5 stays 360 instead of becoming
    // 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathfTest, MinMaxOfLists) {
    EXPECT_EQ(Mathf::Max({1.0f, 5.0f, -2.0f}), 5.0f);
    EXPECT_EQ(Mathf::Min({3, -4, 2}), -4);
    // The list type is spelled out because a bare {} would fit both the float and the int
    // overload.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(MathfTest, MoveTowardsLandsExactlyOnTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // Two zeros pass only thanks to the Epsilon * 8 floor, since the comparison is strict and the
    // relative term is 0. Against 1e-30 the limit is about 1e-36, so the values differ.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // v must persist between iterations: each call reads the velocity the previous one left.
        // 200 steps of 1/60 s cover about eleven smoothing times, enough to settle.
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);

    // One step from rest: x = omega*dt, change scaled by the decay factor.
    v = 0.0f;
    // This overload has no speed limit. Here omega * dt is 1, decay is 1 / 2.715, and the result
    // is 1 - 2 * decay, about 0.263.
    float out = Mathf::SmoothDamp(0.0f, 1.0f, v, 1.0f, 0.5f);
    float omega = 2.0f, k = omega * 0.5f;
    float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float temp = omega * -1.0f * 0.5f;
    EXPECT_FLOAT_EQ(out, -1.0f + (-1.0f + temp) * decay + 2.0f);
    EXPECT_FLOAT_EQ(v, (0.0f - omega * temp) * decay);

    // maxSpeed limits the change considered to maxSpeed * smoothTime.
    v = 0.0f;
    // The distance of 100 is cut to 1, so the step gives about 0.017; without the limit it would
    // be about 1.73.
    float limited = Mathf::SmoothDamp(0.0f, 100.0f, v, 1.0f, 1.0f, 0.1f);
    EXPECT_LT(limited, 0.2f);

    // A step that would pass the target returns the target and zero velocity.
    v = 50.0f;
    // The unclamped step would come out near 10.02, past the target, which triggers the arrival
    // branch.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, v, 0.1f, 1.0f), 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int in, next, closest;
        bool isPow;
    };
    // 6 and 12 lie midway between two powers and go up, while 5 is nearer to 4. Zero and negative
    // inputs give 1 but are not powers themselves.
    const Case cases[] = {{0, 1, 1, false},   {1, 1, 1, true},
                          {3, 4, 4, false},   {5, 8, 4, false},
                          {6, 8, 8, false},   {12, 16, 16, false},
                          {64, 64, 64, true}, {100, 128, 128, false},
                          {-4, 1, 1, false},  {1 << 30, 1 << 30, 1 << 30, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
    }
    // The next power, 2^31, wraps to INT_MIN, so the lower power is returned without comparing
    // distances.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo((1 << 30) + 5), 1 << 30);
    EXPECT_EQ(Mathf::Exp2(-10.0f), 1.0f / 1024.0f);
}

TEST(MathfTest, TranscendentalsRoundTheDoubleResult) {
    EXPECT_EQ(Mathf::Sin(1.0f), static_cast<float>(std::sin(1.0)));
    EXPECT_EQ(Mathf::Atan2(1.0f, -1.0f), static_cast<float>(std::atan2(1.0, -1.0)));
    EXPECT_EQ(Mathf::Pow(2.0f, 0.5f), static_cast<float>(std::sqrt(2.0)));
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

}  // namespace
}  // namespace engine
