#pragma once
#include <vector>

#include "core/Async/State.h"
#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/Weapon.h"

namespace Common {
class EventRepeater;
}

namespace engine {
class Transform;
}

namespace Tolvern {
class Character;
}

namespace Tolvern::Weapon {

class MachineBullet;
class MachineBulletPool;
class ProjectilePool;

// The hold-to-fire projectile gun: while its shoot state is entered its repeater fires one
// projectile from its spawner per tick. It has no recharge. The machine gun, the automatic rifle
// and the tommy gun are all this class; their templates differ in period, spawner and bullet.
class MachineGun : public Weapon {
public:
    // --- template values
    Common::EventRepeater* _shotsRepeater = nullptr;
    ProjectileSpawner* _projectileSpawner = nullptr;
    engine::SceneEvent<> _onStartShoot;
    engine::SceneEvent<> _onShoot;
    engine::SceneEvent<> _onStopShoot;

    // --- state
    Common::State ShootState;

    bool IsShooting() override { return ShootState.IsInState(); }
    void SetOwner(::Tolvern::Team team) override;
    void StartAim() override;
    void StopAim() override { ShootState.TryExitState(); }
    void OnStartDrag() override { StartAim(); }
    void OnDrag(engine::Vector2) override {}
    void OnStopDrag() override { StopAim(); }
    // A remote player's fire, for show: the firing effects without bullets, while the gun is on
    // screen; it runs until StopShotFXAsync.
    void StartShotFXAsync() override;
    void StopShotFXAsync() override;
    const char* MissingPart() const override {
        return !_projectileSpawner ? "spawner" : !_shotsRepeater ? "shot repeater" : nullptr;
    }
    // Takes no aim.
    void Aim(float) {}
    bool IsCosmeticFireRunning() const { return _shotAsync; }

protected:
    void Awake() override;
    void DeactivateWeapon() override;

private:
    void OnStartShootStep();
    void OnStopShootStep();
    // One repeater tick.
    void Shoot();
    engine::Task<> CosmeticFire();

    bool _shotAsync = false;
};

// Launches the machine gun's bullets on a ballistic arc: elevated by the spawner's own pitch
// plus a start angle, spread sideways at random, with a random range about a nominal distance.
class MachineGunProjectileSpawner : public ProjectileSpawner {
public:
    // --- template values
    engine::Transform* _barrelTransform = nullptr;
    ProjectilePool* _projectilePool = nullptr;
    float _directionRange = 0;  // sideways spread per unit of forward direction
    float _distance = 10;       // nominal range, world units
    float _distanceRange = 0;   // random spread of the range, never above _distance
    float _startAngle = 18;     // degrees
    float _dropSpeed = 36.2f;
    float _flySpeed = 1;

    Projectile* SpawnProjectile() override;

protected:
    void Awake() override;

private:
    engine::Transform* _transform = nullptr;
};

// An older bullet shooter kept on some templates; nothing drives it and its shots do nothing.
class MachineGunShooter : public engine::Behaviour {
public:
    MachineBulletPool* _pool = nullptr;
    ::Tolvern::Character* _owner = nullptr;
    float _period = 0.1f;
    float _shootTime = 0;
    std::vector<MachineBullet*> _bullets;

    void SetOwner(::Tolvern::Character* owner) { _owner = owner; }
    void StartShoot() {}
    void TryToShoot() {}
    void StopShoot() {}
    void Shoot() {}
};

}  // namespace Tolvern::Weapon
