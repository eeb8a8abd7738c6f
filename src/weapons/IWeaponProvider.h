#pragma once
#include "weapons/WeaponType.h"

namespace Tolvern::Weapon {

class Weapon;

// The holster of a character's guns.
class IWeaponProvider {
public:
    virtual ~IWeaponProvider() = default;
    // Activates the holster's gun of that type and returns it.
    virtual Weapon* SwitchTo(WeaponType weaponType) = 0;
    // Puts the current gun back.
    virtual void DisableCurrentWeapon() = 0;
};

}  // namespace Tolvern::Weapon
