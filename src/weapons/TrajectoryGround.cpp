#include "weapons/TrajectoryGround.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon::TrajectoryGround {

namespace {
engine::Vector3 Ahead(engine::Transform* shooter, float distance) {
    return shooter ? shooter->position() + shooter->forward() * distance : engine::Vector3(0, 0, distance);
}

void Drop(engine::Vector3& p, float fallbackY, float above, float length, int layerMask, engine::RaycastHit* hit) {
    if (engine::Physics::Raycast(p + engine::Vector3(0, above, 0), engine::Vector3::down, hit, length, layerMask))
        p.y = hit->point.y;
    else
        p.y = fallbackY;
}
}  // namespace

engine::Vector3 EndPosition(engine::Transform* shooter, float distance, engine::Vector3 end, int layerMask,
                            engine::RaycastHit* hit) {
    const float fallback = end.y;
    engine::Vector3 p = Ahead(shooter, distance);
    Drop(p, fallback, 10, 30, layerMask, hit);
    return p;
}

engine::Vector3 EndPositionWithClamp(engine::Transform* shooter, float distance, engine::Vector3 end, int layerMask,
                                     engine::Camera* camera, float offset, engine::RaycastHit* hit) {
    const float fallback = end.y;
    engine::Vector3 p = Ahead(shooter, distance);
    if (camera && camera->transform()) {
        const float d = (camera->transform()->position() - p).magnitude();
        const engine::Vector3 a = camera->ViewportToWorldPoint(engine::Vector3(0, 0, d));
        const engine::Vector3 b = camera->ViewportToWorldPoint(engine::Vector3(1, 0, d));
        const engine::Vector3 c = camera->ViewportToWorldPoint(engine::Vector3(0.5f, 1, d));
        if (p.x < c.x + offset)
            p.x = c.x + offset;
        else if (p.x > a.x - offset)
            p.x = a.x - offset;
        if (p.z < a.z - offset)
            p.z = a.z - offset;
        else if (p.z > b.z + offset)
            p.z = b.z + offset;
    }
    Drop(p, fallback, 20, 40, layerMask, hit);
    return p;
}

}  // namespace Tolvern::Weapon::TrajectoryGround
