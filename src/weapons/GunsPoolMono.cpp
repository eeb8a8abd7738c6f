/*
 * Lends guns out of per-type pools and takes them back, while holding at most one gun as the
 * current one. SwitchTo first returns the held gun through DisableCurrentWeapon, then draws the
 * next through GetOrPistol, readies it and activates it.
 */
#include "weapons/GunsPoolMono.h"

#include "engine/log/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "weapons/GunPoolMono.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

namespace {
// A type value outside the array gives null just like an empty entry, so callers need one check.
GunPoolMono* PoolOf(const std::array<GunPoolMono*, WeaponTypeCount>& pools, WeaponType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < WeaponTypeCount ? pools[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

Weapon* GunsPoolMono::Get(WeaponType type) {
    GunPoolMono* pool = PoolOf(_pools, type);
    return pool ? pool->Get() : nullptr;
}

void GunsPoolMono::Put(Weapon* gun) {
    // The gun's own type picks the pool, so a pistol lent in place of another type goes back among
    // the pistols.
    GunPoolMono* pool = PoolOf(_pools, gun->Type());
    if (!pool) return;
    gun->transform()->SetParent(pool->transform());
    pool->Put(gun);
}

Weapon* GunsPoolMono::GetOrPistol(WeaponType type) {
    if (Weapon* gun = Get(type)) return gun;
    if (type == WeaponType::Pistol) {
        engine::Debug::LogError("The gun pool has no Pistol gun: no gun handed out");
        return nullptr;
    }
    engine::Debug::LogError(engine::Format("The gun pool has no {0} gun: a Pistol is handed out instead", type));
    Weapon* pistol = Get(WeaponType::Pistol);
    if (!pistol) engine::Debug::LogError("The gun pool has no Pistol gun: no gun handed out");
    return pistol;
}

Weapon* GunsPoolMono::SwitchTo(WeaponType weaponType) {
    if (_currentWeapon) DisableCurrentWeapon();
    Weapon* gun = GetOrPistol(weaponType);
    // The old gun is already back in its pool here, so a failed switch leaves no current gun.
    if (!gun) return nullptr;
    gun->Init();
    gun->gameObject()->SetActive(true);
    if (WeaponRecharge* recharge = gun->WeaponRecharge()) recharge->ToDefault();
    _currentWeapon = gun;
    return gun;
}

void GunsPoolMono::DisableCurrentWeapon() {
    if (!_currentWeapon) return;
    _currentWeapon->DisableWeapon();
    Put(_currentWeapon);
    _currentWeapon = nullptr;
}

}  // namespace Tolvern::Weapon
