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
        // On the ground, in the screen's own axes: across from the left corner A towards the
        // right corner B (up to `offset` beyond either side), and up from the bottom edge
        // towards the top point C (kept `offset` inside both edges). For the level camera that
        // looks along -x (top at smaller x, left at smaller z) this is the clamp of x between
        // C.x + offset and A.x - offset and of z between A.z - offset and B.z + offset; any
        // other camera turn keeps the point on its screen as well.
        auto flat = [](engine::Vector3 v) { return engine::Vector3(v.x, 0, v.z); };
        const engine::Vector3 across = flat(b - a);
        const float width = across.magnitude();
        if (width > 1e-5f) {
            const engine::Vector3 right = across / width;
            engine::Vector3 toTop = flat(c - a);
            toTop = toTop - right * engine::Vector3::Dot(toTop, right);
            const float height = toTop.magnitude();
            if (height > 1e-5f) {
                const engine::Vector3 up = toTop / height;
                const engine::Vector3 rel = flat(p - a);
                float r = engine::Vector3::Dot(rel, right), u = engine::Vector3::Dot(rel, up);
                if (u > height - offset)
                    u = height - offset;
                else if (u < offset)
                    u = offset;
                if (r < -offset)
                    r = -offset;
                else if (r > width + offset)
                    r = width + offset;
                const engine::Vector3 q = flat(a) + right * r + up * u;
                p.x = q.x;
                p.z = q.z;
            }
        }
    }
    Drop(p, fallback, 20, 40, layerMask, hit);
    return p;
}

}  // namespace Tolvern::Weapon::TrajectoryGround
