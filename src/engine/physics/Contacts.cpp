#include "engine/physics/Contacts.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {

// Contact points this far apart still count as touching (as the overlap queries do).
constexpr float kTouchTolerance = 1e-4f;
constexpr int kMaxPoints = 4;

struct Pair {
    int lo = 0, hi = 0;  // collider ids, lo < hi
    // Each side's world entry when the pair was found: a collider that left the world and came
    // back between two steps makes a new pair, not a stay.
    uint32_t entryA = 0, entryB = 0;
    Handle<Collider> a, b;  // a has id lo
    bool trigger = false;
    int points = 0;
    ContactPoint point[kMaxPoints];  // on b, normal towards a
};

bool KeyLess(const Pair& x, const Pair& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.entryA != y.entryA ? x.entryA < y.entryA : x.entryB < y.entryB;
}

struct State {
    std::vector<Pair> current, next;
    std::vector<const Pair*> enters, stays;
    std::vector<Pair> exits;
    // What a contact hands its behaviours, kept with its contact list's storage so delivering
    // allocates nothing once warm; one per delivery under way (a handler may cause another),
    // in a deque so those made later do not move the ones in use.
    std::deque<Collision> collisions;
    size_t delivering = 0;
};

State& S() {
    static State s;
    return s;
}

// Whether the collider counts as a body, kept on its world entry while no body came or went
// and its object's parent chain stayed (a re-parenting clears it on the moved subtree's
// colliders: Collider::ParentChainChanged). Both sides of a pair read this one answer, so they
// agree on who searches.
uint64_t MoverEpoch() { return Rigidbody::Epoch(); }
[[gnu::noinline]] void AskMover(PhysicsBody* body, Collider* c, uint64_t epoch) {
    body->moverEpoch = epoch;
    body->mover = c->IsController() || c->attachedRigidbody() != nullptr;
}
inline bool Mover(PhysicsBody* body, Collider* c, uint64_t epoch) {
    if (body->moverEpoch != epoch) AskMover(body, c, epoch);
    return body->mover;
}

struct Finder : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    Collider* selfCollider = nullptr;
    unsigned row = 0;  // the layer-matrix row of self's layer
    std::vector<Pair>* out = nullptr;
    size_t firstOfSelf = 0;  // this collider's pairs start here in *out
    uint64_t epoch = 0;      // MoverEpoch() of this pass

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self) return false;
        auto* b = static_cast<const PhysicsBody*>(obj->getUserPointer());
        return b && b->owner && !b->parked && b->layer >= 0 && b->layer < 32 && ((row >> b->layer) & 1u);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouchTolerance) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* otherObj = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* body = static_cast<PhysicsBody*>(otherObj->getUserPointer());
        auto* other = static_cast<Collider*>(body->owner);
        // Both sides search when both move; the lower id keeps the pair.
        if (other->GetInstanceID() < selfCollider->GetInstanceID() && Mover(body, other, epoch)) return 0;
        Rigidbody* rb = selfCollider->attachedRigidbody();
        if (rb && rb == other->attachedRigidbody()) return 0;
        Pair* p = nullptr;
        for (size_t i = firstOfSelf; i < out->size(); ++i)
            if ((*out)[i].a.Get() == other || (*out)[i].b.Get() == other) p = &(*out)[i];
        if (!p) {
            out->emplace_back();
            p = &out->back();
            bool selfLow = selfCollider->GetInstanceID() < other->GetInstanceID();
            p->lo = selfLow ? selfCollider->GetInstanceID() : other->GetInstanceID();
            p->hi = selfLow ? other->GetInstanceID() : selfCollider->GetInstanceID();
            p->a = selfLow ? selfCollider : other;
            p->b = selfLow ? other : selfCollider;
            p->entryA = selfLow ? selfCollider->worldEntry() : other->worldEntry();
            p->entryB = selfLow ? other->worldEntry() : selfCollider->worldEntry();
            p->trigger = selfCollider->isTrigger() || other->isTrigger();
            p->points = 0;
        }
        if (p->points < kMaxPoints) {
            // Bullet's normal points from the second object to the first.
            btVector3 n = cp.m_normalWorldOnB;
            const btVector3& onB = selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
            bool towardsA = (p->a.Get() == selfCollider) == selfFirst;
            if (!towardsA) n = -n;
            p->point[p->points++] = {{onB.x(), onB.y(), onB.z()}, {n.x(), n.y(), n.z()}, cp.getDistance()};
        }
        return 0;
    }
};

enum class Phase { Enter, Stay, Exit };

