/*
 * Answers ray and overlap queries by translating engine types to Bullet ones, asking the single
 * physics world and turning the bodies found back into colliders. Each query syncs the colliders
 * before it touches the world, so a new query must do the same to see current poses. The overlap
 * queries share one scratch list and copy from it into the caller's span.
 */
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::queriesHitTriggers = true;
Vector3 Physics::gravity = Physics::kDefaultGravity;

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// UseGlobal reads queriesHitTriggers at the time of the call, so a change to the flag affects the
// next query.
QueryFilter Filter(int mask, QueryTriggerInteraction triggers) {
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return {mask, hit};
}

RaycastHit ToHit(const RayHitInfo& info) {
    // The cast is unchecked: each body a query can return must have a Collider as its owner.
    return {FromBt(info.point), FromBt(info.normal), info.distance, static_cast<Collider*>(info.body->owner)};
}

// Returns the number written, not the number found: 6 bodies and a span of 4 give 4. Slots past
// that count keep their old contents.
int CopyOut(const std::vector<PhysicsBody*>& found, std::span<Collider*> results) {
    size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = static_cast<Collider*>(found[i]->owner);
    return static_cast<int>(n);
}

// Reused by every overlap query so a warmed-up query allocates nothing.
std::vector<PhysicsBody*>& OverlapScratch() {
    // The next overlap query reuses this list, so results must be copied out first, and two
    // overlap queries must not run at once.
    static std::vector<PhysicsBody*> scratch;
    return scratch;
}

}  // namespace

void Physics::SyncTransforms() { Collider::SyncAll(); }

PhysicsWorld& Physics::World() {
    static PhysicsWorld world;
    return world;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    Collider::SyncAll();
    RayHitInfo info;
    if (!World().Raycast(ToBt(origin), ToBt(direction), maxDistance, Filter(layerMask, triggers), &info))
        return false;
    // Callers may pass null when they only need a yes or no; on a miss the record is left
    // untouched.
    if (hit) *hit = ToHit(info);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    Collider::SyncAll();
    std::vector<RaycastHit> hits;
    for (const RayHitInfo& info :
         World().RaycastAll(ToBt(origin), ToBt(direction), maxDistance, Filter(layerMask, triggers)))
        hits.push_back(ToHit(info));
    return hits;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    Collider::SyncAll();
    ShapeSize s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    auto& found = OverlapScratch();
    World().Overlap(s, btTransform(btQuaternion::getIdentity(), ToBt(position)), Filter(layerMask, triggers), found);
    return CopyOut(found, results);
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, int layerMask, QueryTriggerInteraction triggers) {
    Collider::SyncAll();
    ShapeSize s;
    s.kind = ShapeKind::Box;
    // Negative half extents count by their size: (-1, 2, 3) is queried as (1, 2, 3).
    s.halfExtents = ToBt(halfExtents).absolute();
    btQuaternion q(orientation.x, orientation.y, orientation.z, orientation.w);
    // A quaternion of length zero cannot be normalised, so it stands for no rotation.
    if (q.length2() > 0) q.normalize();
    else q = btQuaternion::getIdentity();
    auto& found = OverlapScratch();
    World().Overlap(s, btTransform(q, ToBt(center)), Filter(layerMask, triggers), found);
    return CopyOut(found, results);
}

int Physics::OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                                    int layerMask, QueryTriggerInteraction triggers) {
    Collider::SyncAll();
    btVector3 a = ToBt(point0), b = ToBt(point1);
    btVector3 axis = b - a;
    float length = axis.length();
    ShapeSize s;
    s.kind = ShapeKind::Capsule;
    // Axis 1 is y, matching the up vector that is turned towards the segment below.
    s.axis = 1;
    s.radius = std::fabs(radius);
    // The height includes both round caps: points 2 apart with radius 0.5 give 3.
    s.height = length + 2 * s.radius;
    btQuaternion q = btQuaternion::getIdentity();
    // Points that nearly coincide give no direction to divide out; the capsule then stays upright
    // and is practically a sphere.
    if (length > 1e-6f) {
        btVector3 up(0, 1, 0), dir = axis / length;
        // This Bullet helper normalises its arguments in place, so both must be named variables.
        q = shortestArcQuatNormalize2(up, dir);
    }
    auto& found = OverlapScratch();
    // The capsule is centred on its origin, hence the midpoint of the two points.
    World().Overlap(s, btTransform(q, (a + b) * 0.5f), Filter(layerMask, triggers), found);
    return CopyOut(found, results);
}

}  // namespace engine
