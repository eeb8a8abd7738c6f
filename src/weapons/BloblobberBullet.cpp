#include "weapons/BloblobberBullet.h"

#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

void BloblobberBullet::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

}  // namespace Tolvern::Weapon
