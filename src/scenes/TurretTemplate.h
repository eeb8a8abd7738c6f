#pragma once
// The level turret: a rotating part (head, barrel, muzzle) that aims along its local -x, the
// paint tank with its gauge, renderer and flasher, and the shot clock; with the bindings a
// turret needs to work (clock tick: shot, recoil and the shot's cost; recoil end: follow again;
// owner change: colours; tank change: gauge).
//
// Its bullet: a kinematic trigger body with its flight and contact rule, coloured for the team
// that fired it, splashing through a bullet-splash pool.
#include <memory>
#include <string>

namespace Tolvern::Pool {
template <class T>
class BasePoolSO;
class BaseSplashPool;
}  // namespace Tolvern::Pool
namespace Tolvern::Weapon {
class Projectile;
class ProjectilePool;
}  // namespace Tolvern::Weapon

namespace Tolvern::Scenes {

inline constexpr const char* kTurretTemplate = "Turret";
inline constexpr const char* kTurretBulletTemplate = "Turret.Bullet";
inline constexpr const char* kTurretBulletSplashTemplate = "Turret.BulletSplash";

struct TurretValues {
    float tankMaxHealth = 800;
    float detectRate = 0.5f;
    float shotPeriod = 0.6f;
    float barrelMoveTime = 0.25f;
    float headRiseTime = 0.5f;
};

struct TurretBulletValues {
    float flySpeed = 18;
    float flyDuration = 1.2f;
    float minDropSpeed = 0.1f;  // a far target
    float maxDropSpeed = 0.8f;  // a near one
    float radius = 0.4f;
    float splashLifeTime = 0.4f;
    int poolSize = 8;
};

// Registers the template under kTurretTemplate. `bullets` is the turret bullets' pool; none
// leaves the shot clock running without bullets (the shot's cost and recoil still apply).
void RegisterTurretTemplate(const TurretValues& values = {},
                            ::Tolvern::Pool::BasePoolSO<::Tolvern::Weapon::Projectile>* bullets = nullptr);
// The same under another name (a level's own turret).
void RegisterTurretTemplate(const std::string& name, const TurretValues& values,
                            ::Tolvern::Pool::BasePoolSO<::Tolvern::Weapon::Projectile>* bullets = nullptr);

// Registers the bullet and its splash under kTurretBulletTemplate and
// kTurretBulletSplashTemplate. `splashes` may be none: the bullet then paints and hits without
// a splash of its own.
void RegisterTurretBulletTemplates(const TurretBulletValues& values = {},
                                   ::Tolvern::Pool::BaseSplashPool* splashes = nullptr);

// The bullets every level turret fires and their splashes: two pool assets, enabled when made,
// so they build at the next scene load and live until this is freed. The headless game makes
// one at every game start (RegisterContent), owned by the game-wide state, and registers the
// turret template with its bullets; an engine reset frees it and registers the turret template
// again without bullets, so no template keeps a freed pool. Tests make their own.
class TurretBullets {
public:
    explicit TurretBullets(const TurretBulletValues& values = {});
    ~TurretBullets();
    TurretBullets(const TurretBullets&) = delete;
    TurretBullets& operator=(const TurretBullets&) = delete;

    static void RegisterContent();
    static TurretBullets* Current() { return _current; }

    ::Tolvern::Weapon::ProjectilePool& Bullets() { return *_bullets; }
    ::Tolvern::Pool::BaseSplashPool& Splashes() { return *_splashes; }

private:
    static inline TurretBullets* _current = nullptr;
    std::unique_ptr<::Tolvern::Pool::BaseSplashPool> _splashes;
    std::unique_ptr<::Tolvern::Weapon::ProjectilePool> _bullets;
};

}  // namespace Tolvern::Scenes
