/*
 * Caches the transform on Awake and recognises the shooter's own colliders by their place in the
 * scene hierarchy.
 */
#include "weapons/Projectile.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

void Projectile::Awake() {
    Transform = transform();
}

bool Projectile::IsShooters(const engine::Collider* collider) const {
    // Without a shooter or a collider the answer is false.
    return Shooter && collider && collider->transform()->IsChildOf(Shooter);
}

engine::Vector3 Projectile::Position() const {
    return transform()->position();
}

}  // namespace Tolvern::Weapon
