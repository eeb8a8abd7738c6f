/*
 * Samples a parabola into a line renderer and, independently, places a ground marker, each from
 * its own Update. The line uses coefficients from Fit and a step size that Awake fixes, so Awake
 * has to run first; GetHeightOfLine evaluates the same parabola for plain numbers. The marker is
 * clamped to the view before the ground is looked up, so its height belongs to its final spot.
 */
#include "weapons/BazookaTrajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

namespace {
struct Arc {
    float f, m;
};
// With a positive offset m never exceeds 0, so the arc peaks at s = f. Rise 2 over distance 10
// with offset 1: f = 6, m = 2 / (100 - 120) = -0.1, and at s = 10 the height is -10 + 12 = 2.
// Distance and offset must not be 0.
Arc Fit(float height, float distance, float offset) {
    const float f = height >= 0 ? distance / 2 + offset : distance / 2 - offset;
    return {f, height / (distance * distance - 2 * f * distance)};
}
}  // namespace

void BazookaTrajectory::Awake() {
    _points.assign(static_cast<std::size_t>(std::max(_pointsCount, 0)), engine::Vector3::zero);
    if (_line) _line->SetPositionCount(_pointsCount);
    _step = _pointsCount > 0 ? 1.0f / static_cast<float>(_pointsCount) : 0;
}

void BazookaTrajectory::Update() {
    if (_enable) UpdateLine();
}

void BazookaTrajectory::UpdateLine() {
    if (!_line || !_startTransform || !_endTransform || _pointsCount < 2) return;
    const engine::Vector3 a = _startTransform->position(), b = _endTransform->position();
    const float c = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
    const Arc arc = Fit(b.y - a.y, c, _heightOffset);
    if (_line->positionCount() != _pointsCount) _line->SetPositionCount(_pointsCount);
    _line->SetPosition(0, a);
    for (int i = 1; i <= _pointsCount - 2; ++i) {
        const float t = _step * static_cast<float>(i), s = c * t;
        const engine::Vector3 p = engine::Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
        _line->SetPosition(i, engine::Vector3(p.x, a.y + arc.m * s * s - 2 * arc.f * arc.m * s, p.z));
    }
    _line->SetPosition(_pointsCount - 1, b);
}

// Here time is a distance along the ground, from 0 to distance, not seconds.
float BazookaTrajectory::GetHeightOfLine(float height, float distance, float time) const {
    const Arc arc = Fit(height, distance, _heightOffset);
    return arc.m * time * time - 2 * arc.f * arc.m * time;
}

void CircleHeigth::Awake() {
    if (auto* r = gameObject()->GetComponent<engine::Renderer>()) _objectBound = r->bounds().size().x / 2;
    _camera = engine::Camera::main();
    _cameraTransform = _camera ? _camera->transform() : nullptr;
}

void CircleHeigth::Update() {
    if (!_playerTransform) return;
    engine::Vector3 p = _playerTransform->position() + _playerTransform->forward() * _distance;
    if (_camera && _cameraTransform) {
        // The view widens with depth, so the limits are taken at the marker's own distance from
        // the camera.
        const float d = (_cameraTransform->position() - p).magnitude();
        const engine::Vector3 a = _camera->ViewportToWorldPoint(engine::Vector3(0, 0, d));
        const engine::Vector3 b = _camera->ViewportToWorldPoint(engine::Vector3(1, 0, d));
        const engine::Vector3 c = _camera->ViewportToWorldPoint(engine::Vector3(0.5f, 1, d));
        leftLimitation = a.z - _objectBound;
        rightLimitation = b.z - _objectBound;
        downLimitation = a.x - _objectBound;
        upLimitation = c.x + _objectBound;
        // World x is taken to fall towards the top of the screen, which makes upLimitation the
        // lower bound.
        if (p.x < upLimitation)
            p.x = upLimitation;
        else if (p.x > downLimitation)
            p.x = downLimitation;
        if (p.z < leftLimitation)
            p.z = leftLimitation;
        else if (p.z > rightLimitation)
            p.z = rightLimitation;
    }
    // Starting 10 above and 30 long, the ray reaches 20 below; on a miss p keeps its height.
    if (engine::Physics::Raycast(p + engine::Vector3(0, 10, 0), engine::Vector3::down, &_hit, 30, _layerMask))
        p.y = _hit.point.y;
    transform()->SetPosition(p);
}

}  // namespace Tolvern::Weapon
