#pragma once
#include "weapons/ExplosiveGunAI.h"
#include "weapons/GrenadeGun.h"

namespace Tolvern::Weapon {

// Running, a grenade bot aims at a random distance in its range; fighting, up to 7 short of or
// beyond its enemy, the goal handed to the gun uncapped (the gun clamps it to its range).
class GrenadeGunAI : public ExplosiveGunAI<GrenadeGun> {
public:
    GrenadeGunAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun)
        : ExplosiveGunAI(bot, gun, WeaponAISettings::GrenadeGun, "GrenadeGun") {}

protected:
    float DrawIdleTarget(GrenadeGun* gun) override {
        return engine::Random::Range(gun->MinDistance(), gun->MaxDistance());
    }
    float CapGoal(float goal) override { return goal; }
    float AimError() override { return GameSettings::Difficulty().GrenadeGunAimError; }
};

}  // namespace Tolvern::Weapon
