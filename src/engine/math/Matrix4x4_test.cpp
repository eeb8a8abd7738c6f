/*
 * Checks matrix building, inversion and projection with hand-computed points. A transform is
 * compared with the same steps done through Quaternion and Vector3, then read back into position,
 * rotation and scale; projections are probed at the edges of their volumes.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Matrix4x4Test, TrsMatchesTransformOrderScaleRotateTranslate) {
    Vector3 p(1, 2, 3), s(2, 2, 2);
    Quaternion r = Quaternion::Euler(0, 90, 0);
    Matrix4x4 m = Matrix4x4::TRS(p, r, s);
    EXPECT_EQ(m.MultiplyPoint3x4(Vector3::forward), p + r * (Vector3::forward * 2.0f));
    EXPECT_EQ(m.MultiplyPoint(Vector3::forward), m.MultiplyPoint3x4(Vector3::forward));
    // A vector ignores translation: forward is scaled to (0, 0, 2), then yawed 90 degrees onto +x.
    EXPECT_EQ(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0));
    EXPECT_EQ(m.GetPosition(), p);
    EXPECT_EQ(m.lossyScale(), s);
    EXPECT_TRUE(m.rotation() == r);
    EXPECT_EQ(Matrix4x4::Translate(p) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s), m);
}

TEST(Matrix4x4Test, InverseUndoesAndSingularGivesZero) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(5, -1, 2), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 3));
    Matrix4x4 inv = m.inverse();
    EXPECT_EQ(m * inv, Matrix4x4::identity);
    EXPECT_EQ(inv.MultiplyPoint(m.MultiplyPoint(Vector3(1, 1, 1))), Vector3(1, 1, 1));
    // Rotation contributes a factor of 1, so the determinant is the product of the scales, 1 * 2 *
    // 3.
    EXPECT_NEAR(m.determinant(), 6.0f, 1e-4f);
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(m.GetRow(0).w, 5.0f);
}

TEST(Matrix4x4Test, ProjectionsMapTheFrustumToClipCube) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    // View space looks down -z.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -1)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -100)).z, 1.0f, 1e-4f);
    // With a 90 degree vertical field and aspect 2, the near plane at distance 1 has half-height
    // tan(45) = 1 and half-width 2.
    Vector3 corner = p.MultiplyPoint(Vector3(2, 1, -1));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
    EXPECT_EQ(o.MultiplyPoint(Vector3(4, 2, -0.5f)), Vector3(1, 1, -1));
    EXPECT_EQ(o.MultiplyPoint(Vector3(-4, -2, -10.5f)), Vector3(-1, -1, 1));
}

}  // namespace
}  // namespace engine
