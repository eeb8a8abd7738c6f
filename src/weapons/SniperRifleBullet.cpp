#include "weapons/SniperRifleBullet.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern::Weapon {

float SniperRifleBullet::Damage() {
    const float d = _currentDamage;
    _currentDamage = std::max(_currentDamage - _damageDecrease, _minDamage);
    return d;
}

void SniperRifleBullet::Shoot(float radius, float damage, float paintDelay) {
    _radius = radius;
    _paintDelay = paintDelay;
    _currentDamage = _damage = damage;
    int n = 0;
    if (_barrel) {
        const float length = Distance();
        const engine::Vector3 p = _barrel->position(), right = _barrel->right(), up = _barrel->up();
        const engine::Vector3 centre = p + right * (length / 2) - up * (kBoxDepth / 2);
        const engine::Vector3 half(length / 2, kBoxDepth / 2, radius / 2);
        n = engine::Physics::OverlapBoxNonAlloc(centre, half, _collidedObjects, _barrel->rotation(), _collideLayer);
    }
    // The objects, taken before any report runs (a report may destroy what it hits), sorted
    // nearest first by a bubble sort, so equal distances keep the query's order.
    // The shooter's own colliders (the barrel starts inside its body) are left out.
    std::array<engine::GameObject*, 10> objects{};
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = _collidedObjects[static_cast<std::size_t>(i)];
        if (!IsShooters(c)) objects[static_cast<std::size_t>(kept++)] = c->gameObject();
    }
    n = kept;
    _collidedObjects.fill(nullptr);
    const engine::Vector3 self = transform()->position();
    auto sqr = [&](engine::GameObject* o) { return (o->transform()->position() - self).sqrMagnitude(); };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n - i; ++j)
            if (sqr(objects[static_cast<std::size_t>(j)]) > sqr(objects[static_cast<std::size_t>(j + 1)]))
                std::swap(objects[static_cast<std::size_t>(j)], objects[static_cast<std::size_t>(j + 1)]);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = objects[static_cast<std::size_t>(i)];
        if (go->IsDestroyed() || go->IsDestroyPending()) continue;
        OnHit.Raise(this, go);
    }
    Disable();
}

}  // namespace Tolvern::Weapon
