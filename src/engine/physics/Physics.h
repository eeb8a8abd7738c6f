#pragma once
// Scene queries against the colliders in the world.
//
// Triggers: queries hit trigger colliders unless told otherwise. `queriesHitTriggers` (true) is
// the default a query with QueryTriggerInteraction::UseGlobal follows; Ignore and Collide
// override it per query. Masks: a query looks only at its layer mask; the layer collision matrix
// does not apply to queries.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static bool queriesHitTriggers;
    // World gravity; the character controller's SimpleMove falls by it. Back to the default on
    // an engine reset.
    static Vector3 gravity;
    static constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

    // Nearest hit along the ray. dir is normalised; a zero dir never hits. A ray that starts
    // inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider met, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the shape, in collider-id order; as many as fit in `results`
    // are written and counted, the rest go unseen.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = LayerMask::kEverything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                  Quaternion orientation = Quaternion::identity,
                                  int layerMask = LayerMask::kEverything,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                                      int layerMask = LayerMask::kEverything,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Queries always see the current transforms (they catch up first); kept for callers that ask.
    static void SyncTransforms();

    // The world every collider lives in.
    static PhysicsWorld& World();
};

}  // namespace engine
