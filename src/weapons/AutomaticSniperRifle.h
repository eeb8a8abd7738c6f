#pragma once
#include "core/Async/State.h"
#include "weapons/EmptyAims.h"
#include "weapons/HitScanGun.h"
#include "weapons/IGunLinkers.h"
#include "weapons/WeaponOwner.h"

namespace Common {
class EventRepeater;
}

namespace Tolvern::Weapon {

// The hold-to-fire hit-scan rifle: while held, its repeater fires one sweep per period, each
// along a freshly drawn line (the start slid and the direction turned within the aim ranges),
// whatever the recharge says (the recharge only counts the shots). Every shot deals the level
// damage (a power token's bonus included) at the fixed beam radius.
class AutomaticSniperRifle : public HitScanGun {
public:
    // --- template values
    ::Common::EventRepeater* _shotsRepeater = nullptr;
    float _radius = 0.4f;
    float _aimPositionRange = 0;
    float _aimDirectionRange = 0;  // degrees

    // --- state
    Common::State ShootState;

    AutomaticSniperRifle() : _aim(&_emptyAim) {}

    IAutomaticSniperRifleAim* Aim() const { return _aim; }
    void SetAim(IAutomaticSniperRifleAim* aim) { _aim = aim ? aim : &_emptyAim; }
    bool HasAim() const { return _aim != &_emptyAim; }
    float Radius() const { return _radius; }

    // Weapon
    const char* MissingPart() const override {
        return !_shotsRepeater ? "shot repeater" : HitScanGun::MissingPart();
    }
    bool IsShooting() override { return ShootState.IsInState(); }
    void Init() override;
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { ShootState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2 offset) override { Aim(offset); }
    void OnStopDrag() override { StopAim(); }
    void StopShotFXAsync() override { _shotAsync = false; }

    // The offset is not used.
    void Aim(engine::Vector2 offset);
    // One shot along the current line (the repeater's, or an assisted single shot).
    void Shoot();

protected:
    void DeactivateWeapon() override;
    bool CosmeticShotRunning() override { return _shotAsync; }

private:
    void StartFiring();
    void StopFiring();

    EmptyAutomaticSniperRifleAim _emptyAim;
    IAutomaticSniperRifleAim* _aim;
};

// A bot's side: the owner events, a bot spread beam from the registry's pool, given back
// when the gun goes back to the pool, and the shot sound of every shot on screen (the gun
// reports each shot, not a start of shooting).
class AutomaticSniperRifleBotLinker : public WeaponBotLinker {
public:
    ::Tolvern::SoundHolder* _sounds = nullptr;

    void Link() override;
    void Unlink() override;

private:
    void StartShoot(engine::Vector3, engine::Vector3);
    AutomaticSniperRifle* _rifle = nullptr;
    IAutomaticSniperRifleAim* _botAim = nullptr;
};

// The player's side, while enabled: the player's spread beam drawn extra transparent, and a
// small shake and the shot sound at every shot.
class AutomaticSniperRiflePlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    AutomaticSniperRifle* _gun = nullptr;
    ::Tolvern::SoundHolder* _sounds = nullptr;
    ::Tolvern::Player* Player = nullptr;

    void SetPlayer(::Tolvern::Player* player) override { Player = player; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShoot(engine::Vector3, engine::Vector3);
    void GunPutAway();
};

}  // namespace Tolvern::Weapon
