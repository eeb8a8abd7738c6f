/*
 * Checks the easing curves in three ways. A table runs every curve through the same end-point and
 * clamping checks, a list of single values pins the formulas inside their branches, and the last
 * test looks at how amplitude and period shape the elastic curves. A new curve gets the common
 * checks once it has a row in the table.
 */
#include "core/Tween/TTween.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Mathf.h"

namespace TavrinTween {
namespace {

// One row of the table. std::function lets plain static functions sit beside lambdas that fix the
// extra arguments of the back and elastic curves; atStart and atEnd are the values expected at t =
// 0 and t = 1.
struct Curve {
    const char* name;
    std::function<float(float)> f;
    float atStart, atEnd;
};

// The elastic rows cover an amplitude below, above and exactly at 1, with both a given and a
// defaulted period. The jump curves are the rows that end on 0.
std::vector<Curve> AllCurves() {
    return {
        {"InSine", TTween::InSine, 0, 1},
        {"OutSine", TTween::OutSine, 0, 1},
        {"InOutSine", TTween::InOutSine, 0, 1},
        {"InQuad", TTween::InQuad, 0, 1},
        {"OutQuad", TTween::OutQuad, 0, 1},
        {"InOutQuad", TTween::InOutQuad, 0, 1},
        {"InCubic", TTween::InCubic, 0, 1},
        {"OutCubic", TTween::OutCubic, 0, 1},
        {"InOutCubic", TTween::InOutCubic, 0, 1},
        {"InQuart", TTween::InQuart, 0, 1},
        {"OutQuart", TTween::OutQuart, 0, 1},
        {"InOutQuart", TTween::InOutQuart, 0, 1},
        {"InQuint", TTween::InQuint, 0, 1},
        {"OutQuint", TTween::OutQuint, 0, 1},
        {"InOutQuint", TTween::InOutQuint, 0, 1},
        {"InExpo", TTween::InExpo, 0, 1},
        {"OutExpo", TTween::OutExpo, 0, 1},
        {"InOutExpo", TTween::InOutExpo, 0, 1},
        {"InCirc", TTween::InCirc, 0, 1},
        {"OutCirc", TTween::OutCirc, 0, 1},
        {"InOutCirc", TTween::InOutCirc, 0, 1},
        {"InBack", [](float t) { return TTween::InBack(t, 1.7f); }, 0, 1},
        {"OutBack", [](float t) { return TTween::OutBack(t, 1.2f); }, 0, 1},
        {"InOutBack", [](float t) { return TTween::InOutBack(t, 3.0f); }, 0, 1},
        {"InElastic", [](float t) { return TTween::InElastic(t, 0.5f, 0.0f); }, 0, 1},
        {"OutElastic", [](float t) { return TTween::OutElastic(t, 2.0f, 1.0f); }, 0, 1},
        {"InOutElastic", [](float t) { return TTween::InOutElastic(t, 1.0f, 0.0f); }, 0, 1},
        {"InBounce", TTween::InBounce, 0, 1},
        {"OutBounce", TTween::OutBounce, 0, 1},
        {"InOutBounce", TTween::InOutBounce, 0, 1},
        {"JumpLinear", TTween::JumpLinear, 0, 0},
        {"JumpSine", TTween::JumpSine, 0, 0},
    };
}

TEST(TTweenTest, TimeIsClampedBeforeEveryCurve) {
    for (const Curve& c : AllCurves()) {
        // The tolerance is for rounding: with a single-precision pi, cos(pi/2) need not come out
        // as exactly 0.
        EXPECT_NEAR(c.f(0.0f), c.atStart, 1e-6f) << c.name;
        EXPECT_NEAR(c.f(1.0f), c.atEnd, 1e-6f) << c.name;
        // Exact equality holds because a clamped time is the same float as the end point and then
        // goes through the same arithmetic.
        EXPECT_EQ(c.f(-1.0f), c.f(0.0f)) << c.name;
        EXPECT_EQ(c.f(-3.0f), c.f(0.0f)) << c.name;
        EXPECT_EQ(c.f(2.0f), c.f(1.0f)) << c.name;
    }
}

TEST(TTweenTest, DocumentedValues) {
    struct Case {
        const char* name;
        float got, expected;
    };
    // The bounce times fall in different arcs: 0.2 in the first, 0.5 in the second and 0.8 in the
    // third, as the limits are about 0.364, 0.727 and 0.909. The InOutBounce row is checked
    // against OutBounce itself, which ties the two together.
    const Case cases[] = {
        {"OutBack(2, 1.2)", TTween::OutBack(2.0f, 1.2f), 1.0f},
        {"InQuad(-3)", TTween::InQuad(-3.0f), 0.0f},
        {"JumpSine(0.5)", TTween::JumpSine(0.5f), 1.0f},
        {"JumpLinear(0.25)", TTween::JumpLinear(0.25f), 0.75f},
        {"JumpLinear(0.5)", TTween::JumpLinear(0.5f), 1.0f},
        {"OutBack(0.5, 3)", TTween::OutBack(0.5f, 3.0f), 1.25f},
        {"OutBounce(0.5)", TTween::OutBounce(0.5f), 0.765625f},
        {"OutBounce(0.2)", TTween::OutBounce(0.2f), 7.5625f * 0.04f},
        {"OutBounce(0.8)", TTween::OutBounce(0.8f),
         7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
        {"InOutQuad(0.25)", TTween::InOutQuad(0.25f), 0.125f},
        {"InOutQuad(0.75)", TTween::InOutQuad(0.75f), 0.875f},
        {"InOutCubic(0.5)", TTween::InOutCubic(0.5f), 0.5f},
        {"InCubic(0.5)", TTween::InCubic(0.5f), 0.125f},
        {"OutSine(0.5)", TTween::OutSine(0.5f), 0.70710677f},
        {"InExpo(0.5)", TTween::InExpo(0.5f), 1.0f / 32.0f},
        {"OutExpo(0.5)", TTween::OutExpo(0.5f), 1.0f - 1.0f / 32.0f},
        {"InOutExpo(0.25)", TTween::InOutExpo(0.25f), 0.5f / 32.0f},
        {"InOutBounce(0.25)", TTween::InOutBounce(0.25f), 0.5f * (1.0f - TTween::OutBounce(0.5f))},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 2e-6f) << c.name;
    // Exact where the clamp and the early returns promise it.
    EXPECT_EQ(TTween::InExpo(0.0f), 0.0f);
    EXPECT_EQ(TTween::OutExpo(1.0f), 1.0f);
    // No early return here: the last arc itself gives 0.015625 + 0.984375 = 1.
    EXPECT_EQ(TTween::OutBounce(1.0f), 1.0f);
}

// Samples at t = 0.001 because t = 0 returns 0 early for any amplitude and would hide the shift.
TEST(TTweenTest, ElasticPhaseShiftDependsOnAmplitude) {
    // Below 1 the shift is p/4: the curve starts near 0.
    EXPECT_NEAR(TTween::OutElastic(0.001f, 0.5f, 1.0f), 0.0f, 0.05f);
    // At 1 the shift is (2/pi)*asin(1) = p: the curve starts near 1.
    EXPECT_NEAR(TTween::OutElastic(0.001f, 1.0f, 1.0f), 1.0f, 0.05f);
    // Period 0 picks 0.3 (out) and 0.45000002 (in-out).
    EXPECT_EQ(TTween::OutElastic(0.3f, 0.5f, 0.0f), TTween::OutElastic(0.3f, 0.5f, 0.3f));
    // The literal must be the float that 0.3f * 1.5f yields; 0.45f is a neighbouring value.
    EXPECT_EQ(TTween::InOutElastic(0.7f, 0.5f, 0.0f), TTween::InOutElastic(0.7f, 0.5f, 0.45000002f));
    // Larger amplitudes overshoot above 1.
    float peak = 0.0f;
    for (int i = 1; i < 100; ++i) peak = engine::Mathf::Max(peak, TTween::OutElastic(i / 100.0f, 1.5f, 0.3f));
    EXPECT_GT(peak, 1.0f);
}

}  // namespace
}  // namespace TavrinTween
