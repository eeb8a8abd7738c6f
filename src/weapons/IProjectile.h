#pragma once
#include "engine/math/Vector3.h"
#include "weapons/IDamage.h"
#include "weapons/WeaponProps.h"

namespace Tolvern::Weapon {

// What the hit handlers read of anything a gun throws: where it is and how it paints.
class IProjectile : public virtual IDamage {
public:
    virtual engine::Vector3 Position() = 0;
    virtual const WeaponProps& Stats() = 0;
};

}  // namespace Tolvern::Weapon
