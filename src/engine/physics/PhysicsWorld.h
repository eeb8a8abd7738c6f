#pragma once
// The collision world behind the colliders and the queries: a Bullet broadphase and narrowphase
// over world-placed shapes. Scale is baked into each shape's dimensions, so a placement is a
// rotation and a translation only. Ray tests against boxes, spheres and capsules are exact and
// analytic (a ray that starts inside a shape does not hit it); meshes use Bullet's triangle ray
// test with back faces filtered out. Overlaps use Bullet's contact test and report shapes that
// touch or contain the query shape.
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionWorld;
class btCollisionObject;
class btCollisionShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btTriangleMesh;

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// World-space dimensions of one shape (scale applied).
struct ShapeSize {
    ShapeKind kind = ShapeKind::Box;
    btVector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                      // sphere, capsule
    float height = 2.0f;                      // capsule, end to end (at least 2 radius)
    int axis = 1;                             // capsule: 0 = x, 1 = y, 2 = z
    // mesh: scaled vertices and triangle indices in the shape's local frame
    std::vector<btVector3> vertices;
    std::vector<int> triangles;
};

struct PhysicsBody;

struct RayHitInfo {
    PhysicsBody* body = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    float distance = 0;
};

struct QueryFilter {
    int layerMask = -1;
    bool hitTriggers = true;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // `id` orders overlap results; `owner` is handed back with every hit.
    // `fresh`, when given, is a body from NewBody that has never been in a world: it is used
    // instead of a kept or new one.
    PhysicsBody* Add(int id, void* owner, const ShapeSize& size, const btTransform& pose, int layer,
                     bool isTrigger, PhysicsBody* fresh = nullptr);
    // A body made ahead of its first Add (a pooled collider made at set-up); DeleteBody frees
    // one that never went to Add.
    static PhysicsBody* NewBody();
    static void DeleteBody(PhysicsBody* body);
    void Remove(PhysicsBody* body);
    // Takes the body out of every query and contact while it stays in Bullet's world, so that
    // bringing it back (a pooled object switched on again) allocates nothing. Unpark brings it
    // back at its current pose. A parked body does not count in BodyCount.
    void Park(PhysicsBody* body);
    void Unpark(PhysicsBody* body);
    void SetPose(PhysicsBody* body, const btTransform& pose);
    void SetSize(PhysicsBody* body, const ShapeSize& size);
    void SetLayer(PhysicsBody* body, int layer);
    void SetTrigger(PhysicsBody* body, bool isTrigger);

    // dir need not be normalised; a zero dir never hits. maxDistance may be infinite.
    bool Raycast(const btVector3& origin, const btVector3& dir, float maxDistance, const QueryFilter& filter,
                 RayHitInfo* hit) const;
    // Every body the ray enters, nearest first (ties by id).
    std::vector<RayHitInfo> RaycastAll(const btVector3& origin, const btVector3& dir, float maxDistance,
                                       const QueryFilter& filter) const;

    // Bodies touching or containing the shape (box, sphere or capsule), in id order, written to
    // `out` (its capacity is reused: a warmed-up query allocates nothing).
    void Overlap(const ShapeSize& shape, const btTransform& pose, const QueryFilter& filter,
                 std::vector<PhysicsBody*>& out) const;
    std::vector<PhysicsBody*> Overlap(const ShapeSize& shape, const btTransform& pose,
                                      const QueryFilter& filter) const {
        std::vector<PhysicsBody*> out;
        Overlap(shape, pose, filter, out);
        return out;
    }

    int BodyCount() const { return bodyCount_; }
    // The Bullet world itself, for queries built on its sweeps and contact tests.
    btCollisionWorld& BulletWorld() const { return *world_; }

private:
    void CollectRayCandidates(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                              std::vector<PhysicsBody*>& out) const;

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    int bodyCount_ = 0;
    mutable std::vector<PhysicsBody*> candidates_;
    // Removed bodies kept with their collision object and shape, so a collider that leaves and
    // rejoins the world (a pooled object switched off and on) costs no allocation.
    std::vector<PhysicsBody*> spare_;
};

struct PhysicsBody {
    int id = 0;
    void* owner = nullptr;
    // Contacts: whether the owner counts as a body, as of that epoch of bodies made (0: not
    // known yet, or the owner's object was re-parented since).
    uint64_t moverEpoch = 0;
    bool mover = false;
    bool parked = false;
    int parkedGroup = 0, parkedMask = 0;  // the broadphase filter while parked away
    int layer = 0;
    bool isTrigger = false;
    ShapeSize size;
    btTransform pose;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
};

// Exact ray test of one body; origin/dir in world space, dir unit length. Returns the entry
// distance, or a negative value for no hit (including a ray that starts inside).
float RayTestBody(const PhysicsBody& body, const btVector3& origin, const btVector3& dir, float maxDistance,
                  btVector3* normal);

}  // namespace engine
