#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Normals this close to horizontal count as sides.
constexpr float kSideBand = 0.01f;
// Remaining motion shorter than this ends the slide.
constexpr float kRestEpsilon = 1e-6f;
// A step may land this much above stepOffset (the shapes' collision margins).
constexpr float kStepTolerance = 5e-3f;
// How far past an edge, and from how high, the face beyond it is read.
constexpr float kEdgeProbe = 0.01f;

bool Blocks(const btCollisionObject* obj, const PhysicsBody* self, int mask) {
    auto* body = static_cast<const PhysicsBody*>(obj->getUserPointer());
    if (!body || body == self || body->isTrigger || body->parked) return false;
    return LayerMask::Contains(mask, body->layer);
}

// Nearest blocking hit of a sweep, skipping surfaces the motion leaves (a capsule resting
// against a wall can move away from it).
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsBody* self;
    int mask;
    btVector3 dir;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    const btCollisionObject* object = nullptr;

    SweepCallback(const PhysicsBody* s, int m, const btVector3& d) : self(s), mask(m), dir(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) >= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;  // a convex sweep reports its hit point in world space
        object = r.m_hitCollisionObject;
        return r.m_hitFraction;
    }
};

// The deepest penetration of the capsule into a blocking collider.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const PhysicsBody* self;
    int mask;
    float depth = 0;
    btVector3 push{0, 0, 0};

    PenetrationCallback(const btCollisionObject* p, const PhysicsBody* s, int m) : probe(p), self(s), mask(m) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = -cp.getDistance();
        if (d <= depth) return 0;
        depth = d;
        // The normal points from B towards A.
        push = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

}  // namespace

struct CharacterController::Sweep {
    float distance = 0;
    Vector3 normal;
    Vector3 point;  // where the capsule touches what it hit
    const PhysicsBody* body = nullptr;
};

// The Bullet shape and probe object of a controller, rebuilt when the capsule changes.
struct ControllerShape {
    btCapsuleShape shape;
    btCollisionObject probe;
    ControllerShape(float r, float h) : shape(r, std::max(0.0f, h - 2 * r)) { probe.setCollisionShape(&shape); }
};

CharacterController::CharacterController() { ShapeChanged(); }
CharacterController::~CharacterController() = default;

ControllerShape& CharacterController::Shape() const {
    float h = std::max(height_, 2 * radius_);
    if (!shape_ || shapeRadius_ != radius_ || shapeHeight_ != h) {
        shape_ = std::make_unique<ControllerShape>(radius_, h);
        shapeRadius_ = radius_;
        shapeHeight_ = h;
    }
    return *shape_;
}

bool CharacterController::InWorldByType() const { return detectCollisions_; }


void CharacterController::center(Vector3 c) {
    center_ = c;
    ShapeChanged();
}
void CharacterController::radius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}
void CharacterController::height(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}
void CharacterController::slopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f); }

void CharacterController::detectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    ShapeChanged();
}

ShapeSize CharacterController::WorldShape(Vector3, Vector3* offset) const {
    ShapeSize s;
    s.kind = ShapeKind::Capsule;
    s.axis = 1;
    s.radius = radius_;
    s.height = std::max(height_, 2 * radius_);
    *offset = center_;
    return s;
}

int CharacterController::CollisionMask() const {
    return LayerTable::Current().GetCollisionMask(gameObject() ? gameObject()->layer() : 0);
}

bool CharacterController::SweepTest(Vector3 from, Vector3 motion, Sweep* hit) const {
    float length = motion.magnitude();
    if (!(length > 0)) return false;
    ControllerShape& cs = Shape();
    btVector3 d = ToBt(motion) / length;
    SweepCallback cb(body(), CollisionMask(), d);
    btTransform a(btQuaternion::getIdentity(), ToBt(from + center_));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + center_ + motion));
    Physics::World().BulletWorld().convexSweepTest(&cs.shape, a, b, cb, 0);
    if (!cb.object) return false;
    hit->distance = cb.m_closestHitFraction * length;
    btVector3 n = cb.normal;
    if (n.length2() > 0) n.normalize();
    hit->normal = FromBt(n);
    hit->point = FromBt(cb.point);
    hit->body = static_cast<const PhysicsBody*>(cb.object->getUserPointer());
    return true;
}

// A capsule landing on an edge touches it with a normal that leans the more the less of the
// capsule is over it; what it stands on is the face beyond the edge, read with a short ray
// just past the touching point (away from the capsule's axis).
bool CharacterController::StandsOnWalkableFace(const Sweep& landing, Vector3 axis, float cosSlope) const {
    if (landing.normal.y >= cosSlope) return true;
    if (!landing.body) return false;
    Vector3 out(landing.point.x - axis.x, 0, landing.point.z - axis.z);
    float len = out.magnitude();
    Vector3 probe = landing.point + (len > 1e-6f ? out / len * kEdgeProbe : Vector3(0, 0, 0));
    btVector3 n;
    float t = RayTestBody(*landing.body, ToBt(probe + Vector3(0, kEdgeProbe, 0)), btVector3(0, -1, 0),
                          3 * kEdgeProbe, &n);
    return t >= 0 && n.y() >= cosSlope;
}

void CharacterController::Depenetrate(Vector3& position) {
    ControllerShape& cs = Shape();
    int mask = CollisionMask();
    for (int round = 0; round < kMaxDepenetration; ++round) {
        cs.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position + center_)));
        PenetrationCallback cb(&cs.probe, body(), mask);
        Physics::World().BulletWorld().contactTest(&cs.probe, cb);
        if (cb.depth <= 1e-5f || cb.push.length2() <= 0) return;
        btVector3 n = cb.push.normalized();
        position += FromBt(n) * (cb.depth + 1e-4f);
    }
}

