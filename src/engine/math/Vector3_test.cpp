/*
 * Pins down the numeric behaviour of the vector types: tolerances, the near-zero fallbacks,
 * handedness, clamping and text format. Most vector checks go through the approximate operator==,
 * so they accept differences below about 1e-5. Where exactness matters, the tests compare single
 * components instead.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(VectorTest, EqualityUsesSquaredDistanceBelow1e10) {
    // The gap is about 5e-6, whose square of 2.5e-11 is under the limit; the next line's 2e-5
    // squares to 4e-10 and is over it.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000005f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000005f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.1f));
}

TEST(VectorTest, NormaliseBelowThresholdGivesZero) {
    struct Case {
        Vector3 in, out;
    };
    // The threshold itself counts as too short: 1e-5 gives zero, while 2e-5 scales up to a unit
    // vector.
    const Case cases[] = {{{3, 0, 4}, {0.6f, 0, 0.8f}},
                          {{1e-6f, 0, 0}, Vector3::zero},
                          {{1e-5f, 0, 0}, Vector3::zero},
                          {{2e-5f, 0, 0}, {1, 0, 0}},
                          {Vector3::zero, Vector3::zero}};
    // The input is streamed on failure to tell the table rows apart.
    for (const Case& c : cases) EXPECT_EQ(c.in.normalized(), c.out) << c.in;
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero);
    EXPECT_EQ(Vector2(0, 5).normalized(), Vector2::up);
}

TEST(VectorTest, LeftHandedCrossAndAngles) {
    // With y up and z forward this order gives +x; the swapped order on the next line must flip
    // the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::up), Vector3::left);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f);
    // A zero vector has no direction, and the agreed answer is 0.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::forward), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::down), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // The 2D sign is positive counter-clockwise.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
}

TEST(VectorTest, LerpClampsAndUnclampedDoesNot) {
    Vector3 a(0, 0, 0), b(10, 20, 30);
    // t = 1.5 is clamped to 1 and so gives b, while the unclamped version below goes on to 1.5
    // times b.
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 30, 45));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2::one, 2.0f), Vector2::one);
}

TEST(VectorTest, MoveTowardsLandsExactlyWithinStep) {
    Vector3 target(0.3f, 0.1f, 0.7f);
    Vector3 r = Vector3::MoveTowards(Vector3(0.29f, 0.1f, 0.7f), target, 0.5f);
    // Plain float comparison: the result must be the target itself, not a value that rounding left
    // close to it.
    EXPECT_EQ(r.x, target.x);
    EXPECT_EQ(r.z, target.z);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(2, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0, 10), 3.0f), Vector2(0, 3));
}

TEST(VectorTest, ProjectionsAndClamp) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(1, 0, 3));
    // A normal of length 5 must give the same answer as a unit one, which checks the division by
    // the squared length.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0, 5, 0)), Vector3(1, 0, 3));
    // Without a plane to project on, the vector comes back unchanged; Project gives zero in the
    // same case.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 0, 2)), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 0, 4), 1.0f), Vector3(0.6f, 0, 0.8f));
    // Length 0.5 is under the limit of 1, so nothing is scaled up.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.3f, 0, 0.4f), 1.0f), Vector3(0.3f, 0, 0.4f));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, Vector3(3, 4, 0)), 5.0f);
}

TEST(VectorTest, SmoothDampReachesTargetWithoutPassingIt) {
    Vector3 vel = Vector3::zero, pos = Vector3::zero, target(4, 0, 3);
    for (int i = 0; i < 300; ++i) {
        // 300 steps of 1/60 s make 5 seconds, or 25 smoothing times, which leaves ample room to
        // settle.
        pos = Vector3::SmoothDamp(pos, target, vel, 0.2f, 1.0f / 60.0f);
        // The target has length 5, so progress along its direction may not exceed 5 beyond a small
        // rounding margin.
        ASSERT_LE(Vector3::Dot(pos, target.normalized()), 5.0f + 1e-4f);
    }
    EXPECT_EQ(pos, target);
}

TEST(VectorTest, SlerpKeepsLengthAndRotatesTowards) {
    Vector3 s = Vector3::Slerp(Vector3::forward, Vector3::right * 3.0f, 0.5f);
    // Halfway between lengths 1 and 3 is 2, and halfway through the right angle is 45 degrees.
    EXPECT_NEAR(s.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(s, Vector3::forward), 45.0f, 1e-3f);
    // PI / 4 radians is half of the right angle; a magnitude step of 0 keeps the length.
    Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4.0f, 0.0f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 45.0f, 1e-3f);
}

TEST(VectorTest, TextUsesFixedDecimals) {
    EXPECT_EQ(Vector3(0, -1, 0.25f).ToString(), "(0.00, -1.00, 0.25)");
    EXPECT_EQ(Vector3(0, -1, 0).ToString(1), "(0.0, -1.0, 0.0)");
    // A negative value that rounds to zero must print without a minus sign.
    EXPECT_EQ(Vector3(-0.001f, 0, 0).ToString(1), "(0.0, 0.0, 0.0)");
    EXPECT_EQ(Vector2(1.5f, 2).ToString(), "(1.50, 2.00)");
    EXPECT_EQ(Vector3(0.125f, -0.375f, 2.5f).ToString(), "(0.13, -0.38, 2.50)");  // midpoints away from zero
}

TEST(VectorTest, ConversionsAndIntVectors) {
    Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    // Midpoints go to the even neighbour: 2.5 becomes 2 and -1.5 becomes -2.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -1.5f)), Vector2Int(2, -2));
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(-0.5f, 0.5f, 1)), Vector3Int(-1, 0, 1));
    // Swapped components must not share a hash, as they would under a symmetric mix.
    EXPECT_NE(std::hash<Vector2Int>()({1, 2}), std::hash<Vector2Int>()({2, 1}));
}

}  // namespace
}  // namespace engine
