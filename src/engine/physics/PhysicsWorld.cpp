#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Bullet needs a finite segment; rays longer than this are cut here.
constexpr float kMaxRayLength = 1e7f;
constexpr float kParallel = 1e-12f;
// Contact points this far apart still count as touching.
constexpr float kTouchTolerance = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& s, std::unique_ptr<btTriangleMesh>& mesh) {
    switch (s.kind) {
        case ShapeKind::Box: {
            btVector3 h(std::fabs(s.halfExtents.x()), std::fabs(s.halfExtents.y()), std::fabs(s.halfExtents.z()));
            auto box = std::make_unique<btBoxShape>(h);
            // The default margin rounds the corners by 4 cm; keep the box sharp instead.
            box->setMargin(std::min(0.001f, h.minAxis() > 0 ? h[h.minAxis()] : 0.0f));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::fabs(s.radius));
        case ShapeKind::Capsule: {
            float r = std::fabs(s.radius);
            float cyl = std::max(0.0f, std::fabs(s.height) - 2 * r);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeKind::Mesh: {
            if (s.triangles.size() < 3) return nullptr;
            mesh = std::make_unique<btTriangleMesh>();
            int n = static_cast<int>(s.vertices.size());
            for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
                int a = s.triangles[i], b = s.triangles[i + 1], c = s.triangles[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                mesh->addTriangle(s.vertices[a], s.vertices[b], s.vertices[c]);
            }
            if (mesh->getNumTriangles() == 0) {
                mesh.reset();
                return nullptr;
            }
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            shape->setMargin(0);
            return shape;
        }
    }
    return nullptr;
}

bool SameShape(const ShapeSize& a, const ShapeSize& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ShapeKind::Box: return a.halfExtents == b.halfExtents;
        case ShapeKind::Sphere: return a.radius == b.radius;
        case ShapeKind::Capsule: return a.radius == b.radius && a.height == b.height && a.axis == b.axis;
        case ShapeKind::Mesh: return false;
    }
    return false;
}

// `kept`: the shape the body had when it was last removed, reused when it has the same size.
void BuildObject(PhysicsBody& b, btCollisionWorld& world, const ShapeSize* kept = nullptr) {
    if (!(kept && b.shape && SameShape(*kept, b.size))) {
        b.shape.reset();
        b.mesh.reset();
        b.shape = MakeShape(b.size, b.mesh);
    }
    if (!b.shape) {
        b.object.reset();
        return;
    }
    if (b.object) {
        // A fresh object in the kept memory: nothing of its previous life carries over.
        b.object->~btCollisionObject();
        new (b.object.get()) btCollisionObject();
    } else {
        b.object = std::make_unique<btCollisionObject>();
    }
    b.object->setCollisionShape(b.shape.get());
    b.object->setWorldTransform(b.pose);
    b.object->setUserPointer(&b);
    world.addCollisionObject(b.object.get());
}

// Out of the world; `keep` leaves the object and shape for BuildObject to reuse.
void DropObject(PhysicsBody& b, btCollisionWorld& world, bool keep = false) {
    if (b.object && b.object->getBroadphaseHandle()) world.removeCollisionObject(b.object.get());
    if (keep) return;
    b.object.reset();
    b.shape.reset();
    b.mesh.reset();
}

// Where a parked body's box waits: a spot of its own on a grid of metre cells a long way below
// play (the grid spans a kilometre square; bodies whose ids share a cell just share it).
void ParkedBox(int id, btVector3& lo, btVector3& hi) {
    constexpr float kDepth = -100000.0f, kHalf = 0.25f;
    const auto cell = static_cast<uint32_t>(id) & 0xFFFFFu;
    const btVector3 centre(static_cast<float>(cell & 0x3FFu), kDepth, static_cast<float>(cell >> 10));
    lo = centre - btVector3(kHalf, kHalf, kHalf);
    hi = centre + btVector3(kHalf, kHalf, kHalf);
}

bool Accepts(const PhysicsBody& b, const QueryFilter& f) {
    if (b.parked) return false;
    if (b.layer < 0 || b.layer > 31 || ((static_cast<unsigned>(f.layerMask) >> b.layer) & 1u) == 0) return false;
    return f.hitTriggers || !b.isTrigger;
}

// Slab test of a ray from outside against a centred box. Returns entry t or -1.
float RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, int* axis) {
    if (std::fabs(o.x()) <= h.x() && std::fabs(o.y()) <= h.y() && std::fabs(o.z()) <= h.z()) return -1;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int enter = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (std::fabs(o[i]) > h[i]) return -1;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            enter = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    if (enter < 0 || tmin < 0 || tmin > maxT) return -1;
    *axis = enter;
    return tmin;
}

float RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT) {
    btVector3 m = o - c;
    float b = m.dot(d);
    float cc = m.dot(m) - r * r;
    if (cc <= 0 || b > 0) return -1;
    float disc = b * b - cc;
    if (disc < 0) return -1;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxT) return -1;
    return t;
}

float RayCapsule(const btVector3& o, const btVector3& d, int axis, float hh, float r, float maxT,
                 btVector3* localNormal) {
    btVector3 e(0, 0, 0);
    e[axis] = 1;
    float along = std::clamp(o.dot(e), -hh, hh);
    if ((o - e * along).length2() <= r * r) return -1;

    float best = -1;
    // The side: an infinite cylinder around the axis, kept where the hit lies between the caps.
    btVector3 op = o - e * o.dot(e);
    btVector3 dp = d - e * d.dot(e);
    float a = dp.dot(dp);
    if (a > kParallel) {
        float b = op.dot(dp);
        float c = op.dot(op) - r * r;
        float disc = b * b - a * c;
        if (disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            float y = (o + d * t).dot(e);
            if (t >= 0 && t <= maxT && y >= -hh && y <= hh) {
                best = t;
                *localNormal = (op + dp * t).normalized();
            }
        }
    }
    for (float sign : {-1.0f, 1.0f}) {
        btVector3 c = e * (sign * hh);
        float t = RaySphere(o, d, c, r, maxT);
        if (t >= 0 && (best < 0 || t < best)) {
            best = t;
            *localNormal = ((o + d * t) - c).normalized();
        }
    }
    return best;
}

