#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeysWithTheirTangentsAndClampedEnds) {
    // Keys given out of order; tangents are slopes.
    AnimationCurve c({Keyframe{1, 1, 0, 0}, Keyframe{0, 0, 0, 2}, Keyframe{2, 0, -1, 0}});
    struct Case {
        float t;
        float want;
    };
    // Span [0,1]: h10 * out0 = (s^3 - 2s^2 + s) * 2; at s = 0.5: 0.5 * 1 + 0.125 * 2 = 0.75.
    // Span [1,2]: h00 * 1 + h11 * in1 = (s^3 - s^2) * (-1); at s = 0.5: 0.5 + 0.125 = 0.625.
    std::vector<Case> cases = {{-5, 0}, {0, 0}, {0.5f, 0.75f}, {1, 1}, {1.5f, 0.625f}, {2, 0}, {9, 0}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-6) << "t=" << k.t;
}

TEST(AnimationCurve, ShapesFromTheHelpersEmptyOneKeyAndSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t;
        float want;
    };
    std::vector<Case> cases = {
        {"linear is a straight line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"ease in-out is smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
        {"empty reads 0", AnimationCurve(), 0.3f, 0},
        {"one key holds its value", AnimationCurve({Keyframe{5, 2, 1, 1}}), -1, 2},
        {"an infinite tangent steps", AnimationCurve({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}}), 0.99f, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-6) << c.what;

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 1), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 3), 1);  // same time: replaced
    EXPECT_EQ(c.length(), 2);
    EXPECT_NEAR(c.Evaluate(1), 3, 1e-6);
}

}  // namespace
