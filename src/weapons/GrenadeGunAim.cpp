/*
 * Turns an aim offset into a grenade's parabola, from the barrel to a point on the ground, and
 * draws it for the player. Each update runs in a fixed order: offset to distance, distance to end
 * point, end point to curve, and for the player curve to line. Each step reads fields the one
 * before it wrote, so the order matters. GetPbSettings hands out the latest result, which is what
 * the gun fires along.
 */
#include "weapons/GrenadeGunAim.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/CamerasController.h"
#include "weapons/TrajectoryGround.h"

namespace Tolvern::Weapon {

namespace {
// Ignores height: from (0, 0, 0) to (3, 5, 4) the result is 5.
float Horizontal(engine::Vector3 a, engine::Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void GrenadeGunAim::SetMinMaxDistance(float minDistance, float maxDistance) {
    _minDist = minDistance;
    _maxDist = maxDistance;
    // CalculateParabaloid divides by this range, so the maximum must differ from the minimum.
    _distanceRange = maxDistance - minDistance;
}

// Only resets the distance and apex; the end point and curve are left as they were.
void GrenadeGunAim::ShowAim(engine::Vector3, float, bool) {
    _currentHeight = 0.01f;
    _currentDistance = _minDist;
}

void GrenadeGunAim::UpdateAim(float aimOffset, engine::Vector3, float, bool) {
    UpdateDistance(aimOffset);
}

Parabaloid::ParabaloidSettings GrenadeGunAim::GetPbSettings() {
    return {_heightDiff, _currentHeight, _distance, _startPosition, _endPosition};
}

void GrenadeGunAim::CalculateEndPosition() {
    _endPosition = TrajectoryGround::EndPosition(_playerTransform, _currentDistance, _endPosition, _layerMask, &_hit);
}

void GrenadeGunAim::CalculateParabaloid(engine::Vector3 startPos) {
    _startPosition = startPos;
    _heightDiff = _endPosition.y - startPos.y;
    _distance = Horizontal(startPos, _endPosition);
    // The apex grows linearly with the horizontal distance from the barrel. With a range of 6 to
    // 20 and a maximum height of 4, a distance of 13 gives 4 * 7 / 14 = 2. The barrel is not the
    // point the aim distance is measured from, so the value can leave the range: 5 would go
    // negative and becomes 0.01, 22 would give about 4.57 and becomes 4.
    _currentHeight = _maxHeight * (_distance - _minDist) / _distanceRange;
    if (_currentHeight < 0.01f)
        _currentHeight = 0.01f;
    else if (_currentHeight > _maxHeight)
        _currentHeight = _maxHeight;
    // Comes last because it needs the clamped apex as well as the new height difference and
    // distance.
    _startAngle = Parabaloid::GetAngle(_currentHeight, _heightDiff, _distance, 0.01f);
}

// Uses no aim state, so the apex of 5 holds whatever _maxHeight is.
Parabaloid::ParabaloidSettings GrenadeGunAim::CalculateParabaloid(engine::Vector3 startPos, engine::Vector3 endPos) {
    return {endPos.y - startPos.y, 5, Horizontal(startPos, endPos), startPos, endPos};
}

// --- bots

void GrenadeGunBotAim::ShowAim(engine::Vector3 startPos, float, bool) {
    _currentDistance = _minDist;
    _currentHeight = 0.01f;
    CalculateEndPosition();
    CalculateParabaloid(startPos);
}

void GrenadeGunBotAim::UpdateAim(float aimOffset, engine::Vector3 startPos, float, bool) {
    // An offset of 0.5 in a range of 6 to 20 gives a distance of 13.
    UpdateDistance(aimOffset);
    CalculateEndPosition();
    CalculateParabaloid(startPos);
}

// --- the player

void GrenadeGunPlayerAim::Init() {
    // With 10 points the step is 0.1; a count of zero gives 0 instead of a division by zero.
    _step = _pointsCount > 0 ? 1.0f / static_cast<float>(_pointsCount) : 0;
    if (CamerasController* cameras = CamerasController::Instance()) {
        _camera = cameras->levelCamera;
        _cameraTransform = cameras->levelCameraTransform;
    }
    if (_line) _line->SetPositionCount(_pointsCount);
}

// Changes only the stored shoot colours. They reach the materials at the next Draw with a ready
// gun, and the recharge colours keep their own alpha.
void GrenadeGunPlayerAim::SetIsExtraTransparent(bool extra) {
    _lineShootColor.a = extra ? 0.3f : 0.5f;
    _circleShootColor.a = extra ? 0.5f : 1.0f;
}

void GrenadeGunPlayerAim::SetShootColor() {
    if (_line)
        if (auto m = _line->material()) m->SetColor("_Color", _lineShootColor);
    if (_circleRenderer)
        if (auto m = _circleRenderer->material()) m->SetColor("_Color", _circleShootColor);
}

void GrenadeGunPlayerAim::SetRechargeColor() {
    if (_line)
        if (auto m = _line->material()) m->SetColor("_Color", _lineRechargeColor);
    if (_circleRenderer)
        if (auto m = _circleRenderer->material()) m->SetColor("_Color", _circleRechargeColor);
}

// Runs on every aim update, so the colour changes as soon as the gun recharges in mid-aim. A
// radius of 7.2 scales the circle to 1.08.
void GrenadeGunPlayerAim::Draw(float radius, bool canShoot) {
    if (canShoot)
        SetShootColor();
    else
        SetRechargeColor();
    if (_circleTransform) _circleTransform->SetLocalScale(engine::Vector3(radius * 0.15f, 1, radius * 0.15f));
}

void GrenadeGunPlayerAim::ShowAim(engine::Vector3 startPos, float radius, bool canShoot) {
    _currentDistance = _minDist;
    _currentHeight = 0.01f;
    Draw(radius, canShoot);
    if (_circleTransform) _circleTransform->gameObject()->SetActive(true);
    if (_line) _line->enabled = true;
    CalculateEndPositionWithClamp();
    CalculateParabaloid(startPos);
    CalculateLine();
}

void GrenadeGunPlayerAim::UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) {
    UpdateDistance(aimOffset);
    Draw(radius, canShoot);
    CalculateEndPositionWithClamp();
    CalculateParabaloid(startPos);
    CalculateLine();
}

void GrenadeGunPlayerAim::HideAim() {
    if (_circleTransform) _circleTransform->gameObject()->SetActive(false);
    if (_line) _line->enabled = false;
}

void GrenadeGunPlayerAim::CalculateLine() {
    // Fewer than 2 points make no line.
    if (!_line || _pointsCount < 2) return;
    // Keeps the indices below valid if the point count has changed since Init.
    if (_line->positionCount() != _pointsCount) _line->SetPositionCount(_pointsCount);
    _line->SetPosition(0, _startPosition);
    // With 10 points the loop samples t = 0.1 to 0.8 and the last point is set straight to the
    // end, so the final segment spans 0.8 to 1.
    for (int i = 1; i <= _pointsCount - 2; ++i) {
        const float t = _step * static_cast<float>(i);
        const engine::Vector3 p = engine::Vector3::Lerp(_startPosition, _endPosition, std::clamp(t, 0.0f, 1.0f));
        // The curve's height is relative to the start point, so the start's y is added.
        const float y = Parabaloid::GetHeight(_currentHeight, _heightDiff, _distance, t) + _startPosition.y;
        _line->SetPosition(i, engine::Vector3(p.x, y, p.z));
    }
    _line->SetPosition(_pointsCount - 1, _endPosition);
}

void GrenadeGunPlayerAim::CalculateEndPositionWithClamp() {
    // The clamped point replaces the end point before the curve is fitted, so the grenade flies to
    // where the circle is drawn.
    _endPosition = TrajectoryGround::EndPositionWithClamp(_playerTransform, _currentDistance, _endPosition, _layerMask,
                                                          _camera, _circleOffset, &_hit);
    if (_circleTransform) _circleTransform->SetPosition(_endPosition);
}

// Draws nothing, but overwrites the stored distance, end point and curve, so GetPbSettings returns
// this result until the next update.
Parabaloid::ParabaloidSettings GrenadeGunPlayerAim::GetParabaloidOnly(float aimOffset, engine::Vector3 startPos) {
    UpdateDistance(aimOffset);
    CalculateEndPosition();
    CalculateParabaloid(startPos);
    return GetPbSettings();
}

}  // namespace Tolvern::Weapon