// Squared distance between the segment a-b and the centred box |x_i| <= e_i, all in the box's
// frame (0 when they meet). The squared distance of a point to the box is convex and quadratic
// between the parameters where the segment crosses a face plane, so the least of each piece's
// minimum is exact.
double SegmentBoxDistance2(const btVector3& a, const btVector3& b, const btVector3& e) {
    const double o[3] = {a.x(), a.y(), a.z()};
    const double d[3] = {double(b.x()) - o[0], double(b.y()) - o[1], double(b.z()) - o[2]};
    const double h[3] = {e.x(), e.y(), e.z()};
    auto at = [&](double t) {
        double sum = 0;
        for (int i = 0; i < 3; ++i) {
            double out = std::fabs(o[i] + t * d[i]) - h[i];
            if (out > 0) sum += out * out;
        }
        return sum;
    };
    double cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (double face : {-h[i], h[i]}) {
            double t = (face - o[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int k = 1; k < n; ++k)  // a handful of values: an insertion sort
        for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    double best = std::min(at(0), at(1));
    for (int k = 0; k + 1 < n; ++k) {
        double t0 = cuts[k], t1 = cuts[k + 1];
        if (!(t1 > t0)) continue;
        // Within the piece each axis is inside, or beyond one face: the sum is one quadratic.
        double mid = 0.5 * (t0 + t1), num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            double x = o[i] + mid * d[i];
            if (std::fabs(x) <= h[i]) continue;
            double rel = o[i] - (x > 0 ? h[i] : -h[i]);
            num += rel * d[i];
            den += d[i] * d[i];
        }
        if (den > 0) best = std::min(best, at(std::clamp(-num / den, t0, t1)));
    }
    return best;
}

// A box probe against a capsule body. Bullet's general narrowphase runs GJK and, for a capsule
// that reaches into the box, EPA on every such pair; here the distance is exact, on the same
// rounded shapes Bullet holds (the box's core grown by its margin, the capsule's segment by its
// radius). Only a pose that is not finite is left to Bullet.
enum class Verdict { Touch, Apart, Unknown };

Verdict BoxAgainstCapsule(const btTransform& boxInverse, const btVector3& boxCore, float boxMargin,
                          const btCapsuleShape& capsule, const btTransform& capsulePose) {
    btVector3 tip(0, 0, 0);
    tip[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btTransform local = boxInverse * capsulePose;
    const double gap = std::sqrt(SegmentBoxDistance2(local(tip), local(-tip), boxCore)) -
                       double(capsule.getRadius()) - double(boxMargin);
    if (!std::isfinite(gap)) return Verdict::Unknown;
    return gap <= kTouchTolerance ? Verdict::Touch : Verdict::Apart;
}

struct MeshRayCallback : btTriangleRaycastCallback {
    btVector3 normal{0, 0, 0};
    bool hit = false;
    MeshRayCallback(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
        if (hitFraction < m_hitFraction) {
            m_hitFraction = hitFraction;
            normal = hitNormalLocal;
            hit = true;
        }
        return m_hitFraction;
    }
};

}  // namespace

float RayTestBody(const PhysicsBody& body, const btVector3& origin, const btVector3& dir, float maxDistance,
                  btVector3* normal) {
    if (!body.object) return -1;
    const btMatrix3x3& basis = body.pose.getBasis();
    btVector3 o = (origin - body.pose.getOrigin()) * basis;  // v * M = transpose(M) * v
    btVector3 d = dir * basis;
    btVector3 n(0, 0, 0);
    float t = -1;
    const ShapeSize& s = body.size;
    switch (s.kind) {
        case ShapeKind::Box: {
            btVector3 h(std::fabs(s.halfExtents.x()), std::fabs(s.halfExtents.y()), std::fabs(s.halfExtents.z()));
            int axis = 0;
            t = RayBox(o, d, h, maxDistance, &axis);
            if (t >= 0) n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
            break;
        }
        case ShapeKind::Sphere:
            t = RaySphere(o, d, btVector3(0, 0, 0), std::fabs(s.radius), maxDistance);
            if (t >= 0) n = (o + d * t).normalized();
            break;
        case ShapeKind::Capsule: {
            float r = std::fabs(s.radius);
            float hh = std::max(0.0f, std::fabs(s.height) * 0.5f - r);
            t = RayCapsule(o, d, std::clamp(s.axis, 0, 2), hh, r, maxDistance, &n);
            break;
        }
        case ShapeKind::Mesh: {
            // Clip the ray to the mesh's box first so the hit fraction keeps its precision.
            btVector3 lo, hi;
            body.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 centre = (lo + hi) * 0.5f;
            btVector3 half = (hi - lo) * 0.5f + btVector3(1e-3f, 1e-3f, 1e-3f);
            btVector3 oc = o - centre;
            float t0 = 0, t1 = maxDistance;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(d[i]) < kParallel) {
                    if (std::fabs(oc[i]) > half[i]) return -1;
                    continue;
                }
                float a = (-half[i] - oc[i]) / d[i];
                float b = (half[i] - oc[i]) / d[i];
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                if (t0 > t1) return -1;
            }
            btVector3 from = o + d * t0, to = o + d * t1;
            MeshRayCallback cb(from, to);
            static_cast<btBvhTriangleMeshShape*>(body.shape.get())->performRaycast(&cb, from, to);
            if (!cb.hit) return -1;
            t = t0 + (t1 - t0) * cb.m_hitFraction;
            n = cb.normal.normalized();
            break;
        }
    }
    if (t < 0) return -1;
    if (normal) *normal = basis * n;
    return t;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get())) {
    // Queries and contacts walk the broadphase tree (aabbTest, rayTest) and never read Bullet's
    // overlapping-pair cache. Left eager, every body whose box moved would also search both
    // trees for new pairs and file them in that cache, which only a world step (never taken
    // here) cleans, so it keeps growing and every removal walks it. Deferred, a pose change
    // updates the body's leaf in the tree and nothing else.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* b : spare_) delete b;
}

PhysicsBody* PhysicsWorld::NewBody() { return new PhysicsBody; }

void PhysicsWorld::DeleteBody(PhysicsBody* body) { delete body; }

PhysicsBody* PhysicsWorld::Add(int id, void* owner, const ShapeSize& size, const btTransform& pose, int layer,
                               bool isTrigger, PhysicsBody* fresh) {
    PhysicsBody* b;
    ShapeSize kept;
    bool reuse = false;
    if (fresh) {
        b = fresh;
    } else if (!spare_.empty()) {
        b = spare_.back();
        spare_.pop_back();
        reuse = true;
        kept = std::move(b->size);
        // Every field as a new body has it, except the kept object and shape.
        b->moverEpoch = 0;
        b->mover = false;
        b->parked = false;
    } else {
        b = new PhysicsBody;
    }
    b->id = id;
    b->owner = owner;
    b->layer = layer;
    b->isTrigger = isTrigger;
    b->size = size;
    b->pose = pose;
    BuildObject(*b, *world_, reuse ? &kept : nullptr);
    ++bodyCount_;
    return b;
}

