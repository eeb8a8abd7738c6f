/*
 * Draws the bots' random tuning values anew on each call, so two reads of one setting can differ
 * and a caller that needs a steady value must keep the result.
 */
#include "weapons/WeaponAISettings.h"

#include "engine/math/Random.h"

namespace Tolvern::Weapon {

float ProjectileWeaponSettings::EnemyDistanceOffset() const {
    return engine::Random::Range(MinEnemyDistanceOffset, MaxEnemyDistanceOffset);
}
float ProjectileWeaponSettings::AimSpeed() const {
    return engine::Random::Range(MinAimSpeed, MaxAimSpeed);
}
float WeaponAISettings::PistolShootingDuration() {
    return engine::Random::Range(MinPistolShootingDuration, MaxPistolShootingDuration);
}
float WeaponAISettings::PistolNonShootingDuration() {
    return engine::Random::Range(MinPistolNonShootingDuration, MaxPistolNonShootingDuration);
}

}  // namespace Tolvern::Weapon
