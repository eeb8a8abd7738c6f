#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

class WeaponRotator;

// The kick of a release-fire gun. Its enabled flag is the gun's shot-animation flag: guns report
// IsAnimatingShoot while it is enabled, and it disables itself when the kick is over.
class GunRecoilAnimator : public engine::Behaviour {
public:
    // --- template values
    WeaponRotator* _weaponRotator = nullptr;
    engine::Transform* _recoilTransform = nullptr;
    engine::Vector3 _shootPosition;
    engine::Vector3 _defaultPosition;
    float _animationTime = 0.2f;
    float _mulFactor = 1.5f;
    float _JumpSineMulFactor = 1.5f;
    float _offset = 20;  // degrees of kick
    bool _resetRotationOnDisable = true;

    // Restarts the kick from the current torso angle; reached through scene-bound events.
    void StartShootAnimation();
    float Progress() const { return _afterShootDelayTime; }

protected:
    void OnEnable() override { StartShootAnimation(); }
    void OnDisable() override;
    void Update() override;

private:
    float _afterShootDelayTime = 0;
    float _shootAngle = 0;
};

}  // namespace Tolvern::Weapon
