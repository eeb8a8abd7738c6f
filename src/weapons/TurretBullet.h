#pragma once
#include "weapons/Projectile.h"

namespace Tolvern {
class MeshChanger;
class TurretBulletMover;
namespace Pool {
class BaseSplashPool;
}
}  // namespace Tolvern

namespace Tolvern::Weapon {

// A level turret's paint bullet. The turret's own contact rule deals the damage; the bullet
// splashes where it lands and goes back to its pool when its flight ends. Its flight belongs
// to the turret's bullet mover, which takes its position and direction; a bullet without one
// is placed and aimed directly.
class TurretBullet : public Projectile {
public:
    ::Tolvern::Pool::BaseSplashPool* _splashPool = nullptr;  // template values
    ::Tolvern::MeshChanger* _turretBullerRenderer = nullptr;
    ::Tolvern::TurretBulletMover* _turretBulletMover = nullptr;
    float _damage = 20;

    float Damage() override { return _damage; }
    ::Tolvern::Team CharacterType() const { return _characterType; }
    void SetTeam(::Tolvern::Team team) override;
    void SetPosition(engine::Vector3 p) override;
    void SetDirection(engine::Vector3 d) override;
    // A splash of the bullet's team at the point, the flight stopped, back to the pool.
    void BulletCollided(engine::Vector3 point);
    void BulletFlyEnd() { Disable(); }
    // Stores the team only; nothing calls it.
    void Init(void* turretShooter, ::Tolvern::Team team) { _characterType = team; }

private:
    ::Tolvern::Team _characterType = ::Tolvern::Team::Neutral;
};

}  // namespace Tolvern::Weapon
