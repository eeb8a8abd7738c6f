/*
 * Advances a phase or a 0..1 fraction by the frame time and turns it into a pose, an event value
 * or a label text. The classes share no state: those that move a transform keep their own clock
 * and write to their own object. The turret also draws random targets and begins each turn from
 * the rotation it has at that moment.
 */
#include "ui/motion/Movers.h"

#include <algorithm>
#include <cmath>

#include "core/Tween/TTween.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace Tolvern {

using TavrinTween::TTween;

namespace {
constexpr float kTwoPi = 6.2831855f;
}

void BazookaRotateAnimation::Update() {
    _t = std::min(_t + engine::Time::deltaTime() * _speed, _max);
    transform()->SetLocalEulerAngles({90 + _amplitude * std::sin(_t), 0, 90});
    // With the default _max of a full turn the sine is back near zero here, so starting over shows
    // no jump.
    if (_t >= _max) _t = 0;
}

void PulicShootAnimation::Update() {
    _t = std::min(_t + engine::Time::deltaTime() * _speed, _max);
    // A default run of 0 to 2π holds two kicks, because the absolute value folds the negative
    // half; at speed 30 it takes about 0.21 s.
    transform()->SetLocalPosition(_defaultPosition + engine::Vector3(0, 0, -_amplitude * std::fabs(std::sin(_t))));
    if (_t >= _max) _t = 0;
}

void SniperShootAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    if (!_kicking) {
        _idle = std::min(_idle + dt, 0.5f);
        if (_idle < 0.5f) return;
        _kicking = true;  // the kick starts in the same frame
        _kick = 0;
    }
    _kick = std::min(_kick + dt * 10, 1.0f);
    const float k = std::clamp(TTween::JumpLinear(_kick), 0.0f, 1.0f);
    transform()->SetLocalPosition(_defaultPosition + (_shootPosition - _defaultPosition) * k);
    if (_kick >= 1) {
        _kicking = false;
        _idle = 0;
    }
}

void PingPongScale::Update() {
    _t += engine::Time::deltaTime() * _speed;
    // Subtracting a turn, not zeroing, keeps the overshoot, so the pulse stays smooth.
    if (_t >= kTwoPi) _t -= kTwoPi;
    const float v = _defaultValue + std::sin(_t) * _amplitude;
    OnValueChanged_Float.Invoke(v);
    OnValueChanged_Vector3.Invoke(engine::Vector3(1, 1, 1) * v);
}

void PaternMover::Awake() {
    _end = {-_boundSize, 0, _boundSize};
}

void PaternMover::OnEnable() {
    _t = 0;
    transform()->SetLocalPosition({0, 0, 0});
}

void PaternMover::Update() {
    // _moveTime is a rate: 0.1 per second makes one pass last ten seconds.
    _t = std::min(_t + engine::Time::deltaTime() * _moveTime, 1.0f);
    transform()->SetLocalPosition(_end * _t);
    if (_t >= 1) {
        _t = 0;
        transform()->SetLocalPosition({0, 0, 0});
    }
}

void TurretSimplyRotator::NewLookPoint() {
    _lerp = 0;
    _wait = 0;
    _waitSpeed = engine::Random::Range(0.7f, 1.2f);
    // The bounds of the last draw are given high first, as the scene has them.
    _look = {0, static_cast<float>(engine::Random::Range(-24, 50)), static_cast<float>(engine::Random::Range(7, -20))};
    _start = transform()->localRotation();
    // After the 0.01 factor in Update, 200 gives 2 per second (half a second per turn) and 60
    // gives 0.6 (about 1.7 s).
    _moveSpeed = engine::Random::Range(0, 100) < 30 ? 200.0f : 60.0f;
}

void TurretSimplyRotator::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->SetLocalRotation(
        engine::Quaternion::Lerp(_start, engine::Quaternion::Euler(_look), TTween::OutQuad(std::min(_lerp, 1.0f))));
    // _lerp keeps growing during the wait, which is why the pose above caps it at 1.
    _lerp += dt * _moveSpeed * 0.01f;
    if (_lerp >= 1) {
        _wait += dt * _waitSpeed;
        if (_wait >= 1) NewLookPoint();
    }
}

void SetIntToText::SetInt(int v) {
    if (_text) _text->SetText(std::to_string(v));
}

void SetIntToText::SetUInt(unsigned v) {
    if (_text) _text->SetText(std::to_string(v));
}

void SetIntToText::Update() {
    if (_text) _text->SetText(engine::Format(_format, A, B));
}

float PressableButton::PingPong(float t) {
    // The quarter-turn shift makes t = 0 give 0, t = 0.5 give 1 and t = 1 give 0 again.
    return 0.5f + 0.5f * std::sin(kTwoPi * t - kTwoPi / 4);
}

}  // namespace Tolvern
