/*
 * Gives the object's position and random points around it at the same height.
 */
#include "match/TowerTeleportPoint.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

engine::Vector3 TowerTeleportPoint::Position() const {
    return transform()->position();
}

engine::Vector3 TowerTeleportPoint::GetRandomPositionInRadius() const {
    engine::Vector3 p = Position();
    // With _radius 4, x and z each move by -2 to 2.
    const float half = _radius / 2;
    p.x += engine::Random::Range(-half, half);
    p.z += engine::Random::Range(-half, half);
    return p;
}

}  // namespace Tolvern
