#pragma once
#include "weapons/Bazooka.h"
#include "weapons/ExplosiveGunAI.h"

namespace Tolvern::Weapon {

// Running, a bazooka bot aims at a random distance in the far half of its range; fighting, 5 to
// 15 beyond its enemy but never past the range.
class BazookaAI : public ExplosiveGunAI<Bazooka> {
public:
    BazookaAI(ICharacterAI* bot, ::Tolvern::Weapon::Weapon* gun)
        : ExplosiveGunAI(bot, gun, WeaponAISettings::Bazooka, "Bazooka") {}

protected:
    float DrawIdleTarget(Bazooka* gun) override {
        return engine::Random::Range(0.5f * gun->MaxDistance(), gun->MaxDistance());
    }
    float CapGoal(float goal) override {
        Bazooka* gun = Typed();
        return gun ? std::min(goal, gun->MaxDistance()) : goal;
    }
    float AimError() override { return GameSettings::Difficulty().BazookaAimError; }
};

}  // namespace Tolvern::Weapon
