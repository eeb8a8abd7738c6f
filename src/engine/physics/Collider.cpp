#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
// Exact: the vector == is approximate, and a collider must follow even the smallest move.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
// A lossy scale read through a rotating parent wobbles in its last bits; rebuilding the shape
// for that would cost an allocation every frame, so scales this close count as the same.
bool SameScale(Vector3 a, Vector3 b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(y)); };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}
}  // namespace

// The colliders following each watched object, in the order they were added. The pose hook
// runs on every pose write of a watched object and of each of its ancestors, so the lookup is
// one probe into one array (open addressing, linear probing, removals shift the run back)
// rather than a walk through a node map's bucket.
class FollowTable {
public:
    // The list of `go`, or null when no collider follows it.
    std::vector<Collider*>* Find(const GameObject* go) {
        if (!go || slots_.empty()) return nullptr;  // a null key would match a free slot
        for (size_t i = Home(go);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == go) return &s.list;
            if (!s.key) return nullptr;
        }
    }
    // The list of `go`, made empty when there was none.
    std::vector<Collider*>& Get(const GameObject* go) {
        if (std::vector<Collider*>* list = Find(go)) return *list;
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        size_t i = Home(go);
        while (slots_[i].key) i = (i + 1) & mask_;
        ++used_;
        slots_[i].key = go;
        return slots_[i].list;
    }
    void Erase(const GameObject* go) {
        if (!go || slots_.empty()) return;
        size_t i = Home(go);
        while (slots_[i].key != go) {
            if (!slots_[i].key) return;
            i = (i + 1) & mask_;
        }
        --used_;
        // Shift back every later entry of the run that may sit in the freed slot, so each
        // stays reachable from its home without markers of removed entries.
        for (size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            size_t home = Home(slots_[j].key);
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                slots_[i].key = slots_[j].key;
                slots_[i].list.swap(slots_[j].list);
                i = j;
            }
        }
        slots_[i].key = nullptr;
        slots_[i].list.clear();
    }

private:
    struct Slot {
        const GameObject* key = nullptr;
        std::vector<Collider*> list;
    };
    size_t Home(const GameObject* go) const {
        // Fibonacci hashing: the top bits of the address times 2^64 / phi.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(go) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        size_t size = old.empty() ? 64 : old.size() * 2;
        slots_ = std::vector<Slot>(size);
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        for (Slot& s : old) {
            if (!s.key) continue;
            size_t i = Home(s.key);
            while (slots_[i].key) i = (i + 1) & mask_;
            slots_[i].key = s.key;
            slots_[i].list = std::move(s.list);
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
    size_t mask_ = 0;
    int shift_ = 64;
};

// Colliders whose object moved, changed layer or activity since the last query.
struct ColliderSync {
    static std::vector<Collider*>& Dirty() {
        static std::vector<Collider*> list;
        return list;
    }
    // Each collider adds and removes itself, so the table holds exactly the live colliders that
    // follow an object.
    static FollowTable& ByObject() {
        static FollowTable table;
        return table;
    }
    static void Follow(Collider* c) { ByObject().Get(c->follows_).push_back(c); }
    static void Unfollow(Collider* c) {
        FollowTable& table = ByObject();
        std::vector<Collider*>* list = table.Find(c->follows_);
        if (!list) return;
        list->erase(std::remove(list->begin(), list->end(), c), list->end());
        if (list->empty()) table.Erase(c->follows_);
    }
    static void MarkObject(GameObject* go) {
        const std::vector<Collider*>* found = ByObject().Find(go);
        if (!found) return;
        const auto& list = *found;
        if (list.size() == 1) {
            list.front()->MarkDirty();
            return;
        }
        // Several colliders: mark them in component order, as the world has always seen them.
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* comp = go->componentAt(i);
            for (Collider* c : list)
                if (c == comp) c->MarkDirty();
        }
    }
    static void OnPose(Transform* t) { MarkObject(t->gameObject()); }
    // Leaving the world is not deferred: an object switched off and on again before the next
    // query must still count as having left (its contacts enter again).
    static void OnState(GameObject* go) {
        MarkObject(go);
        if (go->activeInHierarchy()) return;
        std::vector<Collider*>* list = ByObject().Find(go);
        if (!list) return;
        for (Collider* c : *list)
            if (c->body_) c->Refresh();
    }
    // Only the colliders of a re-parented subtree have a new parent chain: only they look for
    // their body again.
    static void OnReparent(Transform* t) {
        if (std::vector<Collider*>* list = ByObject().Find(t->gameObject()))
            for (Collider* c : *list) c->ParentChainChanged();
    }
    static void InstallHooks() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        Transform::SetPoseWatcherHook(&OnPose);
        Transform::SetReparentWatcherHook(&OnReparent);
        GameObject::SetStateWatcherHook(&OnState);
    }
};