void PhysicsWorld::Remove(PhysicsBody* body) {
    if (!body) return;
    // Meshes are large and rarely switched: only primitive bodies are kept.
    const bool keep = body->size.kind != ShapeKind::Mesh;
    DropObject(*body, *world_, keep);
    if (!body->parked) --bodyCount_;
    if (!keep) {
        delete body;
        return;
    }
    body->owner = nullptr;
    spare_.push_back(body);
}

void PhysicsWorld::Park(PhysicsBody* body) {
    if (!body || body->parked) return;
    body->parked = true;
    --bodyCount_;
    if (!body->object) return;
    // With no filter group or mask the broadphase pairs it with nothing.
    if (btBroadphaseProxy* proxy = body->object->getBroadphaseHandle()) {
        body->parkedGroup = proxy->m_collisionFilterGroup;
        body->parkedMask = proxy->m_collisionFilterMask;
        proxy->m_collisionFilterGroup = 0;
        proxy->m_collisionFilterMask = 0;
        // Every query already passes it by, but its box still sat in the tree where it left
        // play: pooled bodies parked at one spot (a pool's return point) piled up as equal
        // boxes, which the tree files as one long chain that every query near that spot walks
        // to its end. Parked, the box waits far below play on a spot of its own instead (the
        // leaf is moved, so nothing is allocated); Unpark puts it back at the body's pose.
        btVector3 lo, hi;
        ParkedBox(body->id, lo, hi);
        broadphase_->setAabb(proxy, lo, hi, dispatcher_.get());
    }
}

void PhysicsWorld::Unpark(PhysicsBody* body) {
    if (!body || !body->parked) return;
    body->parked = false;
    body->moverEpoch = 0;  // whether it counts as a body is asked again
    ++bodyCount_;
    if (!body->object) return;
    if (btBroadphaseProxy* proxy = body->object->getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = body->parkedGroup;
        proxy->m_collisionFilterMask = body->parkedMask;
    }
    body->object->setWorldTransform(body->pose);
    world_->updateSingleAabb(body->object.get());
}

void PhysicsWorld::SetPose(PhysicsBody* body, const btTransform& pose) {
    body->pose = pose;
    // A parked box stays where Park put it; Unpark places it at this pose.
    if (!body->object || body->parked) return;
    body->object->setWorldTransform(pose);
    world_->updateSingleAabb(body->object.get());
}

void PhysicsWorld::SetSize(PhysicsBody* body, const ShapeSize& size) {
    DropObject(*body, *world_);
    body->size = size;
    BuildObject(*body, *world_);
}

void PhysicsWorld::SetLayer(PhysicsBody* body, int layer) { body->layer = layer; }
void PhysicsWorld::SetTrigger(PhysicsBody* body, bool isTrigger) { body->isTrigger = isTrigger; }

void PhysicsWorld::CollectRayCandidates(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                                        std::vector<PhysicsBody*>& out) const {
    // The broadphase walk calls needsCollision for every box the segment crosses; answering
    // false keeps Bullet's own narrowphase out of it.
    struct Collector : btCollisionWorld::RayResultCallback {
        std::vector<PhysicsBody*>* out;
        QueryFilter filter;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* b = static_cast<PhysicsBody*>(obj->getUserPointer());
            if (b && Accepts(*b, filter)) out->push_back(b);
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
    } collector;
    collector.out = &out;
    collector.filter = filter;
    out.clear();
    world_->rayTest(from, to, collector);
}

bool PhysicsWorld::Raycast(const btVector3& origin, const btVector3& dir, float maxDistance,
                           const QueryFilter& filter, RayHitInfo* hit) const {
    float len = dir.length();
    if (!(len > 0) || !std::isfinite(len) || !(maxDistance >= 0)) return false;
    btVector3 d = dir / len;
    float reach = std::min(maxDistance, kMaxRayLength);
    CollectRayCandidates(origin, origin + d * reach, filter, candidates_);
    RayHitInfo best;
    float bestT = -1;
    for (PhysicsBody* b : candidates_) {
        btVector3 n;
        float t = RayTestBody(*b, origin, d, reach, &n);
        if (t < 0) continue;
        if (bestT < 0 || t < bestT || (t == bestT && b->id < best.body->id)) {
            bestT = t;
            best.body = b;
            best.normal = n;
        }
    }
    if (bestT < 0) return false;
    if (hit) {
        *hit = best;
        hit->distance = bestT;
        hit->point = origin + d * bestT;
    }
    return true;
}

