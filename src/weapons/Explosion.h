#pragma once
// The blast of the rocket and the grenades, and the level-scaled damage of the charge guns.
#include <array>

#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "weapons/EngineEvents.h"

namespace engine {
class Collider;
}
namespace Tolvern::Pool {
class BaseSplashPool;
}

namespace Tolvern::Weapon {

class Projectile;

// The colliders one blast reports: the first 10 the overlap query returns. Each projectile class
// keeps one, filled and read inside one blast.
using BlastBuffer = std::array<engine::Collider*, 10>;

// At `at`: the point event, a splash of the owner team (none for the neutral team), then one
// hit report (OnHit) per scene object whose colliders on `mask` meet the sphere of `radius`,
// at most 10 colliders taken. An object met by two of its colliders is reported once, so a
// blast never damages a target twice; colliders that are gone by the time their turn comes
// (a target destroyed by an earlier report) are skipped. Allocates nothing.
void Blast(Projectile* projectile, engine::Vector3 at, float radius, int mask, BlastBuffer& buffer,
           Pool::BaseSplashPool* splashes, EngineEventVector3& onExplode);

// A charge gun's damage range at its level: the maximum is the level damage L, the minimum
// L x factor. A power token's bonus of p percent raises the maximum by p/100 x L and the minimum
// by the same x factor, until the next level set-up puts both back.
struct ChargeDamage {
    float min = 0, max = 0, factor = 0, level = 0;

    void SetLevelDamage(float levelDamage) {
        level = levelDamage;
        max = levelDamage;
        min = levelDamage * factor;
    }
    void Increase(int percent) {
        const float bonus = static_cast<float>(percent) / 100 * level;
        max += bonus;
        min += bonus * factor;
    }
    // The damage at a charge weight (clamped to 0..1) between minimum and maximum.
    float At(float charge) const;
};

}  // namespace Tolvern::Weapon
