#include "characters/CharacterIK.h"

#include "engine/scene/Transform.h"

namespace Tolvern {

void CharacterIK::OnAnimatorIK(int) {
    if (!_isIKEnable) return;
    if (_spineTransform) {
        // Read back from the bone: the animator restores the rest pose before this pass, so
        // the angle is added to the rest angles once per frame.
        engine::Vector3 e = _spineTransform->localEulerAngles();
        _spineTransform->SetLocalRotation(
            engine::Quaternion::Euler(e.x + _currntAngle, e.y, e.z + _currntAngle * _zRotationFactor));
    }
    if (!_animator) return;
    using engine::AvatarIKGoal;
    _animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    _animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
    _animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    _animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
    if (_leftHandIK) {
        _animator->SetIKPosition(AvatarIKGoal::LeftHand, _leftHandIK->position());
        _animator->SetIKRotation(AvatarIKGoal::LeftHand, _leftHandIK->rotation());
    }
    if (_rightHandIK) {
        _animator->SetIKPosition(AvatarIKGoal::RightHand, _rightHandIK->position());
        _animator->SetIKRotation(AvatarIKGoal::RightHand, _rightHandIK->rotation());
    }
}

}  // namespace Tolvern
