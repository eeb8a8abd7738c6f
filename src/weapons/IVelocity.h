#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern::Weapon {

// The flight velocity a ray-cast contact check looks ahead along.
class IVelocity {
public:
    virtual ~IVelocity() = default;
    virtual engine::Vector3 Velocity() = 0;
};

}  // namespace Tolvern::Weapon
