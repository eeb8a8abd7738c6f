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

class ProjectilePool;
class ShotGunAim;

// The aim-and-release pellet gun: a drag aims (the player sees the aim cone), the release fires
// a whole volley at once when the gun has recharged. The template binds the spawner's InitVars
// to _onShoot, raised right before the pellets spawn, so every volley fans out afresh.
class ShotGun : public Weapon {
public:
    ShotGun() : _aim(&_emptyAim) {}

    // --- template values
    engine::SceneEvent<> _onShoot;  // every volley and every cosmetic shot
    ProjectileSpawner* _projectileSpawner = nullptr;
    int _bulletsPerShoot = 30;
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

private:
    void AimStart();
    void AimStop();
    void FirePellet();
    engine::Task<> CosmeticShot();

    EmptyAim _emptyAim;
    IGunAim* _aim;
    bool _shotAsync = false;
};

// Launches a volley's pellets in a horizontal fan, each with its own range and drop. The fan
// is laid out by InitVars, which must run before every volley.
class ShotGunProjectileSpawner : public ProjectileSpawner {
public:
    // --- template values
    engine::Transform* _barrelTransform = nullptr;
    ProjectilePool* pool = nullptr;
    float _distanceRange = 6.6f;
    float _dropSpeedRandom = 15.55f;
    float _dropSpeed = 36.2f;
    float _flySpeed = 4.55f;
    float _shootRadius = 0.9f;  // total width of the fan, sideways per unit forward
    int _bulletsPerShoot = 30;
    float _distance = 10.2f;

    Projectile* SpawnProjectile() override;
    // Lays out the fan of the next volley; reached through the gun's _onShoot.
    void InitVars();
    int SpawnCounter() const { return spawnCounter; }
    // The sideways offset pellet i takes, before its jitter.
    float FanOffset(int i) const { return _startStep + step * static_cast<float>(i); }
    float Jitter() const { return rangeStep; }

protected:
    void Awake() override;

private:
    float _startStep = 0;
    float step = 0;
    float rangeStep = 0;
    int spawnCounter = 0;
    engine::Transform* _transform = nullptr;
};

// The player's side of the shotgun: while enabled it gives the gun the shared aim cone and
// shakes the camera and plays the shot sound at every volley. When the gun is put away it gives
// the gun its empty aim back and switches itself off, so a bot taking the pooled gun later
// neither draws the player's cone nor shakes the player's camera.
class ShotGunPlayerLinker : public engine::Behaviour, public IPlayerGunLinker {
public:
    ShotGun* _gun = nullptr;  // template values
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
