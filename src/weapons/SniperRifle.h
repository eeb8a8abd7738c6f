#pragma once
#include "core/Async/State.h"
#include "weapons/EmptyAims.h"
#include "weapons/Explosion.h"
#include "weapons/HitScanGun.h"
#include "weapons/IGunLinkers.h"
#include "weapons/WeaponOwner.h"

namespace Tolvern::Weapon {

class WeaponRecharge;

// The aim-and-release hit-scan rifle: a drag shows the beam, the release fires one sweep of
// the bullet along it when the gun has recharged. A drag made while recharged charges the shot
// to 0.8 of the way from the minimum to the maximum radius and damage; a release without one
// fires at the minimum. The damage range is the level damage and its _minDamageFactor share,
// and a power token's bonus raises both.
class SniperRifle : public HitScanGun {
public:
    static constexpr float kDragCharge = 0.8f;

    // --- template values
    float _minDamageFactor = 0.5f;
    float _minRadius = 0.3f;
    float _maxRadius = 0.8f;

    // --- state
    Common::State AimState;

    SniperRifle() : _aim(&_emptyAim) {}

    ISniperRifleAim* Aim() const { return _aim; }
    // The beam; null gives the gun its own empty aim back.
    void SetAim(ISniperRifleAim* aim) { _aim = aim ? aim : &_emptyAim; }
    bool HasAim() const { return _aim != &_emptyAim; }
    float Charge() const { return _charge; }
    void Charge(float value) { _charge = value; }
    float CurrentRadius() const { return _currentRadius; }
    void CurrentRadius(float value) { _currentRadius = value; }
    float MinRadius() const { return _minRadius; }
    float MaxRadius() const { return _maxRadius; }
    float MinDamage() const { return _damageRange.min; }
    float MaxDamage() const { return _damageRange.max; }
    // The damage of a shot at the current charge.
    float ShotDamage() const { return _damageRange.At(_charge); }

    // Weapon
    bool IsAnimatingShoot() override { return RecoilPlaying(); }
    void Init() override;
    void SetOwner(::Tolvern::Team team) override;
    void SetStats(int weaponLevel) override;
    void IncreaseDamageByPercent(int percent) override;
    void StartAim() override;
    void StopAim() override { AimState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2 offset) override { Aim(offset); }
    void OnStopDrag() override { TryShoot(); }

    // The offset is not used: the beam follows the barrel.
    void Aim(engine::Vector2 offset);
    // One sweep when recharged; in every case the beam is hidden and the shooting flag cleared.
    void TryShoot();

protected:
    void Update() override;
    void DeactivateWeapon() override;

private:
    void OnStartAim();
    void OnStopAim();

    EmptySniperRifleAim _emptyAim;
    ISniperRifleAim* _aim;
    float _currentRadius = 0;
    float _charge = 0;
    ChargeDamage _damageRange;
};

// A bot's side: the owner events, a bot beam from the registry's pool, given back when the
// gun goes back to the pool, and the shot sound of a bot's shot on screen.
class SniperRifleBotLinker : public WeaponBotLinker {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;

    void Link() override;
    void Unlink() override;

private:
    void StartShoot();
    SniperRifle* _rifle = nullptr;
    ISniperRifleAim* _botAim = nullptr;
};

// The player's side, while enabled: the player's beam, the recharge bar over the player, a
// small shake and the shot sound at each shot, the ready sound and a short vibration when
// recharged. Put away, it gives the gun its
// empty aim back and switches itself off.
class SniperRiflePlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    SniperRifle* _gun = nullptr;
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
