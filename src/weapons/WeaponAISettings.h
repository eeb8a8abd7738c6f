/*
 * Holds the bots' tuning ranges as compile-time constants, stored as pairs of a minimum and a
 * maximum. BaseSettings carries the charge ranges for idle and for fighting, and
 * ProjectileWeaponSettings adds ranges for the enemy distance offset and the aim speed.
 * WeaponAISettings gathers one constant per gun family and cannot be instantiated.
 */
#pragma once
// Tuning of the bots' weapon AIs: charge timings per gun family and the stream guns' phases.
namespace Tolvern::Weapon {

class BaseSettings {
public:
    // The values go in by position, so order matters: {1, 3, 0, 1} means 1 to 3 while idle and 0
    // to 1 in a fight.
    constexpr BaseSettings(float minChargeIdleTime, float maxChargeIdleTime, float minChargeFightTime,
                           float maxChargeFightTime)
        : _minChargeIdleTime(minChargeIdleTime),
          _maxChargeIdleTime(maxChargeIdleTime),
          _minChargeFightTime(minChargeFightTime),
          _maxChargeFightTime(maxChargeFightTime) {}
    float _minChargeIdleTime;
    float _maxChargeIdleTime;
    float _minChargeFightTime;
    float _maxChargeFightTime;
};

class ProjectileWeaponSettings : public BaseSettings {
public:
    constexpr ProjectileWeaponSettings(float minChargeIdleTime, float maxChargeIdleTime, float minChargeFightTime,
                                       float maxChargeFightTime, float minEnemyDistanceOffset,
                                       float maxEnemyDistanceOffset, float minAimSpeed, float maxAimSpeed)
        : BaseSettings(minChargeIdleTime, maxChargeIdleTime, minChargeFightTime, maxChargeFightTime),
          MinEnemyDistanceOffset(minEnemyDistanceOffset),
          MaxEnemyDistanceOffset(maxEnemyDistanceOffset),
          MinAimSpeed(minAimSpeed),
          MaxAimSpeed(maxAimSpeed) {}
    float MinEnemyDistanceOffset;
    float MaxEnemyDistanceOffset;
    float MinAimSpeed;
    float MaxAimSpeed;
    // A new uniform draw in [min, max] at each read.
    float EnemyDistanceOffset() const;
    float AimSpeed() const;
};

class WeaponAISettings {
public:
    WeaponAISettings() = delete;
    static constexpr float MinPistolShootingDuration = 2;
    static constexpr float MaxPistolShootingDuration = 10;
    static constexpr float MinPistolNonShootingDuration = 2;
    static constexpr float MaxPistolNonShootingDuration = 3;
    static constexpr BaseSettings Sniper{1, 3, 0, 1};
    // After the four charge values come the distance offset, 5 to 15, and the aim speed, 5 to 10.
    static constexpr ProjectileWeaponSettings Bazooka{1, 3, 0, 1, 5, 15, 5, 10};
    // The offset range spans zero, so a draw can be negative as well as positive, unlike the
    // bazooka's.
    static constexpr ProjectileWeaponSettings GrenadeGun{1, 3, 0, 1, -7, 7, 5, 10};
    // Differs from GrenadeGun in the aim speed alone: 25 to 30 instead of 5 to 10.
    static constexpr ProjectileWeaponSettings AutomaticGrenadeGun{1, 3, 0, 1, -7, 7, 25, 30};
    static constexpr BaseSettings ShotGun{1, 3, 0, 1};
    // New uniform draws between the matching min and max.
    static float PistolShootingDuration();
    static float PistolNonShootingDuration();
};

}  // namespace Tolvern::Weapon
