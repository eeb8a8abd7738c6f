/*
 * Works out where a bazooka shot will land and, for the player, draws it. An aim offset becomes a
 * distance, TrajectoryGround turns distance and shooter transform into an end point, and the gun
 * reads that point through EndPosition. The base class handles the distance alone; the bot and
 * player variants add the end point, the player's with the camera passed in. Range and player
 * transform should be set before the aim is shown, as both feed the calculation.
 */
#include "weapons/BazookaAim.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/CamerasController.h"
#include "weapons/TrajectoryGround.h"

namespace Tolvern::Weapon {

void BazookaAim::SetMinMaxDistance(float minDistance, float maxDistance) {
    _minDist = minDistance;
    _maxDist = maxDistance;
    _maxDistance = maxDistance;
    _distanceRange = maxDistance - minDistance;
}

void BazookaAim::ShowAim(engine::Vector3, float, bool) {
    _currentDistance = _minDist;
}

void BazookaAim::UpdateAim(float aimOffset, engine::Vector3, float, bool) {
    // The offset is not clamped on the way: with a range of 6 to 25, 0.5 gives 15.5, but 1.2 would
    // give 28.8, past the maximum. It has to arrive within 0..1.
    UpdateDistance(aimOffset);
}

void BazookaAim::CalculateEndPosition() {
    // The previous end point goes in and the new one replaces it, so each call builds on the last
    // result.
    _endPosition = TrajectoryGround::EndPosition(_playerTransform, _currentDistance, _endPosition, _layerMask, &_hit);
}

// --- bots

void BazookaBotAim::ShowAim(engine::Vector3 startPos, float radius, bool canShoot) {
    // The base call comes first because it sets the distance that the end point is computed from.
    BazookaAim::ShowAim(startPos, radius, canShoot);
    CalculateEndPosition();
}

void BazookaBotAim::UpdateAim(float aimOffset, engine::Vector3 startPos, float radius, bool canShoot) {
    BazookaAim::UpdateAim(aimOffset, startPos, radius, canShoot);
    CalculateEndPosition();
}

// --- the player

void BazookaPlayerAim::Init() {
    if (CamerasController* cameras = CamerasController::Instance()) {
        _camera = cameras->levelCamera;
        _cameraTransform = cameras->levelCameraTransform;
    }
}

void BazookaPlayerAim::SetColor(const engine::Color& c) {
    if (_circleRenderer)
        if (auto m = _circleRenderer->material()) m->SetColor("_Color", c);
    if (_line)
        if (auto m = _line->material()) m->SetColor("_Color", c);
}

void BazookaPlayerAim::Draw(float radius, bool canShoot) {
    // Chosen again on every update, so the circle changes colour as soon as the gun recharges in
    // mid-aim.
    SetColor(canShoot ? _circleShootColor : _circleRechargeColor);
    // Only the ground axes scale: a radius of 8.4 gives 1.26 on x and z.
    if (_circleTransform) _circleTransform->SetLocalScale(engine::Vector3(radius * 0.15f, 1, radius * 0.15f));
}

void BazookaPlayerAim::ShowAim(engine::Vector3, float radius, bool canShoot) {
    _currentDistance = _minDist;
    Draw(radius, canShoot);
    if (_circleTransform) _circleTransform->gameObject()->SetActive(true);
    CalculateEndPositionWithClamp();
}

void BazookaPlayerAim::UpdateAim(float aimOffset, engine::Vector3, float radius, bool canShoot) {
    UpdateDistance(aimOffset);
    Draw(radius, canShoot);
    CalculateLine();
    CalculateEndPositionWithClamp();
}

void BazookaPlayerAim::CalculateLine() {
    if (!_line) return;
    if (_line->positionCount() < 2) _line->SetPositionCount(2);
    _line->SetPosition(0, _startPosition);
    _line->SetPosition(1, _endPosition);
}

void BazookaPlayerAim::HideAim() {
    if (_circleTransform) _circleTransform->gameObject()->SetActive(false);
}

void BazookaPlayerAim::CalculateEndPositionWithClamp() {
    _endPosition = TrajectoryGround::EndPositionWithClamp(_playerTransform, _currentDistance, _endPosition, _layerMask,
                                                          _camera, _circleOffset, &_hit);
    // The circle sits at the raw end point; the height that EndPosition adds is seen by the gun
    // alone.
    if (_circleTransform) _circleTransform->SetPosition(_endPosition);
}

}  // namespace Tolvern::Weapon
