/*
 * Switches the visible preview by hiding the remembered one, looking up the next by weapon kind
 * and showing it. Only the remembered preview is ever hidden, so _currentWeapon has to match what
 * is visible before the first call.
 */
#include "weapons/PreviewWeaponContainer.h"

#include "engine/scene/GameObject.h"
#include "weapons/PreviewWeapon.h"

namespace Tolvern::Weapon {

PreviewWeapon* PreviewWeaponContainer::EnableWeapon(::Tolvern::WeaponType type) {
    // Hiding comes before showing because both may be the same object: going from pistol to pistol
    // turns it off, then on, while the reverse order would leave it hidden.
    if (_currentWeapon != nullptr) _currentWeapon->gameObject()->SetActive(false);
    PreviewWeapon* next = PreviewOf(type);
    if (next != nullptr) next->gameObject()->SetActive(true);
    // An unset slot stores null here, so nothing is shown and the next call has nothing to hide.
    _currentWeapon = next;
    return next;
}

PreviewWeapon* PreviewWeaponContainer::PreviewOf(::Tolvern::WeaponType type) const {
    using ::Tolvern::WeaponType;
    switch (type) {
        case WeaponType::MachineGun:
            return _machineGun;
        case WeaponType::SniperRifle:
            return _sniperRifle;
        case WeaponType::Bazooka:
            return _bazooka;
        case WeaponType::Bloblobber:
            return _Bloblobber;
        case WeaponType::GrenadeGun:
            return _grenadeGun;
        case WeaponType::AutomaticRifle:
            return _automaticRifle;
        case WeaponType::ShotGun:
            return _ShotGun;
        case WeaponType::TommyGun:
            return _tommyGun;
        case WeaponType::AutomaticGrenadeGun:
            return _automaticGrenadeGun;
        case WeaponType::BigBlobber:
            return _bigBlobber;
        case WeaponType::AutomaticSniperRifle:
            return _automaticSniperRifle;
        default:
            return _pistol;
    }
}

}  // namespace Tolvern::Weapon
