#include "weapons/WeaponContainer.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

void WeaponContainer::BuildHolster() {
    _built = true;
    for (Weapon* gun : _weapons) {
        if (!gun) continue;
        // Two guns of one type are a template fault: the first one serves.
        if (!_holster.TryAdd(gun->Type(), gun))
            engine::Debug::LogError(engine::Format("WeaponContainer {0}: a second {1} gun is ignored",
                                                   gameObject()->name(), gun->Type()));
    }
}

Weapon* WeaponContainer::SwitchTo(WeaponType weaponType) {
    if (!_built) BuildHolster();
    // A type it lacks fails before anything changes: the gun in hand stays.
    Weapon* gun = nullptr;
    if (!_holster.TryGetValue(weaponType, gun))
        throw engine::Exception(engine::Format("Weapon not found: {0}", weaponType));
    if (_currentWeapon) DisableCurrentWeapon();
    gun->Init();
    gun->gameObject()->SetActive(true);
    if (WeaponRecharge* recharge = gun->WeaponRecharge()) recharge->ToDefault();
    _currentWeapon = gun;
    return gun;
}

void WeaponContainer::DisableCurrentWeapon() {
    if (!_currentWeapon) return;
    _currentWeapon->DisableWeapon();
    _currentWeapon->gameObject()->SetActive(false);
    _currentWeapon = nullptr;
}

}  // namespace Tolvern::Weapon
