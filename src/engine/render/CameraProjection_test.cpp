/*
 * Checks a camera's projection against points worked out by hand, then against its own inverse,
 * its rays and its clip-space matrix. The tests start from the same 200 x 100 camera at the origin
 * and change only the pose, the rect or the projection kind. Viewport and screen points carry the
 * eye depth in z, so one comparison covers both place and depth.
 */
#include "engine/render/CameraProjection.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

CameraProjection Default() {
    CameraProjection c;
    c.pixelRect = Rect(0, 0, 200, 100);
    return c;
}

TEST(CameraProjectionTest, WorldToViewportOfKnownPoints) {
    CameraProjection c = Default();  // at origin looking along +z, fov 60, aspect 2
    // Half the view's height at depth 1, about 0.577: at depth 10 the top edge lies at y = 5.77
    // and, with aspect 2, the right edge at x = 11.55.
    const float t = Mathf::Tan(30.0f * Mathf::Deg2Rad);
    struct Case {
        const char* name;
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        {"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", {0, 10 * t, 10}, {0.5f, 1.0f, 10}},
        {"right edge (aspect 2)", {20 * t, 0, 10}, {1.0f, 0.5f, 10}},
        {"bottom-left corner", {-20 * t, -10 * t, 10}, {0.0f, 0.0f, 10}},
        {"behind: negative depth", {0, 0, -5}, {0.5f, 0.5f, -5}},
    };
    for (const Case& k : cases) ExpectNear(c.WorldToViewportPoint(k.world), k.viewport, 1e-5f, k.name);
    // Screen is in pixels of the camera's rect.
    ExpectNear(c.WorldToScreenPoint({0, 0, 10}), {100, 50, 10}, 1e-4f, "screen centre");
}

TEST(CameraProjectionTest, PoseRotatesAndMovesTheView) {
    CameraProjection c = Default();
    c.position = Vector3(5, 20, 0);
    c.rotation = Quaternion::Euler(90, 0, 0);  // looking straight down
    Vector3 v = c.WorldToViewportPoint({5, 0, 0});
    ExpectNear(v, {0.5f, 0.5f, 20}, 1e-4f, "below the camera");
    // Pitching down by 90 degrees turns +z of the world into the view's up.
    EXPECT_GT(c.WorldToViewportPoint({5, 0, 3}).y, 0.5f);
    c.pixelRect = Rect(100, 50, 200, 100);
    // The rect's offset enters only in pixels: 100 + 0.5 * 200 = 200 in x and 50 + 0.5 * 100 = 100
    // in y.
    ExpectNear(c.WorldToScreenPoint({5, 0, 0}), {200, 100, 20}, 1e-3f, "offset pixel rect");
}

TEST(CameraProjectionTest, ConversionsRoundTrip) {
    for (bool ortho : {false, true}) {
        CameraProjection c = Default();
        c.orthographic = ortho;
        c.position = Vector3(1, 2, 3);
        c.rotation = Quaternion::Euler(30, 45, 10);
        const Vector3 points[] = {{1, 2, 13}, {-4, 7, 20}, {3, -1, 9}};
        for (Vector3 p : points) {
            Vector3 s = c.WorldToScreenPoint(p);
            ExpectNear(c.ScreenToWorldPoint(s), p, 1e-3f, ortho ? "ortho screen" : "persp screen");
            ExpectNear(c.ViewportToWorldPoint(c.WorldToViewportPoint(p)), p, 1e-3f, "viewport");
            // The ray through a point's screen position passes through the point.
            Ray r = c.ScreenPointToRay(s);
            Vector3 toP = p - r.origin;
            // With a unit direction the dot product is the distance along the ray, so
            // GetPoint(along) is the point of the ray nearest to p.
            float along = Vector3::Dot(toP, r.direction);
            // Holds only for points ahead of the ray's origin, so a point added to the list must
            // lie in front of the camera in this pose.
            EXPECT_GT(along, 0.0f);
            ExpectNear(r.GetPoint(along), p, 2e-3f, "ray");
        }
    }
}

TEST(CameraProjectionTest, RayStartsOnTheNearPlane) {
    CameraProjection c = Default();
    // The pixel is the centre of the rect. The depth of 0 passed in does not move the origin,
    // which is expected at the default near distance of 0.3.
    Ray r = c.ScreenPointToRay({100, 50, 0});
    ExpectNear(r.origin, {0, 0, 0.3f}, 1e-5f, "origin");
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f, "direction");
}

TEST(CameraProjectionTest, ProjectionMatrixAgreesWithViewport) {
    CameraProjection c = Default();
    c.position = Vector3(0, 1, -2);
    c.rotation = Quaternion::Euler(10, 20, 0);
    Vector3 p(2, 3, 15);
    Vector4 clip = c.projectionMatrix() * Vector4(c.worldToCameraMatrix().MultiplyPoint3x4(p).x,
                                                  c.worldToCameraMatrix().MultiplyPoint3x4(p).y,
                                                  c.worldToCameraMatrix().MultiplyPoint3x4(p).z, 1.0f);
    Vector3 v = c.WorldToViewportPoint(p);
    // Dividing by w gives -1..1; the scale and shift turn that into the viewport's 0..1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
    EXPECT_NEAR(clip.w, v.z, 1e-4f);
}

}  // namespace
}  // namespace engine
