/*
 * Moves the bullet one step per frame while _isFly is set. Enabling the object or calling StartFly
 * restarts the clock, and Update then bends the direction downwards, moves the bullet and reports
 * the end of the flight through BulletFlyEnd.
 */
#include "match/TurretBulletMover.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/TurretBullet.h"

namespace Tolvern {

void TurretBulletMover::Awake() {
    _transform = transform();
}

void TurretBulletMover::OnEnable() {
    _flyTime = 0;
    _isFly = true;
}

void TurretBulletMover::SetPosition(engine::Vector3 position) {
    _transform->SetPosition(position);
}

void TurretBulletMover::StartFly(float nearAmount) {
    _nearAmount = nearAmount;
    _flyTime = 0;
    _isFly = true;
}

void TurretBulletMover::RotateToDirection() {
    if (_flyDirection.magnitude() > 1e-5f) _transform->SetRotation(engine::Quaternion::LookRotation(_flyDirection));
}

void TurretBulletMover::Update() {
    if (!_isFly) return;
    const float dt = engine::Time::deltaTime();
    // Capping the clock lets the end test below compare for exact equality.
    _flyTime = std::min(_flyTime + dt, _flyDuration);
    const float near = std::clamp(_nearAmount, 0.0f, 1.0f);
    // A near amount of 0.5 with the default speeds lowers y by 0.45 per second.
    _flyDirection.y -= dt * (_maxDropSpeed + (_minDropSpeed - _maxDropSpeed) * near);
    _transform->SetPosition(_transform->position() + _flyDirection.normalized() * dt * _flySpeed);
    if (_flyTime == _flyDuration) {
        _isFly = false;
        if (_turretBullet) _turretBullet->BulletFlyEnd();
    }
}

}  // namespace Tolvern