bool CharacterController::TryStep(Vector3& position, Vector3 horizontal, float cosSlope, float* support) {
    Sweep s;
    float up = stepOffset_;
    if (SweepTest(position, Vector3(0, up + skinWidth_, 0), &s)) up = std::clamp(s.distance - skinWidth_, 0.0f, up);
    if (up <= 0) return false;
    Vector3 p = position + Vector3(0, up, 0);
    float len = horizontal.magnitude();
    Vector3 dir = horizontal / len;
    if (SweepTest(p, dir * (len + skinWidth_), &s)) {
        float advance = std::clamp(s.distance - skinWidth_, 0.0f, len);
        if (advance <= 1e-4f) return false;
        p += dir * advance;
    } else {
        p += horizontal;
    }
    if (!SweepTest(p, Vector3(0, -(up + 2 * skinWidth_), 0), &s)) return false;
    // A step lands at most stepOffset above the ground the capsule stood on, however far the
    // raised pass reached, and on a walkable face (also when it lands on that face's edge).
    if (s.point.y > groundHeight_ + stepOffset_ + kStepTolerance) return false;
    if (!StandsOnWalkableFace(s, p, cosSlope)) return false;
    p.y -= std::max(0.0f, s.distance - skinWidth_);
    if (p.y <= position.y + 1e-4f && Vector3(p.x - position.x, 0, p.z - position.z).sqrMagnitude() < 1e-8f) return false;
    position = p;
    *support = s.point.y;
    return true;
}

int CharacterController::Move(Vector3 motion) {
    if (!enabled() || !activeInHierarchy() || !gameObject()) {
        Debug::LogError("CharacterController.Move called on inactive controller");
        return CollisionFlags::None;
    }
    if (!Finite(motion)) {
        if (!warnedNonFinite_) Debug::LogWarning("CharacterController.Move: motion is not finite, ignored");
        warnedNonFinite_ = true;
        return CollisionFlags::None;
    }
    if (motion.magnitude() < minMoveDistance_ || motion.sqrMagnitude() == 0) return CollisionFlags::None;
    Collider::SyncAll();

    Transform* t = transform();
    const Vector3 start = t->position();
    Vector3 position = start;
    Depenetrate(position);

    const float cosSlope = std::cos(slopeLimit_ * Mathf::Deg2Rad);
    const bool couldStep = isGrounded_ && stepOffset_ > 0;
    bool stepped = false;
    // Moved by someone else since its last Move: what it stood on is not known any more, its
    // feet stand in for it.
    if (!(start == lastEnd_)) groundHeight_ = start.y + center_.y - 0.5f * std::max(height_, 2 * radius_);
    float support = groundHeight_;  // the height of the last thing touched below
    int flags = CollisionFlags::None;
    Vector3 rest = motion;
    for (int i = 0; i < kMaxSlideIterations; ++i) {
        float length = rest.magnitude();
        if (length < kRestEpsilon) break;
        Sweep s;
        Vector3 dir = rest / length;
        // Swept a skin further, so a surface within the skin counts as touched.
        if (!SweepTest(position, dir * (length + skinWidth_), &s)) {
            position += rest;
            break;
        }
        float advance = std::clamp(s.distance - skinWidth_, 0.0f, length);
        position += dir * advance;
        rest -= dir * advance;
        Vector3 n = s.normal;
        bool walkable = n.y >= cosSlope;
        if (n.y > kSideBand) {
            flags |= CollisionFlags::Below;
            // Only what it can stand on is ground: the edge of a ledge touched from the side
            // is not (a step onto it sets the ground itself).
            if (walkable) support = s.point.y;
        } else if (n.y < -kSideBand) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
        Vector3 horizontal(rest.x, 0, rest.z);
        if (!walkable && n.y >= -kSideBand && couldStep && !stepped && horizontal.sqrMagnitude() > 1e-8f) {
            stepped = true;
            if (TryStep(position, horizontal, cosSlope, &support)) {
                flags = (flags & ~CollisionFlags::Sides) | CollisionFlags::Below;
                rest = Vector3(0, rest.y < 0 ? rest.y : 0, 0);
                continue;
            }
        }
        if (!walkable && n.y > -kSideBand) {
            // Too steep to climb: slide as on a vertical wall, and never upwards along it.
            Vector3 wall(n.x, 0, n.z);
            if (wall.sqrMagnitude() > 1e-12f) {
                wall = wall.normalized();
                rest -= wall * Vector3::Dot(rest, wall);
            }
            if (rest.y > 0) rest.y = 0;
            if (n.y > kSideBand && rest.y < 0) rest.y = 0;  // resting on the steep face
        } else {
            rest -= n * Vector3::Dot(rest, n);
        }
    }

    t->SetPosition(position);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (position - start) / dt : Vector3(0, 0, 0);
    collisionFlags_ = flags;
    isGrounded_ = (flags & CollisionFlags::Below) != 0;
    if (isGrounded_) groundHeight_ = support;
    lastEnd_ = position;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    if (!Finite(speed)) speed = Vector3(0, 0, 0);
    fallVelocity_ += Physics::gravity * dt;
    Vector3 motion = Vector3(speed.x, 0, speed.z) * dt + fallVelocity_ * dt;
    Move(motion);
    if (isGrounded_) fallVelocity_ = Vector3(0, 0, 0);
    return isGrounded_;
}

}  // namespace engine
