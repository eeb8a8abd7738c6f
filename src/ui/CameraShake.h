#pragma once
#include "core/MonoSingleton.h"

namespace Tolvern {

// Shakes the match camera. Reached through its single instance.
class CameraShake : public MonoSingleton<CameraShake> {
public:
    float _defaultSpeed = 1;
    float _defaultAmplitude = 1;

    // Duration 0 shakes until stopped.
    void ShakeDefault(float duration);
    void StopShake() { _isShaking = false; }
    bool IsShaking() const { return _isShaking; }

protected:
    void Update() override;

private:
    bool _isShaking = false;
    float _timeLeft = 0;
    bool _endless = false;
};

}  // namespace Tolvern
