/*
 * Swaps the gun in hand through the shared pool: the held gun is stopped and returned, then the
 * next is taken, initialised, activated and placed at the hand. Both methods go through
 * _currentWeapon, which is null while nothing is held.
 */
#include "weapons/PoolGunsHolster.h"

#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/PoolGunsHolsterSO.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRecharge.h"

namespace Tolvern::Weapon {

Weapon* PoolGunsHolster::SwitchTo(WeaponType weaponType) {
    // Without a pool nothing changes: the gun in hand stays.
    GunsPoolMono* pool = _guns ? _guns->Pool() : nullptr;
    if (!pool) {
        engine::Debug::LogError(gameObject()->name() + ": the shared gun pool is not made yet");
        return nullptr;
    }
    if (_currentWeapon) DisableCurrentWeapon();
    Weapon* gun = pool->GetOrPistol(weaponType);
    // The old gun is already back in the pool here, so this failure leaves the hand empty.
    if (!gun) return nullptr;
    gun->Init();
    gun->gameObject()->SetActive(true);
    if (WeaponRecharge* recharge = gun->WeaponRecharge()) recharge->ToDefault();
    engine::Transform* t = gun->transform();
    // Parented before posing, since the pivot's pose is in world space; the gun's parent is the
    // holster, not the pivot.
    t->SetParent(transform());
    engine::Transform* pivot = HandPivot ? HandPivot : transform();
    t->SetPositionAndRotation(pivot->position(), pivot->rotation());
    _currentWeapon = gun;
    return gun;
}

void PoolGunsHolster::DisableCurrentWeapon() {
    if (!_currentWeapon) return;
    Weapon* gun = _currentWeapon;
    gun->DisableWeapon();
    if (GunsPoolMono* pool = _guns ? _guns->Pool() : nullptr) pool->Put(gun);
    gun->transform()->SetLocalScale(engine::Vector3::one);
    _currentWeapon = nullptr;
}

}  // namespace Tolvern::Weapon
