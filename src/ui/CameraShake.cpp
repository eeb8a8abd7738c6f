/*
 * Times a camera shake: a duration of exactly 0 is never ended by Update, any other is counted
 * down there.
 */
#include "ui/CameraShake.h"

#include "engine/time/Time.h"

namespace Tolvern {

void CameraShake::ShakeDefault(float duration) {
    _isShaking = true;
    _endless = duration == 0;
    _timeLeft = duration;
}

void CameraShake::Update() {
    if (!_isShaking || _endless) return;
    _timeLeft -= engine::Time::deltaTime();
    if (_timeLeft <= 0) StopShake();
}

}  // namespace Tolvern
