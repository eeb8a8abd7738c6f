/*
 * Tests of the Physics queries through collider objects, checking how placement, scale, layer,
 * trigger flag and enabled state reach the ray and overlap results. The colliders are locals with
 * no scene or fixed step around them: SetPlacement supplies the pose and scale, and the next query
 * must already see it. The queries take no world argument, so the tests share one, and each relies
 * on earlier colliders leaving it when they are destroyed. The global trigger setting is shared in
 * the same way.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider.h"

using namespace engine;

namespace {
const Vector3 kDown(0, -1, 0);

// Returns -1 for a miss, which no real hit can give, so callers test the sign to learn whether
// anything was there.
float DistanceDown(Vector3 from, int mask = LayerMask::kDefaultRaycastLayers) {
    RaycastHit hit;
    return Physics::Raycast(from, kDown, &hit, Physics::kInfinity, mask) ? hit.distance : -1;
}
}  // namespace

TEST(Physics, ColliderIsInTheWorldOnlyWhileEnabledAndActive) {
    BoxCollider box;
    box.SetPlacement({0, 0, 0}, Quaternion::identity, {1, 1, 1});
    // The steps run in order on one collider. Going from both off to enabled alone must not bring
    // it back; that takes both flags.
    struct Step {
        bool enabled, active, inWorld;
    } steps[] = {{true, true, true}, {false, true, false}, {false, false, false},
                 {true, false, false}, {true, true, true}};
    for (const auto& s : steps) {
        box.enabled(s.enabled);
        box.SetActiveInHierarchy(s.active);
        EXPECT_EQ(box.IsInWorld(), s.inWorld);
        EXPECT_EQ(DistanceDown({0, 5, 0}) >= 0, s.inWorld) << s.enabled << s.active;
    }
    box.SetPlacement({0, 2, 0}, Quaternion::identity, {1, 1, 1});
    EXPECT_FLOAT_EQ(DistanceDown({0, 5, 0}), 2.5f);  // seen without any step
    RaycastHit hit;
    // The direction is 3 long on purpose: the hit point must still be on the top face at y = 2.5.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -3, 0}, &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_FLOAT_EQ(hit.point.y, 2.5f);
    EXPECT_FLOAT_EQ(hit.normal.y, 1);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, &hit));
}

// Signs of the scale are dropped: a box of height 2 at scale -1 stays 2 high, and a sphere of
// radius 1 at (1, -3, 2) gets radius 3, so 6 across. Along X the capsule's height becomes 4 * 2 =
// 8, while its radius follows only Y and Z and stays 0.5.
TEST(Physics, ScaleRulesPerShape) {
    struct Case {
        const char* what;
        // A factory rather than a collider, so that only the current case's shape is at the origin
        // when the ray is cast.
        std::function<std::unique_ptr<Collider>()> make;
        Vector3 scale;
        Vector3 expectSize;  // world bounds
    } cases[] = {
        {"box per axis", [] { auto c = std::make_unique<BoxCollider>(); c->size({1, 2, 3}); return c; },
         {2, -1, 0.5f}, {2, 2, 1.5f}},
        {"sphere by the largest |scale|", [] { auto c = std::make_unique<SphereCollider>(); c->radius(1); return c; },
         {1, -3, 2}, {6, 6, 6}},
        {"capsule radius by the cross axes", [] {
             auto c = std::make_unique<CapsuleCollider>();
             c->radius(0.5f);
             c->height(4);
             return c;
         },
         {2, 0.5f, 3}, {3, 3, 3}},  // radius 0.5 * 3; height 4 * 0.5 = 2, at least one diameter
        {"capsule along X", [] {
             auto c = std::make_unique<CapsuleCollider>();
             c->direction(0);
             c->radius(0.5f);
             c->height(4);
             return c;
         },
         {2, 1, 1}, {8, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto collider = c.make();
        collider->SetPlacement({0, 0, 0}, Quaternion::identity, c.scale);
        Vector3 size = collider->bounds().size();
        EXPECT_NEAR(size.x, c.expectSize.x, 2e-3f);
        EXPECT_NEAR(size.y, c.expectSize.y, 2e-3f);
        EXPECT_NEAR(size.z, c.expectSize.z, 2e-3f);
        // The shape is centred under the ray, so the ray stops at half the expected height. This
        // checks the shape itself, not just its bounds.
        EXPECT_NEAR(DistanceDown({0, 10, 0}), 10 - c.expectSize.y / 2, 1e-3f);
    }
}

TEST(Physics, CentreFollowsRotationAndScale) {
    BoxCollider box;
    box.center({0, 0, 1});
    // The local centre (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by 5.
    // The box is 2 high there, so a ray from y = 5 travels 4.
    box.SetPlacement({5, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});  // centre lands at x = 7
    EXPECT_NEAR(box.bounds().center.x, 7, 1e-4f);
    EXPECT_NEAR(DistanceDown({7, 5, 0}), 4, 1e-4f);
}

TEST(Physics, QueriesHitTriggersByDefaultWithAPerQueryOverride) {
    SphereCollider trigger;
    trigger.isTrigger(true);
    trigger.SetPlacement({0, 0, 0}, Quaternion::identity, {1, 1, 1});
    BoxCollider floor;
    floor.size({10, 1, 10});
    floor.SetPlacement({0, -3, 0}, Quaternion::identity, {1, 1, 1});
    // The global flag decides only under UseGlobal; Ignore and Collide override it in either
    // direction. With the trigger skipped, the ray goes on to the floor.
    struct Case {
        bool global;
        QueryTriggerInteraction q;
        Collider* expect;
    } cases[] = {{true, QueryTriggerInteraction::UseGlobal, &trigger},
                 {true, QueryTriggerInteraction::Ignore, &floor},
                 {false, QueryTriggerInteraction::UseGlobal, &floor},
                 {false, QueryTriggerInteraction::Collide, &trigger}};
    for (const auto& c : cases) {
        Physics::queriesHitTriggers = c.global;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, kDown, &hit, 100, -1, c.q));
        EXPECT_EQ(hit.collider, c.expect);
        Collider* buf[4];
        // The floor's top is at y = -2.5, out of reach of this small sphere, so the count is 1 or
        // 0 by the trigger alone.
        int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.2f, buf, -1, c.q);
        EXPECT_EQ(n, c.expect == &trigger ? 1 : 0);
    }
    // The flag is static and the last case leaves it false, which would change the results of
    // later tests.
    Physics::queriesHitTriggers = true;
}

TEST(Physics, LayerMasksAndIgnoreRaycast) {
    BoxCollider box;
    box.SetLayer(LayerMask::kIgnoreRaycastLayer);
    box.SetPlacement({0, 0, 0}, Quaternion::identity, {1, 1, 1});
    EXPECT_LT(DistanceDown({0, 5, 0}), 0);
    EXPECT_FLOAT_EQ(DistanceDown({0, 5, 0}, 1 << LayerMask::kIgnoreRaycastLayer), 4.5f);
    // Changing the layer of a placed collider takes effect without placing it again.
    box.SetLayer(8);
    EXPECT_FLOAT_EQ(DistanceDown({0, 5, 0}), 4.5f);
    EXPECT_LT(DistanceDown({0, 5, 0}, ~(1 << 8)), 0);
}

TEST(Physics, RaycastAllSortedAndSkipsTheColliderItStartsIn) {
    SphereCollider a, b, c;
    a.SetPlacement({0, 0, 0}, Quaternion::identity, {1, 1, 1});
    b.SetPlacement({0, -6, 0}, Quaternion::identity, {1, 1, 1});
    c.SetPlacement({0, -3, 0}, Quaternion::identity, {1, 1, 1});
    // The nearer sphere c was created last, so the order shows sorting by distance. Sphere a holds
    // the start point and is left out.
    auto hits = Physics::RaycastAll({0, 0, 0}, kDown, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &c);
    EXPECT_EQ(hits[1].collider, &b);
    EXPECT_FLOAT_EQ(hits[1].distance, 5.5f);
}

TEST(Physics, OverlapsFillTheBufferInIdOrder) {
    std::vector<std::unique_ptr<SphereCollider>> spheres;
    for (int i = 0; i < 5; ++i) {
        spheres.push_back(std::make_unique<SphereCollider>());
        spheres.back()->SetPlacement({4.0f - i, 0, 0}, Quaternion::identity, {1, 1, 1});  // later ids nearer
    }
    Collider* buf[3] = {};
    // All five spheres touch, but the buffer holds three. The first three created are kept, at x =
    // 4, 3 and 2, even though nearer ones exist.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5, buf), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buf[i], spheres[i].get());
    Collider* big[8] = {};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {1.6f, 0.1f, 0.1f}, big), 3);  // x = 0, 1, 2 touch
    EXPECT_EQ(big[0], spheres[2].get());
    // Turned a quarter about Y, the box is long in Z and only 0.1 to each side in X, so just the
    // sphere at x = 0 is met.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {1.6f, 0.1f, 0.1f}, big, Quaternion::Euler(0, 90, 0)), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0, 5}, {0, 0, -5}, 0.2f, big), 1);
    // The capsule reaches x = 3.2, which takes in the spheres at 0 to 3; the one at 4 starts at
    // 3.5.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({-1, 0, 0}, {3, 0, 0}, 0.2f, big), 4);
    // The result is the number written, not the number found, so an empty buffer gives 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5, std::span<Collider*>()), 0);
}

TEST(Physics, MeshColliderFacesSurviveAMirroredScale) {
    MeshCollider mesh;
    mesh.SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
    // A negative X scale reverses the winding of every triangle, which would turn the front
    // downwards if it were not made up for. Both scales must be hit from above and missed from
    // below.
    for (Vector3 scale : {Vector3(1, 1, 1), Vector3(-2, 1, 1)}) {
        mesh.SetPlacement({0, 0, 0}, Quaternion::identity, scale);
        EXPECT_FLOAT_EQ(DistanceDown({0.5f, 3, 0.5f}), 3);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast({0.5f, -3, 0.5f}, {0, 1, 0}, &hit));
    }
}
