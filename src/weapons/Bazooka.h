#pragma once
#include "core/Async/State.h"
#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "weapons/EmptyAims.h"
#include "weapons/Explosion.h"
#include "weapons/IGunLinkers.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponOwner.h"

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Weapon {

class ProjectilePool;

// The aim-and-release rocket gun. A drag aims (its length sets the distance between MinDistance
// and MaxDistance; the player sees the landing circle); the release fires one rocket at the
// aimed point when the gun has recharged. A rocket deals 80 % of the way from the minimum to the
// maximum damage once one aim frame ran recharged, the minimum when released at once.
class Bazooka : public Weapon, public IExplGunAimAssistable {
public:
    Bazooka() : _aimNow(&_emptyAim) {}

    // --- template values
    engine::SceneEvent<> _onShoot;
    float _MinDistance = 6;
    float _MaxDistance = 25;
    float _minDamageFactor = 0.5f;
    float _MinRadius = 4;
    float _MaxRadius = 9.53f;
    float _ShootRadius = 8.4f;
    float _ExplosionRadius = 8.4f;
    engine::Behaviour* _recoilAnimator = nullptr;
    ProjectilePool* _projectilePool = nullptr;
    ::Tolvern::SoundHolder* _sounds = nullptr;

    // --- state
    Common::State AimState;

    IBazookaAim* Aim() const { return _aimNow; }
    // The aim display; null gives the gun its own empty aim back.
    void SetAim(IBazookaAim* aim) { _aimNow = aim ? aim : &_emptyAim; }
    float AimOffset() const { return _aimOffset; }
    float MinDamage() const { return _damageRange.min; }
    float MaxDamage() const { return _damageRange.max; }
    bool IsCosmeticShotRunning() const { return _shotAsync; }

    // Weapon
    const char* MissingPart() const override {
        return !_projectilePool ? "projectile pool" : !_weaponRecharge ? "recharge" : nullptr;
    }
    bool IsShooting() override { return AimState.IsInState(); }
    bool IsAnimatingShoot() override { return _recoilAnimator && _recoilAnimator->enabled(); }
    void SetOwner(::Tolvern::Team team) override;
    void SetStats(int weaponLevel) override;
    // The base's bonus line and damage, and the same share of the level damage on the maximum
    // (and, times the minimum factor, on the minimum).
    void IncreaseDamageByPercent(int percent) override;
    void StartAim() override;
    void StopAim() override { AimState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2 offset) override { _aimOffset = offset.magnitude(); }
    void OnStopDrag() override { TryShoot(); }
    void StartShotFXAsync() override;

    void AimTo(float offset) { _aimOffset = offset; }
    // The offset of a distance clamped into the gun's range (the bots' way).
    void AimWithDistance(float distance);

    // IExplGunAimAssistable
    ::Tolvern::Weapon::WeaponRecharge* WeaponRecharge() override { return Weapon::WeaponRecharge(); }
    const ::Tolvern::Weapon::AimProperties& AimProperties() override { return Weapon::AimProperties(); }
    engine::Transform* FireOrigin() override { return Weapon::FireOrigin(); }
    bool IsAutoShoot() override { return Weapon::IsAutoShoot(); }
    void SetIsAutoShoot(bool value) override { Weapon::SetIsAutoShoot(value); }
    IExplGunAim* _aim() override { return _aimNow; }
    // Fires one rocket when aiming (or auto-shooting) and recharged; ends the aim either way.
    void TryShoot() override;
    float _charge() override { return _chargeValue; }
    void _charge(float value) override { _chargeValue = value; }
    float MinDistance() override { return _MinDistance; }
    float MaxDistance() override { return _MaxDistance; }
    float MinRadius() override { return _MinRadius; }
    float MaxRadius() override { return _MaxRadius; }
    float ShootRadius() override { return _ShootRadius; }
    float ExplosionRadius() override { return _ExplosionRadius; }

protected:
    void Awake() override;
    void Update() override;
    void DeactivateWeapon() override;
    void PlayShotSound() override;

private:
    void OnStartAim();
    void OnStopAim();
    engine::Task<> CosmeticShot();

    EmptyBazookaAim _emptyAim;
    IBazookaAim* _aimNow;
    float _aimOffset = 0;
    float _chargeValue = 0;
    ChargeDamage _damageRange;
    bool _shotAsync = false;
};

// A bot's side of the bazooka: the owner events, a bot aim from the registry along the bot's
// facing, and the shot sound when on screen. When the gun goes back to the pool it unlinks:
// the subscription goes and the aim returns to the registry, so a gun taken by many bots in
// turn keeps one subscription and one aim.
class BazookaBotLinker : public WeaponBotLinker {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;

    void Link() override;
    void Unlink() override;

private:
    void StartShoot();
    Bazooka* _bazooka = nullptr;
    IBazookaAim* _botAim = nullptr;
};

// The player's side: the shared landing circle, the recharge bar on the info bar, the ready
// sound and vibration, and at each shot the camera shake and shot sound. When the gun is put
// away it gives the gun its empty aim back and switches itself off.
class BazookaPlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    Bazooka* _gun = nullptr;
    ::Tolvern::SoundHolder* _sounds = nullptr;
    ::Tolvern::Player* Player = nullptr;

    void SetPlayer(::Tolvern::Player* player) override { Player = player; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShoot();
    void OnRecharged();
    void ChargeChanged(float amount);
    void GunPutAway();
    ::Tolvern::Weapon::WeaponRecharge* _recharge = nullptr;
};

}  // namespace Tolvern::Weapon
