/*
 * Slides a gun between its rest and shoot positions and adds a kick along z while it fires.
 * Starting and stopping only choose the step that Update runs. Both steps share one blend factor,
 * 0 at rest and 1 at the shoot position, so a reversal midway continues from the point reached.
 */
#include "weapons/AutomaticRifleAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void AutomaticRifleAnimator::SetLocal(engine::Vector3 p) {
    if (_animateTransform) _animateTransform->SetLocalPosition(p);
}

void AutomaticRifleAnimator::StartAnimateGun() {
    _currentAnim = &AutomaticRifleAnimator::AnimatingGun;
    _shakeTime = 0;
    // Half a sine cycle per shot: 0.05 s per shot gives about 62.8 radians a second, so the
    // absolute sine peaks once every 0.05 s.
    _shakeSpeed = _2pi / _shotFrequency * 0.5f;
    SetLocal(_currentPosition);
}

void AutomaticRifleAnimator::StopAnimateGun() {
    _currentAnim = &AutomaticRifleAnimator::BackToDefaultPosition;
}

void AutomaticRifleAnimator::SetShootFrequency(float frequency) {
    _shakeSpeed = _2pi / frequency * 0.5f;
}

void AutomaticRifleAnimator::ToDefault() {
    _currentPosition = _defaultPosition;
    SetLocal(_defaultPosition);
    _currentAnim = nullptr;
    _animatingFactor = 0;
    _shakeTime = 0;
}

void AutomaticRifleAnimator::Update() {
    if (_currentAnim) (this->*_currentAnim)();
}

void AutomaticRifleAnimator::AnimatingGun() {
    const float dt = engine::Time::deltaTime();
    if (_animatingFactor != 1) {
        _animatingFactor = std::min(_animatingFactor + dt / _positionChangeDuration, 1.0f);
        _currentPosition = _defaultPosition + (_shootPosition - _defaultPosition) * std::max(_animatingFactor, 0.0f);
    }
    // Capping at _2pi lets the equality test below catch the end of the cycle exactly.
    _shakeTime = std::min(_shakeTime + dt * _shakeSpeed, _2pi);
    SetLocal(_currentPosition - engine::Vector3(0, 0, _shakeAmplitude * std::fabs(std::sin(_shakeTime))));
    if (_shakeTime == _2pi) _shakeTime = 0;
}

void AutomaticRifleAnimator::BackToDefaultPosition() {
    // The step stays selected after the gun is home; this return ends the position writes.
    if (_animatingFactor == 0) return;
    _animatingFactor = std::max(_animatingFactor - engine::Time::deltaTime() / _positionChangeDuration, 0.0f);
    _currentPosition = _defaultPosition + (_shootPosition - _defaultPosition) * _animatingFactor;
    SetLocal(_currentPosition);
}
