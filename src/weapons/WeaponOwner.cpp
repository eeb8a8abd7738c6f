/*
 * Passes a gun's events on to scene-bound events, adding the position where each happened. Link
 * subscribes to the gun and Unlink removes the same pairs; Unlink is itself subscribed to the
 * gun's disable event. A spawned projectile gets its own hit and death subscriptions, which last
 * until it dies, so shots in flight are still reported after the gun is unlinked.
 */
#include "weapons/WeaponOwner.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"

namespace Tolvern::Weapon {

void WeaponOwner::Link() {
    if (!_gun) {
        engine::Debug::LogError(gameObject()->name() + ": WeaponOwner without a gun, nothing linked");
        return;
    }
    _gun->OnStartShoot.Add(this, &WeaponOwner::GunStartShoot);
    _gun->OnStopShoot.Add(this, &WeaponOwner::GunStopShoot);
    _gun->OnSpawnProjectile.Add(this, &WeaponOwner::GunSpawnProjectile);
    _gun->OnDisableWeapon.Add(this, &WeaponOwner::Unlink);
}

void WeaponOwner::Unlink() {
    if (!_gun) return;
    _gun->OnStartShoot.Remove(this, &WeaponOwner::GunStartShoot);
    _gun->OnStopShoot.Remove(this, &WeaponOwner::GunStopShoot);
    _gun->OnSpawnProjectile.Remove(this, &WeaponOwner::GunSpawnProjectile);
    _gun->OnDisableWeapon.Remove(this, &WeaponOwner::Unlink);
    // The stop handler has just been removed, so the gun's own stop would no longer arrive here;
    // the scene event is raised directly. An idle gun needs no such stop.
    if (!_gun->IsShooting()) return;
    _onStopShoot.Invoke(_gun->transform()->position());
    engine::Debug::Log("Unlink.StopShoot: " + transform()->ToString());
}

void WeaponOwner::GunStartShoot() {
    _onStartShoot.Invoke(_gun->transform()->position());
}

void WeaponOwner::GunStopShoot() {
    _onStopShoot.Invoke(_gun->transform()->position());
}

void WeaponOwner::GunSpawnProjectile(Projectile* projectile) {
    projectile->OnHit.Add(this, &WeaponOwner::ProjectileHit);
    projectile->OnDied.Add(this, &WeaponOwner::ProjectileUnlink);
    _onProjectileSpawn.Invoke(projectile);
}

void WeaponOwner::ProjectileHit(Projectile* projectile, engine::GameObject*) {
    _onProjectileHit.Invoke(projectile->Position());
}

void WeaponOwner::ProjectileUnlink(Projectile* projectile) {
    projectile->OnHit.Remove(this, &WeaponOwner::ProjectileHit);
    projectile->OnDied.Remove(this, &WeaponOwner::ProjectileUnlink);
    _onProjectileDied.Invoke(projectile->Position());
}

}  // namespace Tolvern::Weapon
