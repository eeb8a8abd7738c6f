/*
 * Animates the gun body and its rotor from three phase flags. OnStartShoot begins the slide
 * outward; when the amount reaches 1, Update hands over to the bumping phase, and OnStopShoot
 * replaces either with the slide back. Both slides share one amount, so a change of direction
 * midway carries on from there without a jump. The rotor has its own speed factor, which fades
 * after the firing flags are cleared.
 */
#include "weapons/MachineGunAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void MachineGunAnimator::Awake() {
    _moveToPosAmount = 0;
    _animationTime = 0;
    _rotorAngle = 0;
    _rotorSpeedFactor = 0;
    _currentPos = _defaultPosition;
}

void MachineGunAnimator::OnStartShoot() {
    _isMoveToShootPosition = true;
    _isMoveToDefaultPosition = false;
    _animationTime = 0;
}

void MachineGunAnimator::OnStopShoot() {
    _isOnShootPosition = false;
    _isMoveToShootPosition = false;
    _isMoveToDefaultPosition = true;
    _animationTime = 0;
}

void MachineGunAnimator::OnDisable() {
    _isMoveToShootPosition = _isMoveToDefaultPosition = _isOnShootPosition = false;
    _animationTime = 0;
    _rotorAngle = 0;
    _rotorSpeedFactor = 0;
    _moveToPosAmount = 0;
    _currentPos = _defaultPosition;
    // Update no longer runs once the component is disabled, so the resting pose is written here at
    // once.
    if (_rotorTransform) _rotorTransform->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    if (_gunTransform) _gunTransform->SetLocalPosition(_defaultPosition);
}

void MachineGunAnimator::Update() {
    const float dt = engine::Time::deltaTime();
    if (_isMoveToShootPosition) {
        // At 8 per second the slide takes an eighth of a second. The clamp ends on exactly 1,
        // which the equality test below relies on.
        _moveToPosAmount = std::min(_moveToPosAmount + 8 * dt, 1.0f);
        _currentPos = engine::Vector3::Lerp(_defaultPosition, _shootPosition, _moveToPosAmount);
        if (_gunTransform) _gunTransform->SetLocalPosition(_currentPos);
        if (_moveToPosAmount == 1) {
            _isMoveToShootPosition = false;
            _isOnShootPosition = true;
        }
    }
    if (_isMoveToDefaultPosition) {
        _moveToPosAmount = std::max(_moveToPosAmount - 8 * dt, 0.0f);
        _currentPos = engine::Vector3::Lerp(_defaultPosition, _shootPosition, _moveToPosAmount);
        if (_gunTransform) _gunTransform->SetLocalPosition(_currentPos);
        if (_moveToPosAmount == 0) _isMoveToDefaultPosition = false;
    }
    if (_isOnShootPosition) {
        // The clamp lands on exactly _2pi for the wrap below. A cycle holds two bumps, because the
        // sine's absolute value is used; at a _speed of 30 it lasts about 0.21 s.
        _animationTime = std::min(_animationTime + dt * _speed, _2pi);
        if (_gunTransform)
            _gunTransform->SetLocalPosition(_currentPos -
                                            engine::Vector3(_amplitude * std::fabs(std::sin(_animationTime)), 0, 0));
        if (_animationTime == _2pi) _animationTime = 0;
    }
    // Spinning up from rest takes half a second, running down from full speed a whole one.
    if (_isMoveToShootPosition || _isOnShootPosition)
        _rotorSpeedFactor = std::min(_rotorSpeedFactor + 2 * dt, 1.0f);
    else
        _rotorSpeedFactor = std::max(_rotorSpeedFactor - dt, 0.0f);
    if (_rotorSpeedFactor != 0) {
        _rotorAngle += dt * _rotorSpeed * _rotorSpeedFactor;
        if (_rotorAngle >= 360) _rotorAngle -= 360;
        if (_rotorTransform) _rotorTransform->SetLocalRotation(engine::Quaternion::Euler(0, 90, _rotorAngle));
    }
}
