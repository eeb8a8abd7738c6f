/*
 * Drops the heights to get a flat distance, then takes the arctangent of height difference over
 * that distance and gives it the sign of the difference.
 */
#include "weapons/AngleCalculator.h"

#include "engine/math/Mathf.h"

namespace Tolvern::Weapon {

float AngleCalculator::_minDistance = 4;

float AngleCalculator::GetAngle(engine::Vector3 charcterPos, engine::Vector3 enemyPos) {
    engine::Vector3 from{charcterPos.x, 0, charcterPos.z};
    engine::Vector3 to{enemyPos.x, 0, enemyPos.z};
    float distance = engine::Vector3::Distance(from, to);
    // Also keeps a zero distance out of the division below while _minDistance is above 0.
    if (distance < _minDistance) return 0;
    float dy = enemyPos.y - charcterPos.y;
    float sign = dy >= 0 ? 1.0f : -1.0f;
    return sign * engine::Mathf::Atan(engine::Mathf::Abs(dy) / distance) * 57.29578f;
}

}  // namespace Tolvern::Weapon
