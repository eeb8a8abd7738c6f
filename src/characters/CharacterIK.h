#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// Points the gun: pitches the spine by the aim angle and puts both hands on the gun's grips,
// in the animator's IK pass.
class CharacterIK : public engine::Behaviour, public engine::IAnimatorIK {
public:
    // --- template values
    engine::Animator* _animator = nullptr;
    engine::Transform* _spineTransform = nullptr;
    engine::Transform* _leftHandIK = nullptr;
    engine::Transform* _rightHandIK = nullptr;

    // --- state
    float _currntAngle = 0;  // vertical aim angle, degrees
    static constexpr float _zRotationFactor = 0.675f;
    bool _isIKEnable = false;

    // Subscribed to the gun's angle event (which passes the negated torso pitch).
    void SetAngle(float angle) { _currntAngle = angle; }
    void SetHandsIK(engine::Transform* leftHand, engine::Transform* rightHand) {
        _leftHandIK = leftHand;
        _rightHandIK = rightHand;
    }
    void EnableIK() { _isIKEnable = true; }
    void DisableIK() { _isIKEnable = false; }
    bool IsIKEnable() const { return _isIKEnable; }

    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace Tolvern