std::vector<RayHitInfo> PhysicsWorld::RaycastAll(const btVector3& origin, const btVector3& dir, float maxDistance,
                                                 const QueryFilter& filter) const {
    std::vector<RayHitInfo> hits;
    float len = dir.length();
    if (!(len > 0) || !std::isfinite(len) || !(maxDistance >= 0)) return hits;
    btVector3 d = dir / len;
    float reach = std::min(maxDistance, kMaxRayLength);
    CollectRayCandidates(origin, origin + d * reach, filter, candidates_);
    for (PhysicsBody* b : candidates_) {
        btVector3 n;
        float t = RayTestBody(*b, origin, d, reach, &n);
        if (t < 0) continue;
        hits.push_back({b, origin + d * t, n, t});
    }
    std::sort(hits.begin(), hits.end(), [](const RayHitInfo& a, const RayHitInfo& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.body->id < b.body->id;
    });
    return hits;
}

void PhysicsWorld::Overlap(const ShapeSize& shape, const btTransform& pose, const QueryFilter& filter,
                           std::vector<PhysicsBody*>& found) const {
    found.clear();
    // The probe lives on the stack: a query allocates nothing once `found` has grown.
    float r = std::fabs(shape.radius);
    float cyl = std::max(0.0f, std::fabs(shape.height) - 2 * r);
    btVector3 h = shape.halfExtents.absolute();
    btBoxShape box(h);
    box.setMargin(std::min(0.001f, h[h.minAxis()]));
    btSphereShape sphere(r);
    btCapsuleShapeX capsuleX(r, cyl);
    btCapsuleShape capsuleY(r, cyl);
    btCapsuleShapeZ capsuleZ(r, cyl);
    btCollisionShape* probeShape = nullptr;
    switch (shape.kind) {
        case ShapeKind::Box: probeShape = &box; break;
        case ShapeKind::Sphere: probeShape = &sphere; break;
        case ShapeKind::Capsule:
            probeShape = shape.axis == 0 ? static_cast<btCollisionShape*>(&capsuleX)
                         : shape.axis == 2 ? static_cast<btCollisionShape*>(&capsuleZ)
                                           : static_cast<btCollisionShape*>(&capsuleY);
            break;
        case ShapeKind::Mesh: return;
    }
    btCollisionObject probe;
    probe.setCollisionShape(probeShape);
    probe.setWorldTransform(pose);

    struct Collector : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        QueryFilter filter;
        std::vector<PhysicsBody*>* found;
        bool sphereProbe = false;
        btVector3 centre{0, 0, 0};
        float radius = 0;
        const btBoxShape* box = nullptr;  // a box probe, and the world into its frame
        btTransform boxInverse;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* b = static_cast<PhysicsBody*>(obj->getUserPointer());
            if (!b || !Accepts(*b, filter)) return false;
            // A sphere against a box or a sphere, and a box against a capsule, are decided
            // exactly here, without the general narrowphase; everything else goes on to Bullet.
            if (sphereProbe && b->size.kind == ShapeKind::Box) {
                btVector3 local = b->pose.invXform(centre);
                btVector3 h = b->size.halfExtents.absolute();
                btVector3 clamped(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                                  std::clamp(local.z(), -h.z(), h.z()));
                if ((local - clamped).length() - radius <= kTouchTolerance) found->push_back(b);
                return false;
            }
            if (sphereProbe && b->size.kind == ShapeKind::Sphere) {
                float d = (b->pose.getOrigin() - centre).length() - radius - std::fabs(b->size.radius);
                if (d <= kTouchTolerance) found->push_back(b);
                return false;
            }
            if (box && obj->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
                switch (BoxAgainstCapsule(boxInverse, box->getHalfExtentsWithoutMargin(), box->getMargin(),
                                          *static_cast<const btCapsuleShape*>(obj->getCollisionShape()),
                                          obj->getWorldTransform())) {
                    case Verdict::Touch: found->push_back(b); return false;
                    case Verdict::Apart: return false;
                    case Verdict::Unknown: break;
                }
            }
            return true;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > kTouchTolerance) return 0;
            const btCollisionObject* other =
                w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
            found->push_back(static_cast<PhysicsBody*>(other->getUserPointer()));
            return 0;
        }
    } collector;
    collector.probe = &probe;
    collector.filter = filter;
    collector.found = &found;
    collector.sphereProbe = shape.kind == ShapeKind::Sphere;
    collector.centre = pose.getOrigin();
    collector.radius = r;
    if (shape.kind == ShapeKind::Box) {
        collector.box = &box;
        collector.boxInverse = pose.inverse();
    }
    world_->contactTest(&probe, collector);
    std::sort(found.begin(), found.end(), [](PhysicsBody* a, PhysicsBody* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace engine
