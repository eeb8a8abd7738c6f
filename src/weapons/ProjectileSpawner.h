#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern::Weapon {

class Projectile;

// Hands a gun its next projectile: taken from a pool, placed at the barrel and launched.
class ProjectileSpawner : public engine::Behaviour {
public:
    virtual Projectile* SpawnProjectile() = 0;
};

}  // namespace Tolvern::Weapon
