#pragma once
// The shared gun pool: one GunPoolMono per weapon type, indexed by the type's value (an empty
// entry: no gun of that type). It is also a holster of its own.
#include <array>

#include "engine/scene/Behaviour.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Weapon {

class GunPoolMono;

class GunsPoolMono : public engine::Behaviour, public IWeaponProvider {
public:
    std::array<GunPoolMono*, WeaponTypeCount> _pools{};  // template
    Weapon* _currentWeapon = nullptr;

    // A gun of that type from its pool (made when the pool is empty), still inactive; none
    // when the type has no pool.
    Weapon* Get(WeaponType type);
    // Back under its type's pool, deactivated; nothing when the type has no pool.
    void Put(Weapon* gun);
    // Get, but a type without a pool is a content fault: it is logged with the type's name and
    // a pistol is handed out instead, so no character is left without a gun. None only when
    // the pistol has no pool either (logged too).
    Weapon* GetOrPistol(WeaponType type);

    Weapon* SwitchTo(WeaponType weaponType) override;
    void DisableCurrentWeapon() override;
};

}  // namespace Tolvern::Weapon
