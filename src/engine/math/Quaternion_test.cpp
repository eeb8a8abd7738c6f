/*
 * Pins down the rotation conventions and edge cases of Quaternion with known angles and
 * directions. Many checks rotate a basis vector and compare where it lands, while others compare
 * quaternions by ==, which is sign-sensitive, or by Angle, which is not. The choice matters when
 * adding cases: q and -q turn vectors identically yet fail ==.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance is absolute and applies to each component separately, so callers comparing degrees
// may need a larger one than for unit vectors.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, EulerAxesFollowLeftHandedConventions) {
    struct Case {
        Vector3 euler, in, out;
    };
    // The last three rows fix the order of axes. For {90, 0, 90}, roll takes right to up and pitch
    // then takes up to forward; pitching first would leave right alone and end at up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right
        {{90, 0, 0}, Vector3::forward, Vector3::down},   // +x pitches forward down
        {{0, 0, 90}, Vector3::right, Vector3::up},       // roll
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        // z first, then x, then y.
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Quaternion composed =
        Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60);
    EXPECT_TRUE(q == composed);
}

TEST(QuaternionTest, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 in, out;
    };
    // Pitch is read back through asin, so 120 cannot return as itself. It comes out as 60 with yaw
    // and roll both turned by 180, which is the same rotation.
    const Case cases[] = {{{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}},
                          {{0, -90, 0}, {0, 270, 0}},       {{0, 370, 0}, {0, 10, 0}},
                          {{120, 0, 0}, {60, 180, 180}},    {{0, 0, -45}, {0, 0, 315}},
                          {{10, 200, 300}, {10, 200, 300}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e;
    }
    // Straight down: the read-back must still describe the same rotation.
    Quaternion down = Quaternion::Euler(90, 30, 20);
    // Compares rotations, not angles: at vertical pitch the roll is folded into yaw, so 30 and 20
    // come back as about 10 and 0.
    EXPECT_TRUE(Quaternion::Euler(down.eulerAngles()) == down);
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward) == Quaternion::identity);
    ExpectNear(Quaternion::LookRotation(Vector3::right).eulerAngles(), {0, 90, 0});
    Quaternion q = Quaternion::LookRotation(Vector3(1, -1, 1));
    ExpectNear(q * Vector3::forward, Vector3(1, -1, 1).normalized());
    // With right as the up hint, the cross products give a frame whose right column points down
    // and whose up column is +x.
    ExpectNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right);
    // Forward parallel to up still points where asked.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(QuaternionTest, AngleAndEquality) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 50, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 40.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    Quaternion neg{-a.x, -a.y, -a.z, -a.w};
    EXPECT_EQ(Quaternion::Angle(a, neg), 0.0f);  // same rotation
    EXPECT_FALSE(a == neg);                      // but == compares the signed dot
    EXPECT_TRUE(a != b);
    // A 0.01 degree turn is under the cutoff of about 0.16 degrees in Angle, so the result is
    // exactly 0.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.01f, 0)), 0.0f);
}

TEST(QuaternionTest, BlendsClampAndTakeTheShortArc) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    struct Case {
        float t, expectedYaw;
    };
    // One table serves both blends because they agree at t = 0.5 by symmetry and at the clamped
    // ends; elsewhere, such as t = 0.25, Lerp and Slerp differ slightly.
    const Case slerp[] = {{0.5f, 45}, {-1.0f, 0}, {2.0f, 90}};
    for (const Case& c : slerp) {
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, c.t), Quaternion::Euler(0, c.expectedYaw, 0)),
                    0.0f, 1e-2f)
            << c.t;
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, c.t), Quaternion::Euler(0, c.expectedYaw, 0)),
                    0.0f, 1e-2f)
            << c.t;
    }
    // The half-angle between a and b is 45 degrees, so t = 2 weighs them by -1 and about 1.414.
    // That gives w = 0 and y = 1, a half turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)), 0.0f,
                1e-2f);
    // b given with the opposite sign: still the 45 degree midpoint.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // Without the sign flip the blend would take the 270 degree way round and stop at 225 degrees
    // of yaw.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
}

TEST(QuaternionTest, RotateTowardsStepsByDegreesAndLandsOnTarget) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
    // 120 / 90 is capped at 1, so the step stops at b instead of overshooting.
    Quaternion done = Quaternion::RotateTowards(a, b, 120.0f);
    EXPECT_TRUE(done == b);
    Quaternion same = Quaternion::RotateTowards(b, b, 1.0f);
    // Equal inputs return the target unchanged, which allows an exact float comparison here.
    EXPECT_EQ(same.y, b.y);
}

TEST(QuaternionTest, AngleAxisInverseAndFromTo) {
    Quaternion q = Quaternion::AngleAxis(90, Vector3::up);
    EXPECT_TRUE(q == Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero) == Quaternion::identity);
    // Inverse only negates x, y and z, which undoes a rotation when q has unit length, as
    // AngleAxis gives here.
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::right) * Vector3::up, Vector3::right);
    // Opposite vectors take the branch that picks a perpendicular axis, so only the landing point
    // is checked, not the axis.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity);
}

}  // namespace
}  // namespace engine
