#pragma once
// Colliders: shapes placed in the collision world. A collider is in the world only while it is
// enabled and its object is active; queries see every change at once.
//
// A collider added to a game object follows that object: its Transform's world pose (position,
// rotation, lossy scale), its layer and activeInHierarchy. The object tells physics what changed
// (pose and state watchers) and the world catches up lazily, right before the next query reads
// it, so many writes between two queries cost one update. A collider made without an object
// (tools, tests, benchmarks) is driven by hand through SetPlacement, SetLayer and
// SetActiveInHierarchy instead.
//
// Scale follows the usual rules: a box scales per axis, a sphere by the largest |scale|, a
// capsule's radius by the larger |scale| of its two cross axes and its height by the scale along
// its axis. Ids are instance ids, so overlap results come in creation order.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class Transform;

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool on);
    // The object's layer and activity when the collider has one.
    int layer() const;
    bool activeInHierarchy() const;
    // For colliders without an object only; ignored on one that follows its object.
    void SetLayer(int layer);
    void SetActiveInHierarchy(bool active);
    void SetPlacement(Vector3 position, Quaternion rotation, Vector3 lossyScale);

    // World-space box around the shape; empty (zero size at the position) while out of the world.
    Bounds bounds() const;
    // The body this collider moves with: its own object's Rigidbody, else the nearest
    // ancestor's; null when there is none.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider makes contacts as a body would (character controllers); contact
    // pairs need a body or such a collider on at least one side.
    virtual bool IsController() const { return false; }
    // Whether the collider is in the world now.
    bool IsInWorld() const;

    PhysicsBody* body() const { return body_; }
    // Makes the world entry now for a collider that comes into the world later (a pooled
    // object made at set-up and switched on in play), so that its first entry allocates
    // nothing. No effect on a collider that already has one.
    void ReserveWorldEntry();
    // Counts the times the collider left the world (switched off, its object deactivated), so
    // a contact can tell a stay from a leave and come back between two steps.
    uint32_t worldEntry() const { return worldEntry_; }

    // Sliding friction of a dynamic body on this surface; a body's own collider and the surface
    // combine by averaging.
    float friction = 0.6f;
    // How much of a dynamic body's speed into this surface comes back out of it (0 none, 1
    // all); a body's own collider and the surface combine by averaging.
    float bounciness = 0.0f;

    // Brings every collider whose object changed up to date. Queries call it first.
    static void SyncAll();

protected:
    Collider();
    // The shape in world units for the current scale; `offset` receives the scaled centre.
    virtual ShapeSize WorldShape(Vector3 scale, Vector3* offset) const = 0;
    // Whether the collider takes part in the world beyond being enabled and active.
    virtual bool InWorldByType() const { return true; }
    void ShapeChanged();

private:
    friend struct ColliderSync;
    void Refresh();
    void Place(Vector3 position, Quaternion rotation, Vector3 lossyScale);
    void MarkDirty();
    void ParentChainChanged();
    btTransform WorldPose(Vector3 offset) const;

    GameObject* follows_ = nullptr;  // the object whose state this collider mirrors
    // attachedRigidbody's answer, kept while no body came or went and the object's parent chain
    // stayed (a re-parenting of the object or of an ancestor forgets it).
    mutable Rigidbody* bodyCached_ = nullptr;
    mutable uint64_t bodyEpochSeen_ = ~0ull;
    mutable bool chainKnown_ = false;
    uint32_t worldEntry_ = 0;
    bool dirty_ = false;             // waiting in the sync list
    bool enabled_ = true;
    bool isTrigger_ = false;
    bool active_ = true;
    int layer_ = 0;
    Vector3 position_;
    Quaternion rotation_ = Quaternion::identity;
    Vector3 scale_{1, 1, 1};
    PhysicsBody* body_ = nullptr;
    // The world entry kept aside while the collider is out of the world (parked), taken back
    // when it comes in again with the same shape.
    PhysicsBody* parked_ = nullptr;
    Vector3 parkedScale_;
    PhysicsBody* reserved_ = nullptr;  // made by ReserveWorldEntry, not yet in a world
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void center(Vector3 c) { center_ = c; ShapeChanged(); }
    Vector3 size() const { return size_; }
    void size(Vector3 s) { size_ = s; ShapeChanged(); }
    BoxCollider() { ShapeChanged(); }

protected:
    ShapeSize WorldShape(Vector3 scale, Vector3* offset) const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() { ShapeChanged(); }
    Vector3 center() const { return center_; }
    void center(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void radius(float r) { radius_ = r; ShapeChanged(); }

protected:
    ShapeSize WorldShape(Vector3 scale, Vector3* offset) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() { ShapeChanged(); }
    Vector3 center() const { return center_; }
    void center(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void radius(float r) { radius_ = r; ShapeChanged(); }
    float height() const { return height_; }
    void height(float h) { height_ = h; ShapeChanged(); }
    // 0 = X, 1 = Y, 2 = Z
    int direction() const { return direction_; }
    void direction(int d) { direction_ = d; ShapeChanged(); }

protected:
    ShapeSize WorldShape(Vector3 scale, Vector3* offset) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh; rays do not hit its back faces.
class MeshCollider : public Collider {
public:
    MeshCollider() { ShapeChanged(); }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

protected:
    ShapeSize WorldShape(Vector3 scale, Vector3* offset) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
