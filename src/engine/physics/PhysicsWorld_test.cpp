/*
 * Tests of PhysicsWorld run against a real Bullet world: rays and overlap queries over boxes,
 * spheres, capsules and meshes, and the effect of moving, resizing, parking or relayering a body.
 * Small builders make the shapes, and the fixture owns one world plus a list of the bodies added
 * through it, which it removes before the world goes away. Most checks compare query results with
 * distances worked out by hand. Some look past the queries into Bullet's broadphase or pair cache,
 * and the last test uses Bullet's own contact test as the reference for random boxes and capsules.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace engine;

namespace {

// The arguments are half extents, so Box(1, 1, 1) is 2 units wide and its top lies 1 above its
// centre.
ShapeSize Box(float hx, float hy, float hz) {
    ShapeSize s;
    s.kind = ShapeKind::Box;
    s.halfExtents = btVector3(hx, hy, hz);
    return s;
}
ShapeSize Sphere(float r) {
    ShapeSize s;
    s.kind = ShapeKind::Sphere;
    s.radius = r;
    return s;
}
ShapeSize Capsule(float r, float h, int axis) {
    ShapeSize s;
    s.kind = ShapeKind::Capsule;
    s.radius = r;
    s.height = h;
    s.axis = axis;
    return s;
}
// A 2 x 2 quad in the XZ plane whose front faces +Y.
ShapeSize FloorQuad() {
    // The winding sets the front: edges (0, 0, 2) and (2, 0, 2) of the first triangle have the
    // cross product (0, 4, 0), which points up. Reordering the indices would turn the face over
    // and swap the front and back results.
    ShapeSize s;
    s.kind = ShapeKind::Mesh;
    s.vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    return s;
}
btTransform At(float x, float y, float z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); }

// A zero vector can't be a surface normal, so in the ray table it marks a case whose normal is not
// checked.
const btVector3 kNone(0, 0, 0);
constexpr float kInf = std::numeric_limits<float>::infinity();

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    // This body runs before the members are destroyed, so the world is still alive while the
    // bodies are handed back to it. Bodies that are still parked go through Remove as well.
    ~PhysicsWorldTest() override {
        for (auto* b : bodies) world.Remove(b);
    }
    // The body stays on the fixture's list until the test ends. A test that removes bodies itself
    // has to call world.Add directly, or the destructor would remove them a second time.
    PhysicsBody* Add(int id, const ShapeSize& s, const btTransform& pose, int layer = 0, bool trigger = false) {
        bodies.push_back(world.Add(id, nullptr, s, pose, layer, trigger));
        return bodies.back();
    }
    std::vector<PhysicsBody*> bodies;
};

// Bodies that move through each other leave nothing behind in Bullet's pair cache (no query
// reads it); the tree alone answers, so overlaps and rays still see every move at once.
TEST_F(PhysicsWorldTest, MovesKeepNoBroadphasePairsAndQueriesStillSeeThem) {
    PhysicsBody* a = Add(1, Box(1, 1, 1), At(0, 0, 0));
    PhysicsBody* b = Add(2, Sphere(0.5f), At(0.5f, 0, 0));
    Add(3, Box(1, 1, 1), At(40, 0, 0));
    auto ids = [&](const btTransform& at) {
        std::vector<int> out;
        for (auto* body : world.Overlap(Sphere(0.25f), at, {})) out.push_back(body->id);
        return out;
    };
    // The probe spans x = 0.15 to 0.65, inside both the box (-1 to 1) and the sphere (0 to 1).
    EXPECT_EQ(ids(At(0.4f, 0, 0)), (std::vector<int>{1, 2}));
    // The two bodies travel together and end at x = 40 and 40.5, right where body 3 stands, so
    // three bodies overlap when the pair count is read.
    for (int i = 1; i <= 40; ++i) {
        world.SetPose(a, At(static_cast<float>(i), 0, 0));
        world.SetPose(b, At(static_cast<float>(i) + 0.5f, 0, 0));
    }
    EXPECT_EQ(world.BulletWorld().getPairCache()->getNumOverlappingPairs(), 0);
    EXPECT_EQ(ids(At(0.4f, 0, 0)), (std::vector<int>{}));
    EXPECT_EQ(ids(At(40.4f, 0, 0)), (std::vector<int>{1, 2, 3}));
    // This ray goes down through the place both bodies started from. The null result pointer asks
    // only whether something was hit.
    EXPECT_FALSE(world.Raycast({0.5f, 5, 0}, {0, -1, 0}, kInf, {}, nullptr));
}

// Pooled bodies all parked at one return point: their boxes leave that spot, so a query there
// meets only what is live (the tree filed equal parked boxes as one chain every such query
// walked), and each one comes back where its pose is when it is unparked.
TEST_F(PhysicsWorldTest, ParkedBoxesLeaveTheSpotTheyWereParkedAt) {
    // Counts bounding boxes met in the broadphase, before any exact shape test, so a parked body
    // whose box was still filed here would show up even if queries skipped it.
    struct Count : btBroadphaseAabbCallback {
        int boxes = 0;
        bool process(const btBroadphaseProxy*) override {
            ++boxes;
            return true;
        }
    };
    // Looks at a cube of side 2 around the point.
    auto boxesNear = [&](float x, float y, float z) {
        Count count;
        world.BulletWorld().getBroadphase()->aabbTest(btVector3(x - 1, y - 1, z - 1), btVector3(x + 1, y + 1, z + 1),
                                                      count);
        return count.boxes;
    };
    Add(1, Box(0.5f, 0.5f, 0.5f), At(0, 0, 0));
    std::vector<PhysicsBody*> pooled;
    for (int i = 0; i < 200; ++i) pooled.push_back(Add(100 + i, Sphere(0.1f), At(0, 0, 0)));
    // The box body plus 200 spheres, which share one identical bounding box.
    EXPECT_EQ(boxesNear(0, 0, 0), 201);
    for (PhysicsBody* b : pooled) world.Park(b);
    EXPECT_EQ(boxesNear(0, 0, 0), 1);
    // Parked bodies are not counted as present, though the world still holds them.
    EXPECT_EQ(world.BodyCount(), 1);
    // A pose given while parked waits for the unpark.
    world.SetPose(pooled[0], At(5, 0, 0));
    // SetPose on a parked body must not put its box back into the tree; only Unpark does that.
    EXPECT_EQ(boxesNear(5, 0, 0), 0);
    world.Unpark(pooled[0]);
    EXPECT_EQ(boxesNear(5, 0, 0), 1);
    ASSERT_EQ(world.Overlap(Sphere(0.2f), At(5, 0, 0), {}).size(), 1u);
    EXPECT_EQ(world.Overlap(Sphere(0.2f), At(5, 0, 0), {})[0]->id, 100);
    world.Unpark(pooled[1]);
    // This body got no new pose while parked, so it returns to the origin beside the box. The
    // first pooled one is at x = 5 and the other 198 stay parked.
    EXPECT_EQ(boxesNear(0, 0, 0), 2);
    EXPECT_EQ(world.Overlap(Sphere(0.2f), At(0, 0, 0), {}).size(), 2u);
}

}  // namespace

TEST_F(PhysicsWorldTest, RaycastAgainstEachShape) {
    PhysicsBody* box = Add(1, Box(1, 1, 1), At(0, 0, 0));
    PhysicsBody* sphere = Add(2, Sphere(0.5f), At(10, 0, 0));
    PhysicsBody* capsule = Add(3, Capsule(0.5f, 3, 0), At(0, 0, 10));  // along X, ends at x = +-1.5
    PhysicsBody* quad = Add(4, FloorQuad(), At(0, 0, -10));
    // An eighth of a turn about Y points a vertical edge of the box along the X axis, at sqrt(2)
    // from its centre instead of 1.
    btTransform turned(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4), btVector3(0, 0, 20));
    PhysicsBody* rotated = Add(5, Box(1, 1, 1), turned);
    // Distances are in world units whatever the length of dir, so a dir of length 7 still gives 4.
    // The cap seen from above is hit 0.2 beyond the cap's centre at x = 1, where the surface is
    // sqrt(0.25 - 0.04) = sqrt(0.21) high. At x = 1.8 the ray is past the tip at 1.5 and misses.
    struct Case {
        const char* what;
        btVector3 origin, dir;
        float maxDistance;
        PhysicsBody* body;  // nullptr: no hit
        float distance;
        btVector3 normal;
    } cases[] = {
        {"box top", {0, 5, 0}, {0, -1, 0}, kInf, box, 4, {0, 1, 0}},
        {"unnormalised dir", {0, 5, 0}, {0, -7, 0}, kInf, box, 4, {0, 1, 0}},
        {"box side", {-5, 0.5f, 0.5f}, {1, 0, 0}, kInf, box, 4, {-1, 0, 0}},
        {"short of the box", {0, 5, 0}, {0, -1, 0}, 3.9f, nullptr, 0, kNone},
        {"zero dir", {0, 5, 0}, {0, 0, 0}, kInf, nullptr, 0, kNone},
        {"sphere", {10, 5, 0}, {0, -1, 0}, kInf, sphere, 4.5f, {0, 1, 0}},
        {"capsule side", {0, 5, 10}, {0, -1, 0}, kInf, capsule, 4.5f, {0, 1, 0}},
        {"capsule cap", {5, 0, 10}, {-1, 0, 0}, kInf, capsule, 3.5f, {1, 0, 0}},
        {"capsule cap from above", {1.2f, 5, 10}, {0, -1, 0}, kInf, capsule, 5 - std::sqrt(0.21f), kNone},
        {"capsule beyond its tip", {1.8f, 5, 10}, {0, -1, 0}, kInf, nullptr, 0, kNone},
        {"mesh front face", {0.5f, 3, -10}, {0, -1, 0}, kInf, quad, 3, {0, 1, 0}},
        {"mesh back face", {0.5f, -3, -10}, {0, 1, 0}, kInf, nullptr, 0, kNone},
        {"rotated box corner", {-5, 0, 20}, {1, 0, 0}, kInf, rotated, 5 - std::sqrt(2.0f), kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RayHitInfo hit;
        bool got = world.Raycast(c.origin, c.dir, c.maxDistance, {}, &hit);
        ASSERT_EQ(got, c.body != nullptr);
        // On a miss there is no hit to compare. This also keeps the zero dir away from
        // normalized() below, which would divide by its length.
        if (!got) continue;
        EXPECT_EQ(hit.body, c.body);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        btVector3 expectPoint = c.origin + c.dir.normalized() * c.distance;
        EXPECT_NEAR(hit.point.distance(expectPoint), 0, 1e-4f);
        if (!c.normal.isZero()) {
            EXPECT_NEAR(hit.normal.distance(c.normal), 0, 1e-4f);
        }
    }
}

// Each inner shape holds the start point at y = 0.2, and the ray leaves through its underside
// without reporting it. The box below has its top at y = -4, hence 4.2. Bodies are added and
// removed by hand since every round uses the same ids at the same places.
TEST_F(PhysicsWorldTest, RayStartingInsideMissesThatShapeOnly) {
    for (const ShapeSize& inner : {Box(1, 1, 1), Sphere(1), Capsule(1, 4, 1)}) {
        PhysicsBody* a = world.Add(1, nullptr, inner, At(0, 0, 0), 0, false);
        PhysicsBody* b = world.Add(2, nullptr, Box(1, 1, 1), At(0, -5, 0), 0, false);
        RayHitInfo hit;
        ASSERT_TRUE(world.Raycast({0, 0.2f, 0}, {0, -1, 0}, kInf, {}, &hit));
        EXPECT_EQ(hit.body, b);
        EXPECT_NEAR(hit.distance, 4.2f, 1e-4f);
        world.Remove(a);
        world.Remove(b);
    }
}

// A trigger on layer 8 sits above a solid floor on layer 9, so the id that is hit tells which
// filter applied. An expectId of 0 means no hit: with mask 1 << 8 and triggers off, the one body
// in the mask is filtered out.
TEST_F(PhysicsWorldTest, MaskAndTriggerFilters) {
    Add(1, Box(1, 1, 1), At(0, 0, 0), 8, true);
    PhysicsBody* floor = Add(2, Box(5, 1, 5), At(0, -3, 0), 9, false);
    struct Case {
        int mask;
        bool hitTriggers;
        int expectId;
    } cases[] = {{-1, true, 1}, {-1, false, 2}, {1 << 9, true, 2}, {1 << 8, false, 0}, {0, true, 0}};
    for (const auto& c : cases) {
        RayHitInfo hit;
        bool got = world.Raycast({0, 5, 0}, {0, -1, 0}, kInf, {c.mask, c.hitTriggers}, &hit);
        EXPECT_EQ(got ? hit.body->id : 0, c.expectId) << c.mask << " " << c.hitTriggers;
    }
    // The mask must be tested against the new layer at once. The trigger on layer 8 is outside
    // this mask too, so nothing is left to hit.
    world.SetLayer(floor, 3);
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, kInf, {1 << 9, true}, nullptr));
}

TEST_F(PhysicsWorldTest, RaycastAllIsSortedByDistance) {
    Add(7, Box(1, 1, 1), At(0, -10, 0));
    Add(3, Sphere(1), At(0, -4, 0));
    Add(5, Box(1, 1, 1), At(0, 0, 0));  // the ray starts inside it
    Add(1, Box(1, 1, 1), At(9, -4, 0));  // off the ray
    // From y = 0.5 the sphere's top at -3 is 3.5 away and the far box's top at -9 is 9.5 away. The
    // far box was added first, so insertion order would fail.
    auto hits = world.RaycastAll({0, 0.5f, 0}, {0, -1, 0}, 100, {});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].body->id, 3);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);
    EXPECT_EQ(hits[1].body->id, 7);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, PoseAndSizeChangesAreSeenAtOnce) {
    PhysicsBody* b = Add(1, Box(1, 1, 1), At(0, 0, 0));
    world.SetPose(b, At(50, 0, 0));
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, kInf, {}, nullptr));
    RayHitInfo hit;
    ASSERT_TRUE(world.Raycast({50, 5, 0}, {0, -1, 0}, kInf, {}, &hit));
    // Resizing keeps the pose: the top rises from 1 to 3 at x = 50, which cuts the distance from 4
    // to 2.
    world.SetSize(b, Box(1, 3, 1));
    ASSERT_TRUE(world.Raycast({50, 5, 0}, {0, -1, 0}, kInf, {}, &hit));
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
}

// Bodies are added out of id order, so the expected lists also prove the sorting. Body 4 counts
// although it only touches: its centre is 3 away and the radii add up to 3.
TEST_F(PhysicsWorldTest, OverlapFindsTouchingAndContainedShapesInIdOrder) {
    Add(9, Box(1, 1, 1), At(0, 0, 0));
    Add(4, Sphere(0.5f), At(3, 0, 0));            // touches a sphere of radius 2.5 at the origin
    Add(6, Box(0.1f, 0.1f, 0.1f), At(0, 0.5f, 0));  // inside the query sphere
    Add(2, Capsule(0.5f, 2, 1), At(0, 0, 5));      // far
    Add(3, FloorQuad(), At(0, -2, 0));              // the quad surface is crossed
    Add(5, Sphere(0.5f), At(-2, 0, 0), 0, true);    // a trigger
    ShapeSize query = Sphere(2.5f);
    auto ids = [](const std::vector<PhysicsBody*>& v) {
        std::vector<int> out;
        for (auto* b : v) out.push_back(b->id);
        return out;
    };
    EXPECT_EQ(ids(world.Overlap(query, At(0, 0, 0), {})), (std::vector<int>{3, 4, 5, 6, 9}));
    EXPECT_EQ(ids(world.Overlap(query, At(0, 0, 0), {-1, false})), (std::vector<int>{3, 4, 6, 9}));
    EXPECT_EQ(ids(world.Overlap(Box(0.2f, 0.2f, 0.2f), At(0, 0, 5), {})), (std::vector<int>{2}));
    // This capsule lies along Z from 1.8 to 2.8, between the box that ends at z = 1 and the
    // capsule that starts at z = 4.5.
    EXPECT_EQ(ids(world.Overlap(Capsule(0.2f, 1, 2), At(0, 0, 2.3f), {})), (std::vector<int>{}));
}

// Box queries decide capsules from their exact distance: touching within 1e-4 counts, whatever
// the turn, on the box's faces, edges and ends; a small capsule 10 cm into the top of a long thin
// box is found (Bullet's general narrowphase misses that one).
TEST_F(PhysicsWorldTest, BoxOverlapDecidesCapsulesExactly) {
    // One body is reshaped and moved for each case, so the expected count is 1 or 0.
    PhysicsBody* body = Add(7, Capsule(0.5f, 2, 1), At(0, 0, 0));
    const btTransform level = At(0, 0, 0);
    const btTransform quarterTurn(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(0, 0, 0));  // length along z
    const btTransform thinAt = At(3, 1, 2);
    // Beside the thin box contact begins at 0.25 + 0.5 = 0.75, so z = 0.75005 is within the
    // tolerance and 0.76 is not. At the end's edge the offsets count together: 0.35 on both axes
    // is 0.495 away, inside the radius of 0.5, while 0.36 on both is 0.509. The small capsule's
    // lower tip is at 1.2525 - 0.1025 = 1.15, below the long box's top at 1.25. Flat boxes have a
    // zero half extent and must still be found.
    struct Case {
        const char* what;
        ShapeSize probe;
        const btTransform* pose;
        ShapeSize capsule;
        btVector3 at;
        size_t count;
    } cases[] = {
        {"a standing character reaching over the top", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1), {3, 7.5f, 0}, 1},
        {"a character 1 cm into the side", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1), {3, 0, 0.74f}, 1},
        {"a character touching the side within 1e-4", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1),
         {3, 0, 0.75005f}, 1},
        {"a character 1 cm beside the side", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1), {3, 0, 0.76f}, 0},
        {"a character 1 cm above the top", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1), {3, 8.51f, 0}, 0},
        {"reaching the end's edge", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1), {10.35f, 0, 0.6f}, 1},
        {"short of the end's edge", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 2, 1), {10.36f, 0, 0.61f}, 0},
        {"turned: inside the length", Box(10, 7.5f, 0.25f), &quarterTurn, Capsule(0.5f, 2, 1), {0, 0, 9}, 1},
        {"turned: 1 cm into the side", Box(10, 7.5f, 0.25f), &quarterTurn, Capsule(0.5f, 2, 1), {0.74f, 0, 9}, 1},
        {"turned: 1 cm beside the side", Box(10, 7.5f, 0.25f), &quarterTurn, Capsule(0.5f, 2, 1), {0.76f, 0, 9}, 0},
        {"lying along the top, 2 cm in", Box(10, 7.5f, 0.25f), &level, Capsule(0.5f, 4, 0), {0, 7.98f, 0}, 1},
        {"wholly inside", Box(10, 7.5f, 3), &level, Capsule(0.5f, 2, 2), {1, 1, 1}, 1},
        {"through a flat box", Box(2, 0, 2), &level, Capsule(0.5f, 2, 1), {0, 0.9f, 0}, 1},
        {"above a flat box", Box(2, 0, 2), &level, Capsule(0.5f, 2, 1), {0, 1.01f, 0}, 0},
        {"a small capsule 10 cm into a long thin box", Box(40, 0.25f, 0.25f), &thinAt, Capsule(0.1f, 0.205f, 1),
         {-21, 1.2525f, 2}, 1},
        {"a small capsule 10 cm above a long thin box", Box(40, 0.25f, 0.25f), &thinAt, Capsule(0.1f, 0.205f, 1),
         {-21, 1.4525f, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.SetSize(body, c.capsule);
        world.SetPose(body, btTransform(btQuaternion::getIdentity(), c.at));
        EXPECT_EQ(world.Overlap(c.probe, *c.pose, {}).size(), c.count);
    }
}

// Where Bullet's own narrowphase is sure of its answer the box query gives that answer: random
// boxes and capsules at random turns, each placed on a line through the box a little and a lot
// either side of Bullet's touching offset (found by halving).
TEST_F(PhysicsWorldTest, BoxOverlapOfCapsulesAgreesWithBullet) {
    // The fixed seed repeats the same rounds on every run of a build. Another standard library may
    // draw other values, since the distribution's algorithm is not fixed by the standard.
    std::mt19937 rng(20261228);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto turn = [&] {
        btVector3 axis(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        // An axis this short has no dependable direction to normalise, so Y stands in.
        if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
        return btQuaternion(axis.normalized(), uniform(0, 2 * SIMD_PI));
    };
    PhysicsBody* body = Add(7, Capsule(0.5f, 2, 1), At(0, 0, 0));
    // Bullet reports a negative distance for penetration. Accepting up to 1e-4 gives the reference
    // the same touching tolerance as the box query.
    struct Reference : btCollisionWorld::ContactResultCallback {
        bool touch = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() <= 1e-4f) touch = true;
            return 0;
        }
    };
    int touching = 0, apart = 0;
    for (int round = 0; round < 300; ++round) {
        const btVector3 half(uniform(0.02f, 3), uniform(0.02f, 3), uniform(0.02f, 3));
        const btTransform boxPose(turn(), btVector3(uniform(-20, 20), uniform(-5, 5), uniform(-20, 20)));
        const float radius = uniform(0.05f, 1);
        // The height exceeds the diameter by at least 0.05, so the capsule keeps a straight part,
        // and the axis cycles through X, Y and Z.
        world.SetSize(body, Capsule(radius, 2 * radius + uniform(0.05f, 4), round % 3));
        btBoxShape boxShape(half);
        // Bullet keeps the margin inside the box's outer size, so it must not exceed the smallest
        // half extent. With half extents from 0.02 up it is 0.001 here.
        boxShape.setMargin(std::min(0.001f, half[half.minAxis()]));
        // The probe is never added to the world, so the Overlap call below can't find it.
        btCollisionObject probe;
        probe.setCollisionShape(&boxShape);
        probe.setWorldTransform(boxPose);
        const btQuaternion capsuleTurn = turn();
        const btVector3 line = btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized();
        // Moves the body and returns Bullet's verdict for that spot. The body stays there, so a
        // later Overlap tests the pose of the last call.
        auto place = [&](float s) {
            world.SetPose(body, btTransform(capsuleTurn, boxPose.getOrigin() + line * s));
            Reference ref;
            world.BulletWorld().contactPairTest(&probe, body->object.get(), ref);
            return ref.touch;
        };
        // At 0 the centres coincide, so the shapes touch. At 10 they can't: the box reaches at
        // most 3 * sqrt(3) = 5.2 and the capsule 3.
        float in = 0, out = 10;
        ASSERT_TRUE(place(in));
        ASSERT_FALSE(place(out));
        // The shape touches at in and is apart at out after every halving. Both shapes are convex,
        // so there is a single changeover between them, and 24 halvings narrow it from 10 to under
        // 1e-6.
        for (int i = 0; i < 24; ++i) {
            const float mid = 0.5f * (in + out);
            (place(mid) ? in : out) = mid;
        }
        for (float offset : {-0.5f, -0.05f, -0.01f, 0.01f, 0.05f, 0.5f}) {
            // Bullet is asked again instead of trusting the sign of the offset: with small shapes,
            // in - 0.5 can come out on the far side of the box and be apart.
            const bool expected = place(in + offset);
            SCOPED_TRACE(testing::Message() << "round " << round << ", offset " << offset);
            EXPECT_EQ(world.Overlap(Box(half.x(), half.y(), half.z()), boxPose, {}).size(), expected ? 1u : 0u);
            (expected ? touching : apart) += 1;
        }
    }
    // Of 1800 samples, more than a third must fall on each side, so the test can't pass with
    // nearly everything touching or nearly everything apart.
    EXPECT_GT(touching, 600);
    EXPECT_GT(apart, 600);
}
