#pragma once
// The player's stream-gun sound: it follows what the stream hits (heard only while the stream
// keeps hitting something, fading in and out over about 1/7 s) and rises in pitch as the gun
// swings.
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Weapon {

class PistolSound : public engine::Behaviour {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;  // template value

    void OnStartShoot();
    void OnStopShoot();
    void OnHitSomething() { _lastHitTime = 0; }
    // Every frame while the player's stream gun shoots.
    void OnShoot();

    float CurrentVolume() const { return _currentVolume; }
    // Degrees swung in the last frame / 10: the pitch value before its clamp to 0..1.
    float AngularVelocity() const { return _angularVelocity; }

protected:
    void Awake() override;

private:
    engine::Transform* _transform = nullptr;
    engine::Quaternion _lastRotation = engine::Quaternion::identity;
    float _angularVelocity = 0;
    float _lastHitTime = 0;
    float _defaultVolume = 0;
    float _currentVolume = 0;
};

}  // namespace Tolvern::Weapon
