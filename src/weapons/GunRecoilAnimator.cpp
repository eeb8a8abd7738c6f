/*
 * Plays one recoil kick per shot by turning the torso and sliding the recoil transform.
 * StartShootAnimation resets the progress and takes the current angle as the base, then Update
 * moves both until progress reaches 1 and switches the component off.
 */
#include "weapons/GunRecoilAnimator.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/WeaponRotator.h"

namespace Tolvern::Weapon {

void GunRecoilAnimator::StartShootAnimation() {
    _afterShootDelayTime = 0;
    _shootAngle = _weaponRotator ? _weaponRotator->CurrentAngle() : 0;
}

void GunRecoilAnimator::Update() {
    float t = _afterShootDelayTime;
    // With 0.2 s of animation, a 0.05 s frame adds 0.25. The cap lets the t == 1 test end the
    // kick.
    t = std::min(t + engine::Time::deltaTime() / _animationTime, 1.0f);
    _afterShootDelayTime = t;
    if (_weaponRotator) {
        const float kick = std::clamp(TavrinTween::TTween::JumpSine(_mulFactor * t), 0.0f, 1.0f);
        _weaponRotator->SetTorsoAngle(engine::Mathf::Lerp(_shootAngle, _shootAngle + _offset, kick));
    }
    if (_recoilTransform) {
        const float e = std::clamp(TavrinTween::TTween::JumpSine(t * _JumpSineMulFactor), 0.0f, 1.0f);
        _recoilTransform->SetLocalPosition(engine::Vector3::Lerp(_defaultPosition, _shootPosition, e));
    }
    if (t == 1) SetEnabled(false);
}

void GunRecoilAnimator::OnDisable() {
    if (_resetRotationOnDisable && _weaponRotator) _weaponRotator->SetTorsoAngle(0);
}

}  // namespace Tolvern::Weapon
