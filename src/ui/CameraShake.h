#pragma once
#include "core/MonoSingleton.h"

namespace Tolvern {

// Shakes the match camera. Reached through its single instance.
class CameraShake : public MonoSingleton<CameraShake> {
public:
    float _defaultSpeed = 1;
    float _defaultAmplitude = 1;

    // Preset lengths in seconds; hard is a scene value.
    float _smallDuration = 0.1f;
    float _mediumDuration = 0.2f;
    float _hardDuration = 0.4f;

    // Duration 0 shakes until stopped.
    void ShakeDefault(float duration);
    // The presets start only when no shake runs: a request during a shake is ignored.
    void ShakeSmall() { TryShake(_smallDuration); }
    void ShakeMedium() { TryShake(_mediumDuration); }
    void ShakeHard() { TryShake(_hardDuration); }
    // The length of the last preset shake that started, and how many started.
    float LastShakeDuration() const { return _lastDuration; }
    int ShakesStarted() const { return _shakesStarted; }
    void StopShake() { _isShaking = false; }
    bool IsShaking() const { return _isShaking; }

protected:
    void Update() override;

private:
    void TryShake(float duration) {
        if (_isShaking) return;
        ShakeDefault(duration);
        _lastDuration = duration;
        ++_shakesStarted;
    }
    float _lastDuration = 0;
    int _shakesStarted = 0;
    bool _isShaking = false;
    float _timeLeft = 0;
    bool _endless = false;
};

}  // namespace Tolvern
