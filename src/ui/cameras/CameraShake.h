#pragma once
#include "core/MonoSingleton.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// Shakes the match camera by moving its own object (which rests at its parent's origin)
// towards random offsets, then eases it back. Reached through its single instance.
class CameraShake : public MonoSingleton<CameraShake> {
public:
    bool _xAxis = true, _yAxis = true, _zAxis = true;
    bool _playOnAwake = false;
    float _defaultAmplitude = 0.16f;
    float _defaultFrequency = 0.01f;  // new targets per second
    float _defaultSpeed = 60;
    bool _debug = false;
    float _debugTime = 0;

    // The presets start only when no shake runs: a request during a shake is ignored.
    void ShakeSmall() { Shake(0.15f, 27.2f, 30.2f, 0.1f); }
    void ShakeMedium() { Shake(1, 15, 12, 0.2f); }
    void ShakeHard() { Shake(1, 15, 12, 0.4f); }
    // The defaults for `duration` seconds (0: until stopped); replaces a running shake.
    void ShakeDefault(float duration);
    // Ignored while a shake runs.
    void Shake(float amplitude, float frequency, float speed, float duration);
    // The current values for `duration` (0: until stopped); replaces a running shake.
    void StartShake(float duration);
    void StopShake();
    void SetAxis(engine::Vector3 axis);
    void SetProperties(float amplitude, float frequency, float speed);

    bool IsShaking() const { return _isShaking; }
    bool IsReturning() const { return _isGoToDefault; }
    // The length of the last shake that started, and how many started.
    float LastShakeDuration() const { return _lastDuration; }
    int ShakesStarted() const { return _shakesStarted; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void NewDestination();
    engine::Transform* _camTransform = nullptr;
    float _shakeTime = 0;
    float _currentAmplitude = 0.16f, _currentFrequency = 0.01f, _currentSpeed = 60;
    engine::Vector3 _destinationPoint{0, 0, 0}, _moveOffset{0, 0, 0};
    float _time = 0;
    bool _isShaking = false, _isGoToDefault = false, _loop = false;
    float _lastDuration = 0;
    int _shakesStarted = 0;
};

}  // namespace Tolvern
