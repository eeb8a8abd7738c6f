/*
 * Turns an explosion into one hit report per object, and scales charge damage. Blast works in two
 * passes, first collecting distinct objects from the overlap result and then raising OnHit for
 * each, so listeners cannot disturb the collecting.
 */
#include "weapons/Explosion.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "paint/Splash/BaseSplashPool.h"
#include "weapons/Projectile.h"

namespace Tolvern::Weapon {

void Blast(Projectile* projectile, engine::Vector3 at, float radius, int mask, BlastBuffer& buffer,
           Pool::BaseSplashPool* splashes, EngineEventVector3& onExplode) {
    onExplode.Invoke(at);
    if (splashes && projectile->OwnerTeam != Team::Neutral) splashes->PlaySplash(at, projectile->OwnerTeam);
    buffer.fill(nullptr);
    const int count = engine::Physics::OverlapSphereNonAlloc(at, radius, buffer, mask);
    // The objects, taken before any report runs: a report may destroy what it hits.
    std::array<engine::GameObject*, std::tuple_size_v<BlastBuffer>> objects{};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = buffer[static_cast<std::size_t>(i)]->gameObject();
        // Only the first n slots are searched. Three colliders on objects A, A and B leave n = 2.
        if (std::find(objects.begin(), objects.begin() + n, go) == objects.begin() + n)
            objects[static_cast<std::size_t>(n++)] = go;
    }
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = objects[static_cast<std::size_t>(i)];
        if (go->IsDestroyed() || go->IsDestroyPending()) continue;
        projectile->OnHit.Raise(projectile, go);
    }
}

float ChargeDamage::At(float charge) const {
    // With min 20 and max 100, a charge of 0.25 gives 40, and 1.5 is clamped to give 100.
    return min + (max - min) * std::clamp(charge, 0.0f, 1.0f);
}

}  // namespace Tolvern::Weapon
