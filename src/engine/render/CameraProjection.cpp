/*
 * Converts points between world, viewport and screen space and builds the matching matrices from a
 * pose, a lens and a pixel rectangle. Viewport space is the hub that the screen conversions pass
 * through, and z carries the eye depth all along, which lets the way back undo the perspective
 * divide. Points and matrices share the same half sizes, so they agree.
 */
#include "engine/render/CameraProjection.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Half the view's height at eye depth 1 (perspective) or in world units (orthographic).
float HalfHeight(const CameraProjection& c) {
    return c.orthographic ? c.orthographicSize : Mathf::Tan(c.fieldOfView * Mathf::Deg2Rad * 0.5f);
}

}  // namespace

// A rectangle without height counts as square, which avoids a division by zero.
float CameraProjection::aspect() const {
    return pixelRect.height != 0.0f ? pixelRect.width / pixelRect.height : 1.0f;
}

// With a 90 degree view and a square rectangle both half sizes are 1, so a point 2 to the right at
// depth 4 gets x = 0.5 + 0.5 * 2 / 4 = 0.75.
Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    float hh = HalfHeight(*this), hw = hh * aspect();
    if (orthographic) return {0.5f + 0.5f * local.x / hw, 0.5f + 0.5f * local.y / hh, local.z};
    // Dividing by a negative depth mirrors points behind the camera, as a projection does; the
    // depth sign tells callers they are behind.
    return {0.5f + 0.5f * local.x / (hw * local.z), 0.5f + 0.5f * local.y / (hh * local.z), local.z};
}

Vector3 CameraProjection::ViewportToScreenPoint(Vector3 v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

// An empty rectangle divides by 1, leaving a finite pixel offset.
Vector3 CameraProjection::ScreenToViewportPoint(Vector3 s) const {
    float w = pixelRect.width != 0.0f ? pixelRect.width : 1.0f;
    float h = pixelRect.height != 0.0f ? pixelRect.height : 1.0f;
    return {(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z};
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Reverses WorldToViewportPoint: x = 0.75 at depth 4 in that 90 degree view gives 0.25 * 2 * 4 = 2
// again. In perspective, depth 0 yields the camera position for every x and y.
Vector3 CameraProjection::ViewportToWorldPoint(Vector3 v) const {
    float hh = HalfHeight(*this), hw = hh * aspect();
    float scale = orthographic ? 1.0f : v.z;
    Vector3 local((v.x - 0.5f) * 2.0f * hw * scale, (v.y - 0.5f) * 2.0f * hh * scale, v.z);
    return position + rotation * local;
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

// Rays start on the near plane, not at the camera; orthographic ones all run parallel to the view
// direction.
Ray CameraProjection::ViewportPointToRay(Vector3 v) const {
    Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
    if (orthographic) return Ray(nearPoint, rotation * Vector3::forward);
    return Ray(nearPoint, nearPoint - position);
}

Ray CameraProjection::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

// Unit scale keeps eye-space distances in world units.
Matrix4x4 CameraProjection::worldToCameraMatrix() const {
    return Matrix4x4::TRS(position, rotation, Vector3::one).inverse();
}

Matrix4x4 CameraProjection::projectionMatrix() const {
    // Clip x, y in -1..1 over the view, w = eye depth; z maps near..far to -1..1.
    Matrix4x4 m = Matrix4x4::zero;
    float hh = HalfHeight(*this), hw = hh * aspect();
    float n = nearClipPlane, f = farClipPlane;
    if (orthographic) {
        m(0, 0) = 1.0f / hw;
        m(1, 1) = 1.0f / hh;
        m(2, 2) = 2.0f / (f - n);
        m(2, 3) = -(f + n) / (f - n);
        m(3, 3) = 1.0f;
    } else {
        m(0, 0) = 1.0f / hw;
        m(1, 1) = 1.0f / hh;
        // Near and far must differ. With n = 1 and f = 3 the two terms are 2 and -3: depth 1 gives
        // -1 / 1 = -1, depth 3 gives 3 / 3 = 1.
        m(2, 2) = (f + n) / (f - n);
        m(2, 3) = -2.0f * f * n / (f - n);
        m(3, 2) = 1.0f;
    }
    return m;
}

}  // namespace engine
