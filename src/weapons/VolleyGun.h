#pragma once
#include "core/Async/State.h"
#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "weapons/EmptyAims.h"
#include "weapons/IGunLinkers.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/Weapon.h"

namespace engine {
class Transform;
}

namespace Tolvern {
class SoundHolder;
}

namespace Tolvern::Weapon {

class ShotGunAim;

// The aim-and-release volley gun the shotgun and the big blobber both are: a drag aims (the
// player sees the aim cone), the release fires a whole volley at once when the gun has
// recharged. The template binds the spawner's set-up to _onShoot, raised right before the
// volley spawns. Each gun is its own class on top of this one, so a look-up by type tells them
// apart.
class VolleyGun : public Weapon {
public:

    // --- template values
    engine::SceneEvent<> _onShoot;  // every volley and every cosmetic shot
    ProjectileSpawner* _projectileSpawner = nullptr;
    int _bulletsPerShoot;
    float _distance = 10.2f;
    float _aimRadius = 0.9f;
    engine::Behaviour* _recoilAnimator = nullptr;  // enabled while the shot animation plays
    ::Tolvern::SoundHolder* _sounds = nullptr;

    // --- state
    Common::State AimState;

    float ShotDistance() const { return _distance; }
    float AimRadius() const { return _aimRadius; }
    IGunAim* Aim() const { return _aim; }
    // The aim display; null gives the gun its own empty aim back.
    void SetAim(IGunAim* aim) { _aim = aim ? aim : &_emptyAim; }
    bool IsCosmeticShotRunning() const { return _shotAsync; }

    // Weapon
    const char* MissingPart() const override {
        return !_projectileSpawner ? "spawner" : !_weaponRecharge ? "recharge" : nullptr;
    }
    bool IsAnimatingShoot() override;
    void Init() override;
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { AimState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2 offset) override { Aim(offset); }
    void OnStopDrag() override { TryShoot(); }
    // The pitch eases toward the angle.
    void SetYAngle(float angle) override;
    // A remote player's shot, for show, while the gun is on screen: the sound and the firing
    // effects without pellets.
    void StartShotFXAsync() override;

    // The offset is not used: the cone follows the character.
    void Aim(engine::Vector2 offset);
    // A volley when recharged; in every case the aim is hidden.
    void TryShoot();

protected:
    void Update() override;
    void DeactivateWeapon() override;
    void PlayShotSound() override;
    void PlayMuzzleFlash() override {}
    explicit VolleyGun(int bulletsPerShoot) : _bulletsPerShoot(bulletsPerShoot), _aim(&_emptyAim) {}

private:
    void AimStart();
    void AimStop();
    void FirePellet();
    engine::Task<> CosmeticShot();

    EmptyAim _emptyAim;
    IGunAim* _aim;
    bool _shotAsync = false;
};

// The player's side of a volley gun: while enabled it gives the gun the shared aim cone and
// shakes the camera and plays the shot sound at every volley. When the gun is put away it gives
// the gun its empty aim back and switches itself off, so a bot taking the pooled gun later
// neither draws the player's cone nor shakes the player's camera.
class VolleyGunPlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    VolleyGun* _gun = nullptr;  // template values
    ::Tolvern::SoundHolder* _sounds = nullptr;
    ::Tolvern::Player* Player = nullptr;

    void SetPlayer(::Tolvern::Player* player) override { Player = player; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShootStep();
    void GunPutAway();
    ShotGunAim* _boundAim = nullptr;
};

}  // namespace Tolvern::Weapon