Collider::Collider() : follows_(gameObject()) {
    Contacts::Install();
    if (!follows_) return;
    ColliderSync::InstallHooks();
    ColliderSync::Follow(this);
    follows_->AddStateWatcher();
    follows_->transform()->AddPoseWatcher();
    MarkDirty();
}

Collider::~Collider() {
    if (follows_) ColliderSync::Unfollow(this);
    if (dirty_) {
        auto& list = ColliderSync::Dirty();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // An object being torn down takes its watcher counts with it (its transform may be gone).
    if (follows_ && !follows_->IsDestroyed()) {
        follows_->RemoveStateWatcher();
        follows_->transform()->RemovePoseWatcher();
    }
    if (body_) Physics::World().Remove(body_);
    if (parked_) Physics::World().Remove(parked_);
    PhysicsWorld::DeleteBody(reserved_);
}

void Collider::ReserveWorldEntry() {
    if (!body_ && !parked_ && !reserved_) reserved_ = PhysicsWorld::NewBody();
}

void Collider::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    ColliderSync::Dirty().push_back(this);
}

void Collider::SyncAll() {
    auto& list = ColliderSync::Dirty();
    // Refreshing never marks anything, but keep the walk safe against it anyway.
    for (size_t i = 0; i < list.size(); ++i) {
        Collider* c = list[i];
        c->dirty_ = false;
        c->Refresh();
    }
    list.clear();
}

void Collider::ParentChainChanged() {
    chainKnown_ = false;
    // The contact pass's answer of whether this counts as a body (0: not known).
    if (body_) body_->moverEpoch = 0;
    if (parked_) parked_->moverEpoch = 0;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!follows_) return nullptr;
    if (chainKnown_ && bodyEpochSeen_ == Rigidbody::Epoch() && !(bodyCached_ && bodyCached_->IsDestroyed()))
        return bodyCached_;
    bodyEpochSeen_ = Rigidbody::Epoch();
    chainKnown_ = true;
    bodyCached_ = nullptr;
    const Transform* t = follows_->transform();
    for (; t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && !rb->IsDestroyed()) {
            bodyCached_ = rb;
            break;
        }
    return bodyCached_;
}

int Collider::layer() const { return follows_ ? follows_->layer() : layer_; }

bool Collider::activeInHierarchy() const { return follows_ ? follows_->activeInHierarchy() : active_; }

bool Collider::IsInWorld() const {
    SyncAll();
    return body_ != nullptr;
}

void Collider::enabled(bool on) {
    enabled_ = on;
    Refresh();
}

void Collider::isTrigger(bool on) {
    isTrigger_ = on;
    if (body_) Physics::World().SetTrigger(body_, on);
}

void Collider::SetLayer(int layer) {
    if (follows_) return;
    layer_ = layer;
    if (body_) Physics::World().SetLayer(body_, layer);
}

void Collider::SetActiveInHierarchy(bool active) {
    if (follows_) return;
    active_ = active;
    Refresh();
}

void Collider::SetPlacement(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    if (follows_) return;
    Place(position, rotation, lossyScale);
}

void Collider::Place(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    bool scaleChanged = !SameScale(lossyScale, scale_);
    position_ = position;
    rotation_ = rotation;
    if (scaleChanged) scale_ = lossyScale;
    if (!body_) return;
    if (scaleChanged) {
        ShapeChanged();
        return;
    }
    Vector3 offset;
    WorldShape(scale_, &offset);
    Physics::World().SetPose(body_, WorldPose(offset));
}

btTransform Collider::WorldPose(Vector3 offset) const {
    btQuaternion q(rotation_.x, rotation_.y, rotation_.z, rotation_.w);
    if (q.length2() > 0) q.normalize();
    else q = btQuaternion::getIdentity();
    btTransform pose(q, ToBt(position_));
    pose.setOrigin(pose * ToBt(offset));
    return pose;
}

