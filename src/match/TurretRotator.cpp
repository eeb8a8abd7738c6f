/*
 * Tilts the head between its two angles over several frames and turns the whole turret towards a
 * target. Activate and Deactivate take the first step themselves, and Update takes the later ones
 * until StepRotation returns false, which triggers the closing step. ActivateFollow is refused
 * until _isRotatorActive is set, by a rise that ends or by ForceActivate. Follow runs last in each
 * update.
 */
#include "match/TurretRotator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/IGetTargetPosition.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void TurretRotator::Awake() {
    _transform = transform();
}

void TurretRotator::OnDestroy() {
    // An infinite timer fails the time test in StepRotation, so no step can move the head after
    // this.
    _timer = std::numeric_limits<float>::infinity();
}

float TurretRotator::HeadAngle() const {
    engine::Transform* head = _upTransform.Get();
    if (head == nullptr) return 0;
    float z = head->localEulerAngles().z;
    z = std::fmod(z, 360.0f);
    // fmod keeps the sign, so -30 becomes 330.
    return z < 0 ? z + 360.0f : z;
}

void TurretRotator::Activate() {
    if (_isActivating) return;
    _timer = 0;
    // Starting from the present angle lets a rise take over from a half-finished droop without a
    // jump.
    _startAngle = HeadAngle();
    _isActivating = true;
    // A droop still in flight finds this flag false at its next step and ends.
    _isDeactivating = false;
    _riseRunning = true;
    _riseStartFrame = engine::Time::frameCount();
    // With a duration of 0 the first step already returns false, so the rotator becomes active
    // within this call.
    if (!StepRotation(_isActivating, kRaisedAngle)) {
        _riseRunning = false;
        _isActivating = false;
        _isRotatorActive = true;
    }
}

void TurretRotator::Deactivate() {
    if (_isDeactivating) return;
    _timer = 0;
    _isRotatorActive = false;
    _startAngle = HeadAngle();
    _isActivating = false;
    _isDeactivating = true;
    _droopRunning = true;
    _droopStartFrame = engine::Time::frameCount();
    if (!StepRotation(_isDeactivating, kLoweredAngle)) {
        _droopRunning = false;
        _isDeactivating = false;
    }
}

void TurretRotator::ForceActivate() {
    if (engine::Transform* head = _upTransform.Get()) head->SetLocalEulerAngles({0, 0, kRaisedAngle});
    _isRotatorActive = true;
}

void TurretRotator::ForceDeactivate() {
    _isRotatorActive = false;
    if (engine::Transform* head = _upTransform.Get()) head->SetLocalEulerAngles({0, 0, kLoweredAngle});
}

void TurretRotator::ActivateFollow(IGetTargetPosition* target) {
    if (!_isRotatorActive) return;
    _target = target;
    _isActiveFollow = true;
}

void TurretRotator::DeactivateFollow() {
    _target = nullptr;
    _isActiveFollow = false;
}

bool TurretRotator::StepRotation(bool running, float endAngle) {
    // The test comes before the timer moves, so the step that reaches the end angle still returns
    // true and the next call ends the routine. Rising from 50 with a duration of 0.5 and frames of
    // 0.2 seconds gives 30, 10 and 0, then false.
    if (!running || !(_timer < _activateDuration)) return false;
    engine::Transform* head = _upTransform.Get();
    if (head == nullptr) return false;
    _timer += engine::Time::deltaTime();
    const float k = std::clamp(_activateDuration > 0 ? _timer / _activateDuration : 1.0f, 0.0f, 1.0f);
    head->SetLocalEulerAngles({0, 0, _startAngle + (endAngle - _startAngle) * k});
    return true;
}

void TurretRotator::Update() {
    const long long frame = engine::Time::frameCount();
    // A head that is gone ends the routine without its closing step.
    if (_riseRunning && frame != _riseStartFrame) {
        if (_upTransform.Get() == nullptr) {
            _riseRunning = false;
        } else if (!StepRotation(_isActivating, kRaisedAngle)) {
            _riseRunning = false;
            _isActivating = false;
            _isRotatorActive = true;
        }
    }
    if (_droopRunning && frame != _droopStartFrame) {
        if (_upTransform.Get() == nullptr) {
            _droopRunning = false;
        } else if (!StepRotation(_isDeactivating, kLoweredAngle)) {
            _droopRunning = false;
            _isDeactivating = false;
        }
    }
    Follow();
}

void TurretRotator::Follow() {
    if (!_isActiveFollow || _target == nullptr || _transform == nullptr) return;
    engine::Vector3 d = _target->GetTargetPosition() - _transform->position();
    // Dropping the height difference keeps the turret upright, turning only about the vertical
    // axis.
    d.y = 0;
    d = d.normalized();
    // The extra quarter turn offsets the turret's forward axis from the direction to the target.
    const engine::Quaternion goal =
        engine::Quaternion::LookRotation(d, engine::Vector3::up) * engine::Quaternion::Euler(0, 90, 0);
    // A frame of 0.02 seconds covers 0.3 of the way; the cap stops long frames from overshooting.
    const float t = std::min(engine::Time::deltaTime() * kFollowSpeed, 1.0f);
    _transform->SetRotation(engine::Quaternion::Lerp(_transform->rotation(), goal, t));
}

}  // namespace Tolvern
