#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern::Weapon {

// Gun pitch toward an enemy from the height difference.
class AngleCalculator {
public:
    AngleCalculator() = delete;
    // Degrees, positive when the enemy is higher; 0 closer than _minDistance horizontally.
    static float GetAngle(engine::Vector3 charcterPos, engine::Vector3 enemyPos);
    static float _minDistance;
};

}  // namespace Tolvern::Weapon
