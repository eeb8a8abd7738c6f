#pragma once
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

// Pitches the gun, and through the holder's arm rig the torso, up and down.
class WeaponRotator : public engine::Behaviour {
public:
    engine::Transform* _rotateTransform = nullptr;  // template
    // Raised with the negated angle every time the angle is set.
    engine::Event<float> OnAngleSet;

    // Degrees; positive tilts the gun up.
    void SetTorsoAngle(float angle);
    // Closes 20 x frame time of the remaining gap (all of it from a frame time of 0.05 on).
    void LerpToRotation(float angle);
    void SetTorsoAngle90() { SetTorsoAngle(90); }
    float CurrentAngle() const { return _currentAngle; }
    // Drops every listener of OnAngleSet.
    void DisableWeapon() { OnAngleSet.Clear(); }

private:
    float _currentAngle = 0;
};

}  // namespace Tolvern::Weapon
