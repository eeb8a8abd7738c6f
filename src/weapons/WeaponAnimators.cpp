/*
 * Moves gun models in small procedural kicks and tints a particle effect for a team. Each kick
 * advances a clock by frame time and writes an offset from the default position, so errors never
 * add up. Two kicks start on a call and end themselves; the pistol's loops while its component is
 * enabled.
 */
#include "weapons/WeaponAnimators.h"

#include <algorithm>
#include <cmath>

#include "core/Colors/ColorHolder.h"
#include "core/Tween/TTween.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "paint/Shaders/TLShader.h"

namespace Tolvern {

void BloblobberAnimator::StartAnimateGun() {
    _isAnimatingGun = true;
    _time = 0;
    if (_animateTransform) _animateTransform->SetLocalPosition(_defaultPosition);
}

void BloblobberAnimator::ToDefault() {
    _isAnimatingGun = false;
    if (_animateTransform) _animateTransform->SetLocalPosition(_defaultPosition);
}

void BloblobberAnimator::Update() {
    if (!_isAnimatingGun) return;
    // A zero or negative duration jumps straight to the end instead of being divided by.
    _time = _positionChangeDuration > 0
                ? std::min(_time + engine::Time::deltaTime() / _positionChangeDuration, 1.0f)
                : 1.0f;
    const float bump = TavrinTween::TTween::JumpSine(_time);
    // The position stays between its two end points, while the event gets the unclamped bump.
    const float e = std::clamp(bump, 0.0f, 1.0f);
    if (_animateTransform) _animateTransform->SetLocalPosition(_defaultPosition + (_shootPosition - _defaultPosition) * e);
    OnAngleSet.Raise(_shootRotation * bump);
    if (_time == 1) ToDefault();
}

void PistolAnimator::OnDisable() {
    if (_pistolTransform) _pistolTransform->SetLocalPosition(_defaultPosition);
}

void PistolAnimator::Update() {
    _animationTime = std::min(_animationTime + engine::Time::deltaTime() * _speed, _2pi);
    if (_pistolTransform)
        _pistolTransform->SetLocalPosition(_defaultPosition - engine::Vector3(0, 0, _amplitude * std::abs(std::sin(_animationTime))));
    // std::min stored _2pi itself, so the exact compare holds; the sine is about 0 at both ends,
    // so wrapping shows no jump.
    if (_animationTime == _2pi) _animationTime = 0;
}

void SniperRiffleAnimator::Update() {
    if (!_isShoot) return;
    // At 10 a second, three frames of 1/60 s bring the clock to 0.5, where the kick peaks.
    _shootTime = std::min(_shootTime + engine::Time::deltaTime() * 10, 1.0f);
    const float e = std::clamp(TavrinTween::TTween::JumpLinear(_shootTime), 0.0f, 1.0f);
    if (_rifleTransform) _rifleTransform->SetLocalPosition(_defaultPosition + (_shootPosition - _defaultPosition) * e);
    if (_shootTime == 1) _isShoot = false;
}

void ParticlesColorChanger::SetTeam(Team team) {
    if (!_particleRenderer) return;
    if (auto material = _particleRenderer->material()) TLShader::Set(*material, ColorHolder::RandomizedTeam(team).PourSplash);
}

}  // namespace Tolvern
