/*
 * Drives a capsule controller through scenes built from boxes and checks its final position,
 * collision flags, grounded state and log output. A test usually lays a floor, places a capsule,
 * lets it settle under gravity and then issues the moves under test. Settling matters because
 * step-up depends on the previous move having ended grounded. Position limits come from the box
 * faces, the capsule radius and the skin gap, so changing a default size or a box means
 * recomputing them.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CharacterControllerTest : public engine::testing::EngineTest {
protected:
    // The size is the full extent, so a face lies half of it from the centre along each of the
    // box's own axes.
    BoxCollider* Box(Vector3 centre, Vector3 size, Quaternion rotation = Quaternion::identity) {
        auto* go = GameObject::Create("box");
        go->transform()->SetPositionAndRotation(centre, rotation);
        auto* box = go->AddComponent<BoxCollider>();
        box->size(size);
        return box;
    }
    // A capsule of radius 0.5 and height 2 whose feet are at the object's position.
    CharacterController* Capsule(Vector3 feet) {
        auto* go = GameObject::Create("player");
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->center({0, 1, 0});
        return cc;
    }
    // The top face is at y = 0 (centre -0.5 plus half of 1), so heights in the tests read directly
    // as heights above the floor.
    void Floor() { Box({0, -0.5f, 0}, {100, 1, 100}); }
    // Each round advances a frame before the zero-speed move, leaving gravity as the only motion.
    // The capsule comes to rest and its last move ends grounded, as a later step-up requires.
    void Settle(CharacterController* cc, int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            StepFrame();
            cc->SimpleMove({0, 0, 0});
        }
    }
};

TEST_F(CharacterControllerTest, FallsUnderGravityLandsAndIsGroundedWithSkinGap) {
    Floor();
    auto* cc = Capsule({0, 3, 0});
    StepFrame();
    // One frame of falling from y = 3 cannot reach the floor, so the first call reports airborne.
    EXPECT_FALSE(cc->SimpleMove({0, 0, 0}));
    EXPECT_LT(cc->transform()->position().y, 3.0f);
    EXPECT_LT(cc->velocity().y, 0.0f);
    Settle(cc, 120);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.01f);
    EXPECT_EQ(cc->collisionFlags() & CollisionFlags::Below, CollisionFlags::Below);
    // A horizontal move on the ground touches nothing: not grounded afterwards.
    cc->Move({0.5f, 0, 0});
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().x, 0.5f, 1e-4f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStopsAtItsSkin) {
    Floor();
    Box({3, 2, 0}, {1, 4, 20});  // wall face at x = 2.5
    auto* cc = Capsule({0, 0, 0});
    Settle(cc);
    // Into the wall at 45 degrees: blocked in x, slides on in z.
    int flags = cc->Move({4, 0, 4});
    EXPECT_EQ(flags & CollisionFlags::Sides, CollisionFlags::Sides);
    Vector3 p = cc->transform()->position();
    // The face at 2.5 less the radius 0.5 and the skin 0.08 puts the centre at about 1.92;
    // touching the wall would put it at 2.0.
    EXPECT_GE(p.x, 2.5f - 0.5f - cc->skinWidth() - 1e-3f);  // kept within a skin of the face
    EXPECT_LT(p.x, 2.0f);
    EXPECT_GT(p.z, 1.5f);
    EXPECT_LE(p.z, 4.0f + 1e-3f);
    // Straight into it: no progress, never through.
    cc->Move({10, 0, 0});
    EXPECT_LT(cc->transform()->position().x, 2.0f);
}

TEST_F(CharacterControllerTest, StepsUpLowLedgesOnlyFromTheGround) {
    struct Case {
        const char* what;
        float ledge;
        bool grounded;
        bool climbs;
    } cases[] = {
        {"low ledge from the ground", 0.25f, true, true},
        {"ledge above stepOffset", 0.6f, true, false},
        {"low ledge in the air", 0.25f, false, false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Floor();
        Box({3, c.ledge / 2, 0}, {2, c.ledge, 4});  // face at x = 2, top at c.ledge
        auto* cc = Capsule({0, 0, 0});
        Settle(cc);
        if (!c.grounded) {
            // The lift is longer than minMoveDistance, so it counts as a real move. It hits
            // nothing and clears the grounded state, while the feet stay low enough, near 0.07, to
            // meet the 0.25 ledge.
            cc->transform()->SetPosition({0, 0.02f, 0});
            cc->Move({0, 0.05f, 0});  // ends airborne
            ASSERT_FALSE(cc->isGrounded()) << c.what;
        }
        cc->Move({3, 0, 0});
        Vector3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.x, 2.0f) << c.what;
            // The capsule rests a skin above the ledge: 0.25 + 0.08 = 0.33.
            EXPECT_NEAR(p.y, c.ledge + cc->skinWidth(), 0.03f) << c.what;
            EXPECT_TRUE(cc->isGrounded()) << c.what;
        } else {
            EXPECT_LT(p.x, 2.0f) << c.what;
            EXPECT_LT(p.y, 0.2f) << c.what;
        }
    }
}

// Walking with a SimpleMove a frame at 60 fps, a ledge up to stepOffset is climbed whatever the
// speed, and anything higher never is: neither a slow walk nor a run depends on how far one
// frame's move reaches over the edge.
TEST_F(CharacterControllerTest, StepsUpTheSameLedgesAtEverySpeed) {
    const float speeds[] = {1, 3.5f, 5, 6.5f, 8, 9, 12};
    struct Ledge {
        float height;
        bool climbs;
    } ledges[] = {{0.1f, true}, {0.2f, true}, {0.25f, true}, {0.28f, true},
                  {0.32f, false}, {0.4f, false}, {0.46f, false}, {0.6f, false}};
    for (float speed : speeds) {
        for (const Ledge& l : ledges) {
            Engine::Reset();
            Floor();
            // The ledge runs from x = 2 to x = 42. The fastest run covers 12 m/s over 120 frames,
            // about 24 m, so it never walks off the far end.
            Box({22, l.height / 2, 0}, {40, l.height, 4});  // face at x = 2
            auto* cc = Capsule({0, 0, 0});
            // The ledge table straddles this value, with 0.28 climbable and 0.32 not, so a
            // different default would invalidate the expectations.
            ASSERT_FLOAT_EQ(cc->stepOffset(), 0.3f);
            Settle(cc);
            // Long enough to cover 4 m, and at least two seconds.
            int frames = std::max(120, static_cast<int>(4.0f / speed * 60));
            for (int i = 0; i < frames; ++i) {
                StepFrame();
                cc->SimpleMove({speed, 0, 0});
            }
            Vector3 p = cc->transform()->position();
            if (l.climbs) {
                EXPECT_GT(p.x, 2.5f) << speed << " m/s, ledge " << l.height;
                // On the top, within a skin of it (walking keeps the capsule closer than resting).
                EXPECT_GT(p.y, l.height - 0.01f) << speed << " m/s, ledge " << l.height;
                EXPECT_LT(p.y, l.height + cc->skinWidth() + 0.01f) << speed << " m/s, ledge " << l.height;
            } else {
                EXPECT_LT(p.x, 2.0f) << speed << " m/s, ledge " << l.height;
                EXPECT_LT(p.y, 0.1f) << speed << " m/s, ledge " << l.height;
            }
        }
    }
}

TEST_F(CharacterControllerTest, SlopesBelowTheLimitAreClimbedSteeperOnesAreWalls) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{30, true}, {60, false}};
    for (const Case& c : cases) {
        Engine::Reset();
        Floor();
        // A ramp rising towards +x, its lower edge buried at x = 2.
        Quaternion tilt = Quaternion::Euler(0, 0, c.degrees);
        float rad = c.degrees * 3.14159265f / 180;
        // Places the box so that its upper face meets the floor at y = 0, with no lip to step
        // over. That edge is at x = 2 - 0.5 sin(angle), which is 1.75 for 30 degrees.
        Vector3 centre(2 + 5 * std::cos(rad), 5 * std::sin(rad) - 0.5f * std::cos(rad), 0);
        Box(centre, {10, 1, 10}, tilt);
        auto* cc = Capsule({0, 0, 0});
        Settle(cc);
        for (int i = 0; i < 60; ++i) {
            StepFrame();
            cc->Move({0.1f, 0, 0});
            // Pulls the capsule back onto the surface after each horizontal move, so that the next
            // one starts from the ground.
            cc->SimpleMove({0, 0, 0});
        }
        Vector3 p = cc->transform()->position();
        if (c.climbs) EXPECT_GT(p.y, 1.0f) << c.degrees;
        else EXPECT_LT(p.y, 0.5f) << c.degrees;
    }
}

TEST_F(CharacterControllerTest, EnlargedCapsuleIsPushedOutTheWayItCameNeverThroughTheWall) {
    Floor();
    Box({0, 3, 2}, {20, 6, 1});  // wall face at z = 1.5
    auto* cc = Capsule({0, 0, 0});
    cc->radius(0.3f);
    cc->height(1);
    cc->center({0, 0.5f, 0});
    Settle(cc);
    // The small capsule reaches z = 1.4 here, just short of the wall, so the overlap comes only
    // from the enlargement below.
    cc->transform()->SetPosition({0, cc->transform()->position().y, 1.1f});
    cc->radius(1.0f);  // now reaches z = 2.1: 0.6 into the wall
    cc->height(2);
    // The capsule's bottom is now 0.1 above the object's position, which keeps the floor out of
    // the overlap.
    cc->center({0, 1.1f, 0});
    // Overlaps are resolved inside Move, and a motion below minMoveDistance would return before
    // that, so this uses 0.01 rather than zero.
    cc->Move({0.01f, 0, 0});
    Vector3 p = cc->transform()->position();
    EXPECT_LE(p.z, 1.5f - 1.0f + 1e-3f);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GE(p.y, -1e-3f);
}

TEST_F(CharacterControllerTest, ZeroTinyAndNonFiniteMotionsAreIgnored) {
    Floor();
    auto* cc = Capsule({0, 0, 0});
    Settle(cc);
    Vector3 before = cc->transform()->position();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.0005 is below the default minMoveDistance of 0.001. The last three are not finite, yet
    // together they may log only one warning.
    for (Vector3 m : {Vector3(0, 0, 0), Vector3(0.0005f, 0, 0), Vector3(nan, 0, 0), Vector3(0, inf, 0),
                      Vector3(nan, nan, nan)}) {
        EXPECT_EQ(cc->Move(m), CollisionFlags::None);
        EXPECT_EQ(cc->transform()->position(), before);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(logs().Count("motion is not finite"), 1);
}

TEST_F(CharacterControllerTest, CapsuleChangesTakeEffectAtOnceAndDetectCollisionsHidesIt) {
    Floor();
    Box({0, 2.5f, 2.2f}, {10, 1, 1});  // a low beam: underside at y = 2
    auto* cc = Capsule({0, 0, 0});
    cc->height(3);
    cc->center({0, 1.5f, 0});
    Settle(cc);
    cc->Move({0, 0, 4});
    EXPECT_LT(cc->transform()->position().z, 1.5f);  // too tall to pass
    cc->height(1.2f);
    cc->center({0, 0.6f, 0});
    // No frame is stepped after the resize, so the sweep itself must already use the new capsule.
    cc->Move({0, 0, 4});
    EXPECT_GT(cc->transform()->position().z, 3.0f);  // passes under at once

    RaycastHit hit;
    Vector3 over = cc->transform()->position() + Vector3(0, 5, 0);
    ASSERT_TRUE(Physics::Raycast(over, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, cc);
    cc->detectCollisions(false);
    // With the capsule hidden, the ray must carry on to the floor, so a hit is still required.
    ASSERT_TRUE(Physics::Raycast(over, {0, -1, 0}, &hit));
    EXPECT_NE(hit.collider, cc);
    cc->Move({0, 0, 1});  // still collides itself
    EXPECT_TRUE(cc->transform()->position().z > 4.0f);
}

TEST_F(CharacterControllerTest, ControllersCollideWithEachOther) {
    Floor();
    auto* a = Capsule({0, 0, 0});
    auto* b = Capsule({3, 0, 0});
    Settle(a);
    Settle(b, 1);
    a->Move({5, 0, 0});
    // Two radii of 0.5 keep the centres at least 1 apart, so a stops before x = 2 with b at 3.
    EXPECT_LT(a->transform()->position().x, 2.0f + 1e-3f);
    EXPECT_EQ(a->collisionFlags() & CollisionFlags::Sides, CollisionFlags::Sides);
}

TEST_F(CharacterControllerTest, GravityIsSettableAndMoveOnAnInactiveControllerIsAnError) {
    Floor();
    auto* cc = Capsule({0, 5, 0});
    Physics::gravity = Vector3(0, 0, 0);
    StepFrame();
    cc->SimpleMove({6, 0, 0});
    EXPECT_NEAR(cc->transform()->position().y, 5.0f, 1e-5f);
    // One frame of 1/60 s at 6 m/s gives 0.1 m, and dividing by the same frame time gives back the
    // velocity of 6.
    EXPECT_NEAR(cc->transform()->position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(cc->velocity().x, 6.0f, 1e-2f);
    cc->enabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(logs().Contains("CharacterController.Move called on inactive controller"));
}

}  // namespace
