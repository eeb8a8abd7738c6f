#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Weapon {

class PreviewWeapon;

// The preview guns of one character model; exactly one is shown.
class PreviewWeaponContainer : public engine::Behaviour {
public:
    // --- template values
    std::vector<PreviewWeapon*> _weapons;  // not read
    PreviewWeapon* _pistol = nullptr;
    PreviewWeapon* _machineGun = nullptr;
    PreviewWeapon* _sniperRifle = nullptr;
    PreviewWeapon* _bazooka = nullptr;
    PreviewWeapon* _ShotGun = nullptr;
    PreviewWeapon* _Bloblobber = nullptr;
    PreviewWeapon* _automaticRifle = nullptr;
    PreviewWeapon* _grenadeGun = nullptr;
    PreviewWeapon* _tommyGun = nullptr;
    PreviewWeapon* _automaticSniperRifle = nullptr;
    PreviewWeapon* _automaticGrenadeGun = nullptr;
    PreviewWeapon* _bigBlobber = nullptr;
    // The preview shown; the template sets the first one.
    PreviewWeapon* _currentWeapon = nullptr;

    // Hides the shown preview and shows the one of `type`; kinds without a preview of their
    // own (the roller among them) show the pistol.
    PreviewWeapon* EnableWeapon(::Tolvern::WeaponType type);

private:
    PreviewWeapon* PreviewOf(::Tolvern::WeaponType type) const;
};

}  // namespace Tolvern::Weapon
