/*
 * Sets the gun's pitch and reports it to listeners; the gradual turn goes through the same setter,
 * so its steps are reported too.
 */
#include "weapons/WeaponRotator.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern::Weapon {

void WeaponRotator::SetTorsoAngle(float angle) {
    _currentAngle = angle;
    // Replaces the whole local rotation, so any local yaw or roll is reset to 0.
    if (_rotateTransform) _rotateTransform->SetLocalRotation(engine::Quaternion::Euler(-angle, 0, 0));
    OnAngleSet.Raise(-angle);
}

void WeaponRotator::LerpToRotation(float angle) {
    // The clamp prevents overshoot: a 0.1 frame would otherwise give a factor of 2.
    const float t = std::clamp(engine::Time::deltaTime() * 20, 0.0f, 1.0f);
    SetTorsoAngle(_currentAngle + (angle - _currentAngle) * t);
}

}  // namespace Tolvern::Weapon