void Collider::ShapeChanged() {
    const bool wasIn = body_ != nullptr;
    if (body_) {
        Physics::World().Remove(body_);
        body_ = nullptr;
    }
    if (parked_) {
        Physics::World().Remove(parked_);
        parked_ = nullptr;
    }
    Refresh();
    // A new shape in place keeps the collider's contacts; one that takes it out of the world
    // (a controller no longer detecting collisions) is a leave like any switch.
    if (wasIn && !body_) ++worldEntry_;
}

void Collider::Refresh() {
    if (follows_) {
        // Read the object's state; while out of the world only the flags matter.
        active_ = follows_->activeInHierarchy() && !follows_->IsDestroyed() && !IsDestroyed();
        if (layer_ != follows_->layer()) {
            layer_ = follows_->layer();
            if (body_) Physics::World().SetLayer(body_, layer_);
        }
        if (enabled_ && active_) {
            const Transform* t = follows_->transform();
            Vector3 p = t->position();
            Quaternion q = t->rotation();
            Vector3 s = t->lossyScale();
            if (body_ && !(Same(p, position_) && Same(q, rotation_) && SameScale(s, scale_)))
                Place(p, q, s);
            else {
                position_ = p;
                rotation_ = q;
                scale_ = s;
            }
        }
    }
    bool want = enabled_ && active_ && InWorldByType();
    if (want && !body_ && parked_ && !SameScale(scale_, parkedScale_)) {
        Physics::World().Remove(parked_);
        parked_ = nullptr;
    }
    if (want && !body_ && parked_) {
        // Back with the shape it left with (a shape change drops the parked entry): only the
        // pose and flags need catching up.
        Vector3 offset;
        WorldShape(scale_, &offset);
        body_ = parked_;
        parked_ = nullptr;
        body_->pose = WorldPose(offset);
        Physics::World().SetLayer(body_, layer_);
        Physics::World().SetTrigger(body_, isTrigger_);
        Physics::World().Unpark(body_);
    } else if (want && !body_) {
        Vector3 offset;
        ShapeSize shape = WorldShape(scale_, &offset);
        body_ = Physics::World().Add(GetInstanceID(), this, shape, WorldPose(offset), layer_, isTrigger_,
                                     std::exchange(reserved_, nullptr));
    } else if (!want && body_) {
        ++worldEntry_;
        Physics::World().Park(body_);
        parked_ = body_;
        parkedScale_ = scale_;
        body_ = nullptr;
    }
}

Bounds Collider::bounds() const {
    SyncAll();
    if (!body_ || !body_->shape) return Bounds(position_, Vector3(0, 0, 0));
    btVector3 lo, hi;
    body_->shape->getAabb(body_->pose, lo, hi);
    Vector3 min(lo.x(), lo.y(), lo.z()), max(hi.x(), hi.y(), hi.z());
    return Bounds((min + max) * 0.5f, max - min);
}

ShapeSize BoxCollider::WorldShape(Vector3 scale, Vector3* offset) const {
    ShapeSize s;
    s.kind = ShapeKind::Box;
    s.halfExtents = btVector3(std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y),
                              std::fabs(size_.z * scale.z)) * 0.5f;
    *offset = Vector3::Scale(center_, scale);
    return s;
}

ShapeSize SphereCollider::WorldShape(Vector3 scale, Vector3* offset) const {
    ShapeSize s;
    s.kind = ShapeKind::Sphere;
    float m = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    s.radius = std::fabs(radius_) * m;
    *offset = Vector3::Scale(center_, scale);
    return s;
}

ShapeSize CapsuleCollider::WorldShape(Vector3 scale, Vector3* offset) const {
    ShapeSize s;
    s.kind = ShapeKind::Capsule;
    int axis = std::clamp(direction_, 0, 2);
    float a[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float cross = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    s.axis = axis;
    s.radius = std::fabs(radius_) * cross;
    s.height = std::max(std::fabs(height_) * a[axis], 2 * s.radius);
    *offset = Vector3::Scale(center_, scale);
    return s;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

ShapeSize MeshCollider::WorldShape(Vector3 scale, Vector3* offset) const {
    ShapeSize s;
    s.kind = ShapeKind::Mesh;
    s.vertices.reserve(vertices_.size());
    for (Vector3 v : vertices_) s.vertices.push_back(ToBt(Vector3::Scale(v, scale)));
    s.triangles = triangles_;
    // A mirrored scale turns the faces inside out; swap the winding to keep them facing out.
    if (scale.x * scale.y * scale.z < 0)
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) std::swap(s.triangles[i + 1], s.triangles[i + 2]);
    *offset = Vector3(0, 0, 0);
    return s;
}

}  // namespace engine
