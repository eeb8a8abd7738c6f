#pragma once
#include "core/Async/State.h"
#include "engine/events/Event.h"
#include "weapons/EmptyAims.h"
#include "weapons/HitScanGun.h"
#include "weapons/IGunLinkers.h"
#include "weapons/WeaponOwner.h"

namespace Common {
class EventRepeater;
}

namespace Tolvern::Weapon {

class WeaponRecharge;

// The salvo rifle: it aims like the sniper rifle and, on a recharged release, its repeater
// fires _bulletsPerShoot hit-scan shots one after another, fanned evenly from -range to
// +range degrees about the vertical from one start point. The salvo costs one recharge. Every
// shot deals the level damage (a power token's bonus included) at the fixed beam radius.
class TripleSniperRifle : public HitScanGun {
public:
    // --- template values
    ::Common::EventRepeater* _shotsRepeater = nullptr;
    float _radius = 0.5f;
    float _aimPositionRange = 0;
    float _aimDirectionRange = 0;  // degrees
    int _bulletsPerShoot = 3;      // at least 2

    // --- state
    Common::State AimState;
    // After every shot, with its index in the salvo (0 first).
    engine::Event<int> OnShootOnce;

    TripleSniperRifle() : _aim(&_emptyAim) {}

    IAutomaticSniperRifleAim* Aim() const { return _aim; }
    void SetAim(IAutomaticSniperRifleAim* aim) { _aim = aim ? aim : &_emptyAim; }
    bool HasAim() const { return _aim != &_emptyAim; }
    float Radius() const { return _radius; }
    int ShootIndex() const { return _shootIndex; }
    bool SalvoRunning() const;

    // Weapon
    const char* MissingPart() const override {
        return !_shotsRepeater ? "shot repeater" : HitScanGun::MissingPart();
    }
    // A salvo holds the holder's turning.
    bool IsAnimatingShoot() override { return SalvoRunning() || RecoilPlaying(); }
    void Init() override;
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { AimState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2 offset) override { Aim(offset); }
    void OnStopDrag() override { TryShoot(); }

    // The offset is not used.
    void Aim(engine::Vector2 offset);
    // Starts a salvo when recharged; the beam is hidden in every case.
    void TryShoot();

protected:
    void Update() override;
    void DeactivateWeapon() override;
    bool CosmeticShotRunning() override { return RecoilPlaying(); }

private:
    void OnStartAim();
    void OnStopAim();
    void Shoot();
    void StopSalvo();

    EmptyAutomaticSniperRifleAim _emptyAim;
    IAutomaticSniperRifleAim* _aim;
    int _shootIndex = 0;
};

// A bot's side: the owner events, a bot spread beam from the registry's pool, given back
// when the gun goes back to the pool, and the rising shot sounds of a salvo on screen.
class TripleSniperRifleBotLinker : public WeaponBotLinker {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;

    void Link() override;
    void Unlink() override;

private:
    void Shoot(int index);
    TripleSniperRifle* _rifle = nullptr;
    IAutomaticSniperRifleAim* _botAim = nullptr;
};

// The player's side, while enabled: the player's spread beam drawn extra transparent, the
// recharge bar, a small shake and a shot sound of rising pitch at every shot of a salvo, the
// ready sound and a short vibration when recharged.
class TripleSniperRiflePlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    TripleSniperRifle* _gun = nullptr;
    ::Tolvern::SoundHolder* _sounds = nullptr;
    ::Tolvern::Player* Player = nullptr;

    void SetPlayer(::Tolvern::Player* player) override { Player = player; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShoot();
    void Shoot(int index);
    void OnRecharged();
    void ChargeChanged(float amount);
    void GunPutAway();
    ::Tolvern::Weapon::WeaponRecharge* _recharge = nullptr;
};

}  // namespace Tolvern::Weapon