void Call(Behaviour* b, Phase phase, Collider* other, const Collision* collision) {
    SceneRuntime::ContactCallbackScope inCallback;
    SceneRuntime::Guarded([&] {
        if (!collision) {
            if (phase == Phase::Enter) b->OnTriggerEnter(other);
            else if (phase == Phase::Stay) b->OnTriggerStay(other);
            else b->OnTriggerExit(other);
        } else {
            if (phase == Phase::Enter) b->OnCollisionEnter(*collision);
            else if (phase == Phase::Stay) b->OnCollisionStay(*collision);
            else b->OnCollisionExit(*collision);
        }
    });
}

void DeliverTo(GameObject* go, Phase phase, Collider* other, const Collision* collision) {
    for (size_t i = 0; i < go->componentCount(); ++i) {
        if (go->IsDestroyed()) return;
        Component* c = go->componentAt(i);
        auto* b = c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
        if (b && !b->IsDestroyed()) Call(b, phase, other, collision);
    }
}

// One side of a pair hears of the other.
void Deliver(Collider* self, Collider* other, const Pair& p, bool selfIsA, Phase phase) {
    if (!self || !other || self->IsDestroyed() || other->IsDestroyed()) return;
    GameObject* go = self->gameObject();
    if (!go) return;
    Rigidbody* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    if (p.trigger) {
        DeliverTo(go, phase, other, nullptr);
        if (bodyObject && bodyObject != go && !bodyObject->IsDestroyed()) DeliverTo(bodyObject, phase, other, nullptr);
        return;
    }
    State& s = S();
    if (s.collisions.size() <= s.delivering) s.collisions.emplace_back();
    Collision& c = s.collisions[s.delivering];
    struct InUse {
        size_t& depth;
        explicit InUse(size_t& d) : depth(d) { ++depth; }
        ~InUse() { --depth; }
    } inUse(s.delivering);
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.contacts.clear();
    for (int i = 0; i < p.points; ++i) {
        ContactPoint cp = p.point[i];
        if (!selfIsA) cp.normal = -cp.normal;
        c.contacts.push_back(cp);
    }
    DeliverTo(go, phase, other, &c);
    if (bodyObject && bodyObject != go && !bodyObject->IsDestroyed()) DeliverTo(bodyObject, phase, other, &c);
}

void DeliverPair(const Pair& p, Phase phase) {
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    Deliver(a, b, p, true, phase);
    Deliver(p.b.Get(), p.a.Get(), p, false, phase);
}

}  // namespace

void Contacts::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        FrameLoop::AddPhaseCallback(FramePhase::FixedContacts, [] { Contacts::Step(); });
        FrameLoop::AddResetCallback([] {
            State& s = S();
            s.current.clear();
            s.next.clear();
        });
    });
}

int Contacts::PairCount() { return static_cast<int>(S().current.size()); }

void Contacts::Step() {
    Collider::SyncAll();
    State& s = S();
    s.next.clear();
    btCollisionWorld& world = Physics::World().BulletWorld();
    const LayerTable& layers = LayerTable::Current();
    Finder finder;
    finder.out = &s.next;
    finder.epoch = MoverEpoch();  // nothing is re-parented or made while the pass searches
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* obj = objects[i];
        auto* body = static_cast<PhysicsBody*>(obj->getUserPointer());
        auto* c = body && !body->parked ? static_cast<Collider*>(body->owner) : nullptr;
        if (!c) continue;
        if (!Mover(body, c, finder.epoch)) continue;
        finder.self = obj;
        finder.selfCollider = c;
        finder.row = static_cast<unsigned>(layers.GetCollisionMask(body->layer));
        finder.firstOfSelf = s.next.size();
        world.contactTest(obj, finder);
    }
    std::sort(s.next.begin(), s.next.end(), KeyLess);

    // Compare with the last step: both lists are sorted by key.
    s.enters.clear();
    s.stays.clear();
    s.exits.clear();
    size_t i = 0, j = 0;
    while (i < s.next.size() || j < s.current.size()) {
        if (j == s.current.size() || (i < s.next.size() && KeyLess(s.next[i], s.current[j]))) {
            s.enters.push_back(&s.next[i++]);
        } else if (i == s.next.size() || KeyLess(s.current[j], s.next[i])) {
            const Pair& gone = s.current[j++];
            Collider* a = gone.a.Get();
            Collider* b = gone.b.Get();
            // A pair that ended by disable, destroy or deactivation ends silently, also when
            // the collider is back in the world by now (elsewhere, or as a new pair).
            if (a && b && a->body() && b->body() && a->worldEntry() == gone.entryA && b->worldEntry() == gone.entryB)
                s.exits.push_back(gone);
        } else {
            s.stays.push_back(&s.next[i]);
            ++i;
            ++j;
        }
    }
    s.current.swap(s.next);
    // The pointers above point into what is now `current`, which stays put while we call out.
    for (const Pair* p : s.enters) DeliverPair(*p, Phase::Enter);
    for (const Pair* p : s.stays) DeliverPair(*p, Phase::Stay);
    for (const Pair& p : s.exits) DeliverPair(p, Phase::Exit);
}

}  // namespace engine
