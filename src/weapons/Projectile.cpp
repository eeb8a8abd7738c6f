#include "weapons/Projectile.h"

#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

void Projectile::Awake() {
    Transform = transform();
}

engine::Vector3 Projectile::Position() const {
    return transform()->position();
}

}  // namespace Tolvern::Weapon
