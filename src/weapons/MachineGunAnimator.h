#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

// The machine gun's body and barrel: while firing the body moves to its shoot position and
// bumps back and forth, and the rotor spins up; after firing both settle back.
class MachineGunAnimator : public engine::Behaviour {
public:
    // --- template values
    engine::Vector3 _defaultPosition;
    engine::Vector3 _shootPosition;
    float _amplitude = 0.2f;
    float _speed = 30;
    float _rotorSpeed = 30;  // degrees per second at full spin
    engine::Transform* _gunTransform = nullptr;
    engine::Transform* _rotorTransform = nullptr;

    // Reached through the gun's scene-bound events.
    void OnStartShoot();
    void OnStopShoot();

    float RotorAngle() const { return _rotorAngle; }
    float RotorSpeedFactor() const { return _rotorSpeedFactor; }
    bool IsOnShootPosition() const { return _isOnShootPosition; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    float _animationTime = 0;
    float _rotorAngle = 0;
    float _rotorSpeedFactor = 0;
    float _2pi = 6.2831855f;
    engine::Vector3 _currentPos;
    bool _isMoveToShootPosition = false;
    bool _isMoveToDefaultPosition = false;
    bool _isOnShootPosition = false;
    float _moveToPosAmount = 0;
};
