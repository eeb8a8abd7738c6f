#pragma once
#include "weapons/ProjectileSpawner.h"
#include "weapons/VolleyGun.h"

namespace engine {
class Transform;
}

namespace Tolvern::Weapon {

class ProjectilePool;

// The aim-and-release pellet gun: a volley of 30 pellets by default. The template binds the
// spawner's InitVars to _onShoot, so every volley fans out afresh.
class ShotGun : public VolleyGun {
public:
    ShotGun() : VolleyGun(30) {}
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

// The player's side of the shotgun.
class ShotGunPlayerLinker : public VolleyGunPlayerLinker {};

}  // namespace Tolvern::Weapon
