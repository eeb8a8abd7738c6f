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
namespace Common {
class EventRepeater;
}

namespace Tolvern::Weapon {

class ProjectilePool;

// What the two grenade guns share: the aim range and radii, the level-scaled damage range, the
// aim, the grenade pool and the explosive-assist contract.
class GrenadeGunBase : public Weapon, public IExplGunAimAssistable {
public:
    GrenadeGunBase() : _aimNow(&_emptyAim) {}

    // --- template values
    engine::SceneEvent<> _onShoot;
    float _MinDistance = 6;
    float _MaxDistance = 20;
    float _minDamageFactor = 0.5f;
    float _MinRadius = 4;
    float _MaxRadius = 8;
    float _ShootRadius = 7.2f;
    float _ExplosionRadius = 7.2f;
    ProjectilePool* _projectilePool = nullptr;
    ::Tolvern::SoundHolder* _sounds = nullptr;

    IGrenadeGunAim* Aim() const { return _aimNow; }
    void SetAim(IGrenadeGunAim* aim) { _aimNow = aim ? aim : &_emptyAim; }
    float AimOffset() const { return _aimOffset; }
    float MinDamage() const { return _damageRange.min; }
    float MaxDamage() const { return _damageRange.max; }
    bool IsCosmeticShotRunning() const { return _shotAsync; }

    void SetStats(int weaponLevel) override;
    void IncreaseDamageByPercent(int percent) override;
    void OnDrag(engine::Vector2 offset) override { _aimOffset = offset.magnitude(); }
    void AimTo(float offset) { _aimOffset = offset; }
    void AimWithDistance(float distance);

    // IExplGunAimAssistable
    ::Tolvern::Weapon::WeaponRecharge* WeaponRecharge() override { return Weapon::WeaponRecharge(); }
    const ::Tolvern::Weapon::AimProperties& AimProperties() override { return Weapon::AimProperties(); }
    engine::Transform* FireOrigin() override { return Weapon::FireOrigin(); }
    bool IsAutoShoot() override { return Weapon::IsAutoShoot(); }
    void SetIsAutoShoot(bool value) override { Weapon::SetIsAutoShoot(value); }
    IExplGunAim* _aim() override { return _aimNow; }
    float _charge() override { return _chargeValue; }
    void _charge(float value) override { _chargeValue = value; }
    float MinDistance() override { return _MinDistance; }
    float MaxDistance() override { return _MaxDistance; }
    float MinRadius() override { return _MinRadius; }
    float MaxRadius() override { return _MaxRadius; }
    float ShootRadius() override { return _ShootRadius; }
    float ExplosionRadius() override { return _ExplosionRadius; }

protected:
    void PlayShotSound() override;
    void PlayMuzzleFlash() override {}
    engine::Vector3 BarrelPosition();
    // One grenade along `settings` at `damage`; none when the record cannot be flown.
    bool Fire(const ::Tolvern::Weapon::Parabaloid::ParabaloidSettings& settings, float damage);

    EmptyGrenadeGunAim _emptyAim;
    IGrenadeGunAim* _aimNow;
    float _aimOffset = 0;
    float _chargeValue = 0;
    ChargeDamage _damageRange;
    bool _shotAsync = false;
};

// The aim-and-release grenade gun: the drag sets the distance, the player sees the parabola
// and landing circle, the release lobs one grenade when recharged, always at 80 % of the way
// from the minimum to the maximum damage.
class GrenadeGun : public GrenadeGunBase {
public:
    engine::Behaviour* _recoilAnimator = nullptr;
    Common::State AimState;

    const char* MissingPart() const override {
        return !_projectilePool ? "projectile pool" : !_weaponRecharge ? "recharge" : nullptr;
    }
    bool IsShooting() override { return AimState.IsInState(); }
    bool IsAnimatingShoot() override { return _recoilAnimator && _recoilAnimator->enabled(); }
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { AimState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnStopDrag() override { TryShoot(); }
    void StartShotFXAsync() override;
    void TryShoot() override;

protected:
    void Awake() override;
    void Update() override;
    void DeactivateWeapon() override;

private:
    void OnStartAim();
    void OnStopAim();
    engine::Task<> CosmeticShot();
};

// The hold-to-fire grenade gun: while held, its repeater lobs a grenade every period, each
// landing at a random point of a disc of ShootRadius around the aimed point, whatever the
// recharge says. Releasing does not fire.
class AutomaticGrenadeGun : public GrenadeGunBase {
public:
    AutomaticGrenadeGun() {
        _ShootRadius = 5;
        _ExplosionRadius = 3;
    }
    engine::SceneEvent<> _onStartShoot;
    engine::SceneEvent<> _onStopShoot;
    ::Common::EventRepeater* _shotsRepeater = nullptr;
    Common::State ShootState;

    const char* MissingPart() const override {
        return !_projectilePool ? "projectile pool" : !_shotsRepeater ? "shot repeater" : nullptr;
    }
    bool IsShooting() override { return ShootState.IsInState(); }
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { ShootState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnStopDrag() override { StopAim(); }
    void StartShotFXAsync() override;
    void StopShotFXAsync() override { _shotAsync = false; }
    void TryShoot() override;

protected:
    void Awake() override;
    void Update() override;
    void DeactivateWeapon() override;

private:
    void OnStartShootState();
    void OnStopShootState();
    engine::Task<> CosmeticShot();
};

// A bot's side of a grenade gun: the owner events, a bot grenade aim along the bot's facing,
// and (grenade gun only) the shot sound when on screen. Unlinked when the gun goes back to the
// pool, the aim returning to the registry.
class GrenadeGunBotLinker : public WeaponBotLinker {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;
    bool _shotSound = true;  // off on the automatic grenade gun

    void Link() override;
    void Unlink() override;

private:
    void StartShoot();
    GrenadeGunBase* _grenadeGun = nullptr;
    IGrenadeGunAim* _botAim = nullptr;
};

// The player's side: the shared parabola aim; for the grenade gun also the recharge bar, the
// ready vibration and, at each shot, a small shake and the shot sound. The automatic gun's aim
// is drawn extra transparent.
class GrenadeGunPlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    GrenadeGunBase* _gun = nullptr;
    ::Tolvern::SoundHolder* _sounds = nullptr;
    ::Tolvern::Player* Player = nullptr;
    bool _automatic = false;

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
