#pragma once
// Projection of a camera: its pose, lens and pixel rectangle, and the conversions between world,
// viewport (0..1 over the camera's rect, from the bottom-left) and screen (pixels from the
// bottom-left) coordinates. The third coordinate of a viewport or screen point is the eye depth
// along the camera's forward axis: negative behind the camera.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace engine {

struct CameraProjection {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Rect pixelRect{0, 0, 1280, 720};

    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    Matrix4x4 worldToCameraMatrix() const;  // camera space looks along +z (left-handed)
    // Camera space to clip space; clip w is the eye depth.
    Matrix4x4 projectionMatrix() const;
};

}  // namespace engine
