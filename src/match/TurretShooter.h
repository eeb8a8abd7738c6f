#pragma once
#include "core/Pools/BasePoolSO.h"
#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/Projectile.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class Turret;

// Fires the turret's paint bullets from the muzzle. The cadence belongs to the timer component
// the scene binds to Shoot; the shooter only switches it on and off.
class TurretShooter : public engine::Behaviour {
public:
    // --- template values
    Pool::BasePoolSO<Weapon::Projectile>* _projectilePool = nullptr;
    engine::Transform* _shootPoint = nullptr;
    engine::Behaviour* _timer = nullptr;
    float _shotDelay = 1;

    void Init(Turret* turret);
    // Nothing while the turret is neutral.
    void Shoot();
    void ActivateShooter();
    void DeactivateShooter();
    engine::Vector3 ShootPoint() const;
    void SetTeam(::Tolvern::Team team) { _team = team; }
    void ReturnBullet(Weapon::Projectile*) {}

private:
    Turret* _turret = nullptr;
    ::Tolvern::Team _team = ::Tolvern::Team::Neutral;
};

}  // namespace Tolvern
