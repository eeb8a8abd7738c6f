/*
 * Sets the volume and pitch of the stream sound from hits and gun swing, with OnStartShoot
 * resetting the state that OnShoot then advances each frame.
 */
#include "weapons/PistolSound.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/SoundHolder.h"

namespace Tolvern::Weapon {

void PistolSound::Awake() {
    _transform = transform();
}

void PistolSound::OnStartShoot() {
    _angularVelocity = 0;
    _lastHitTime = 0;
    _defaultVolume = _sounds ? _sounds->PlayPlayerPistolSound() : 0;
    _currentVolume = 1;
    _lastRotation = engine::Quaternion::identity;
}

void PistolSound::OnStopShoot() {
    if (_sounds) _sounds->StopPlayerShootingSound();
}

void PistolSound::OnShoot() {
    const float dt = engine::Time::deltaTime();
    const engine::Quaternion now = _transform ? _transform->rotation() : engine::Quaternion::identity;
    // The angle is per frame, not per second: a swing of 10 degrees in one frame already reaches
    // the top pitch value of 1.
    _angularVelocity = engine::Quaternion::Angle(_lastRotation, now) / 10;
    _lastRotation = now;
    if (_sounds) _sounds->SetPlayerShootPitch(std::clamp(_angularVelocity, 0.0f, 1.0f));
    _lastHitTime = std::min(_lastHitTime + dt, 0.15f);
    const float before = _currentVolume;
    // Hits reset the timer, so the fade-out begins 0.15 s after the last one. At 7 per second, a
    // 0.02 s frame changes the volume by 0.14.
    if (_lastHitTime < 0.15f) {
        if (_currentVolume != 1) _currentVolume = std::min(_currentVolume + dt * 7, 1.0f);
    } else {
        if (_currentVolume != 0) _currentVolume = std::max(_currentVolume - dt * 7, 0.0f);
    }
    if (_currentVolume != before && _sounds) _sounds->SetPlayerShootVolume(_currentVolume * _defaultVolume);
}

}  // namespace Tolvern::Weapon
