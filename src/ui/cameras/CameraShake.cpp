/*
 * Moves the object's local position towards random targets while a shake runs, then eases it back
 * to zero. Shake and ShakeDefault load the current values and hand over to StartShake, which picks
 * the first target; LateUpdate does the moving, picks later targets and counts the time down. Two
 * flags choose its branch: shaking or returning.
 */
#include "ui/cameras/CameraShake.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void CameraShake::Awake() {
    MonoSingleton<CameraShake>::Awake();
    _camTransform = transform();
}

void CameraShake::ShakeDefault(float duration) {
    _currentAmplitude = _defaultAmplitude;
    _currentFrequency = _defaultFrequency;
    _currentSpeed = _defaultSpeed;
    StartShake(duration);
}

void CameraShake::Shake(float amplitude, float frequency, float speed, float duration) {
    if (_isShaking) return;
    _currentAmplitude = amplitude;
    _currentFrequency = frequency;
    _currentSpeed = speed;
    StartShake(duration);
}

void CameraShake::StartShake(float duration) {
    // A zero time would end the countdown on the first frame, so zero marks a loop that skips it.
    _loop = duration == 0;
    _shakeTime = duration;
    _isShaking = true;
    _isGoToDefault = false;
    _lastDuration = duration;
    ++_shakesStarted;
    NewDestination();
}

void CameraShake::StopShake() {
    _isShaking = false;
    _isGoToDefault = true;
}

void CameraShake::SetAxis(engine::Vector3 axis) {
    _xAxis = axis.x != 0;
    _yAxis = axis.y != 0;
    _zAxis = axis.z != 0;
}

void CameraShake::SetProperties(float amplitude, float frequency, float speed) {
    // ShakeDefault copies these when it starts, so a running shake keeps its own values.
    _defaultAmplitude = amplitude;
    _defaultFrequency = frequency;
    _defaultSpeed = speed;
}

void CameraShake::NewDestination() {
    auto offset = [&](bool on) { return on ? engine::Random::Range(-_currentAmplitude, _currentAmplitude) : 0.0f; };
    _moveOffset = {offset(_xAxis), offset(_yAxis), offset(_zAxis)};
    _destinationPoint = _moveOffset;
    _time = 0;
}

void CameraShake::LateUpdate() {
    if (_debug) {
        _debug = false;
        ShakeDefault(_debugTime);
    }
    const float dt = engine::Time::deltaTime();
    if (!_camTransform) return;
    if (_isShaking) {
        _time += dt;
        const engine::Vector3 p = _camTransform->localPosition();
        // The clamp stops a long frame from overshooting: at 60 frames a second, speed 30.2 covers
        // about half the remaining way and speed 60 all of it.
        _camTransform->SetLocalPosition(p + (_destinationPoint - p) * std::clamp(dt * _currentSpeed, 0.0f, 1.0f));
        if (_time > 1 / _currentFrequency) NewDestination();
        if (!_loop) {
            _shakeTime = std::max(_shakeTime - dt, 0.0f);
            if (_shakeTime <= 0) StopShake();
        }
    } else if (_isGoToDefault) {
        const engine::Vector3 p = _camTransform->localPosition();
        engine::Vector3 next = p + (engine::Vector3{0, 0, 0} - p) * std::clamp(dt * 15, 0.0f, 1.0f);
        // Easing alone would only approach zero, so the last bit is snapped: at 60 frames a second
        // a quarter goes each frame, and 0.16 drops below 0.01 on the tenth.
        if (next.magnitude() < 0.01f) {
            next = {0, 0, 0};
            _isGoToDefault = false;
        }
        _camTransform->SetLocalPosition(next);
    }
}

}  // namespace Tolvern
