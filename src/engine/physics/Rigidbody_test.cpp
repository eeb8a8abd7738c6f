#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class RigidbodyTest : public testing::EngineTest {
protected:
    static constexpr double kFixed = 0.02;  // one fixed step per frame

    Rigidbody* Body(Vector3 at, bool gravity = false, float mass = 1) {
        auto* go = GameObject::Create("body");
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        rb->mass = mass;
        return rb;
    }
    void Steps(int n) { StepFrames(n, kFixed); }
};

// Force and Acceleration build over the next step only; Impulse and VelocityChange change the
// velocity at once; the mass divides Force and Impulse.
TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float atOnce;     // velocity.x right after the call
        float afterStep;  // velocity.x after one step
    } cases[] = {
        {ForceMode::Force, 2, 0, 10 * 0.02f / 2},
        {ForceMode::Acceleration, 2, 0, 10 * 0.02f},
        {ForceMode::Impulse, 2, 5, 5},
        {ForceMode::VelocityChange, 2, 10, 10},
    };
    for (const auto& c : cases) {
        Rigidbody* rb = Body({0, 0, 0}, false, c.mass);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(rb->velocity.x, c.atOnce) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_FLOAT_EQ(rb->velocity.x, c.afterStep) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb->position().x, c.afterStep * 0.02f, 1e-6f) << static_cast<int>(c.mode);
        Steps(1);  // the pending force was used up by the first step
        EXPECT_FLOAT_EQ(rb->velocity.x, c.afterStep) << static_cast<int>(c.mode);
        GameObject::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, TorqueModesTurnTheBodyAboutItsCentreOfMass) {
    Rigidbody* rb = Body({1, 2, 3});
    rb->angularDrag = 0;
    rb->centerOfMass = {0, 0, 1};
    rb->inertiaTensor = {2, 2, 2};
    rb->AddTorque({0, 4, 0}, ForceMode::Impulse);  // 4 / 2
    EXPECT_FLOAT_EQ(rb->angularVelocity.y, 2);
    rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(rb->angularVelocity.y, 3);
    Vector3 centre = rb->worldCenterOfMass();
    Steps(10);  // 3 rad/s for 0.2 s
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, rb->transform()->rotation()), 0.6f * 57.29578f, 1e-3f);
    Vector3 after = rb->worldCenterOfMass();
    EXPECT_NEAR((after - centre).magnitude(), 0, 1e-4f);

    // A relative torque is given in the body's own axes.
    Rigidbody* tilted = Body({0, 0, 0});
    tilted->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    tilted->AddRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
    Vector3 expected = Quaternion::Euler(0, 0, 90) * Vector3(0, 1, 0);
    EXPECT_NEAR((tilted->angularVelocity - expected).magnitude(), 0, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFallingOffToTheRadius) {
    struct Case {
        Vector3 at;     // the body, the explosion at the origin
        float radius;
        float up;
        Vector3 velocity;
    } cases[] = {
        {{2, 0, 0}, 4, 0, {5, 0, 0}},      // half way: half the force
        {{0, 0, 4}, 4, 0, {0, 0, 0}},      // at the radius: nothing
        {{0, 0, 9}, 4, 0, {0, 0, 0}},      // beyond
        {{0, 0, 9}, 0, 0, {0, 0, 10}},     // radius 0: the whole force anywhere
        {{0, 0, 0}, 4, 0, {0, 0, 0}},      // at the point itself
        {{3, 0, 0}, 0, 4, {6, 8, 0}},      // lift: pushed away from (0, -4, 0)
    };
    for (const auto& c : cases) {
        Rigidbody* rb = Body(c.at);
        rb->AddExplosionForce(10, {0, 0, 0}, c.radius, c.up, ForceMode::Impulse);
        EXPECT_NEAR((rb->velocity - c.velocity).magnitude(), 0, 1e-5f)
            << c.at.x << "," << c.at.z << " r " << c.radius << " up " << c.up;
        GameObject::DestroyImmediate(rb->gameObject());
    }
    // The default mode is Force: it acts over the next step.
    Rigidbody* rb = Body({2, 0, 0}, false, 2);
    rb->AddExplosionForce(10, {0, 0, 0}, 4);
    EXPECT_FLOAT_EQ(rb->velocity.x, 0);
    Steps(1);
    EXPECT_FLOAT_EQ(rb->velocity.x, 5 * 0.02f / 2);
}

// The flags are read in every step: a body made kinematic stops where it is and takes no
// forces; made dynamic again it falls on from there.
TEST_F(RigidbodyTest, KinematicAndGravityFlagsSwitchAtRunTime) {
    Rigidbody* rb = Body({0, 10, 0}, true);
    rb->isKinematic = true;
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_EQ(rb->velocity, Vector3::zero);
    EXPECT_EQ(rb->angularVelocity, Vector3::zero);
    EXPECT_FLOAT_EQ(rb->position().y, 10);
    rb->transform()->SetPosition({0, 20, 0});  // kinematic: code moves it
    EXPECT_FLOAT_EQ(rb->position().y, 20);

    rb->isKinematic = false;
    Steps(1);
    EXPECT_FLOAT_EQ(rb->velocity.y, -9.81f * 0.02f);
    EXPECT_NEAR(rb->position().y, 20 - 9.81f * 0.02f * 0.02f, 1e-5f);

    rb->useGravity = false;
    float y = rb->position().y;
    Steps(1);  // keeps its speed, gains none
    EXPECT_FLOAT_EQ(rb->velocity.y, -9.81f * 0.02f);
    EXPECT_NEAR(rb->position().y, y - 9.81f * 0.02f * 0.02f, 1e-5f);

    Physics::gravity = {0, 0, 1};
    rb->useGravity = true;
    Steps(1);
    EXPECT_FLOAT_EQ(rb->velocity.z, 0.02f);

    rb->isKinematic = true;
    Vector3 held = rb->position();
    Steps(3);
    EXPECT_EQ(rb->position(), held);
}

TEST_F(RigidbodyTest, DragAndTimeScaleZero) {
    Rigidbody* rb = Body({0, 0, 0});
    rb->drag = 5;
    rb->velocity = {10, 0, 0};
    Steps(1);
    EXPECT_FLOAT_EQ(rb->velocity.x, 10 * (1 - 5 * 0.02f));
    SetTimeScale(0);
    Vector3 held = rb->position();
    Steps(5);  // no fixed steps run
    EXPECT_EQ(rb->position(), held);
}

TEST_F(RigidbodyTest, BodiesOnInactiveObjectsDoNotMove) {
    Rigidbody* rb = Body({0, 0, 0});
    rb->velocity = {1, 0, 0};
    rb->gameObject()->SetActive(false);
    Steps(3);
    EXPECT_FLOAT_EQ(rb->position().x, 0);
    rb->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-6f);
}

// A falling body stops on a static solid and slides on along it (here without friction);
// triggers and other bodies' colliders do not stop it.
TEST_F(RigidbodyTest, FallingBodyLandsOnStaticSolidsOnly) {
    auto* floor = GameObject::Create("floor");
    floor->AddComponent<BoxCollider>()->size({100, 1, 100});  // top at y = 0.5
    auto* trigger = GameObject::Create("trigger");
    trigger->transform()->SetPosition({0, 3, 0});
    auto* tc = trigger->AddComponent<BoxCollider>();
    tc->size({100, 1, 100});
    tc->isTrigger(true);
    auto* other = GameObject::Create("other body");
    other->transform()->SetPosition({0, 6, 0});
    other->AddComponent<BoxCollider>()->size({100, 1, 100});
    other->AddComponent<Rigidbody>()->isKinematic = true;

    floor->GetComponent<BoxCollider>()->friction = 0;
    Rigidbody* rb = Body({0, 10, 0}, true);
    auto* sphere = rb->gameObject()->AddComponent<SphereCollider>();
    sphere->radius(0.25f);
    sphere->friction = 0;
    rb->velocity = {1, 0, 0};
    Steps(150);  // 3 s: long enough to fall 10 units
    EXPECT_NEAR(rb->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(rb->velocity.y, 0, 1e-5f);
    EXPECT_NEAR(rb->velocity.x, 1, 1e-5f);
    EXPECT_GT(rb->position().x, 2.9f);
    Steps(50);  // it stays on the floor
    EXPECT_NEAR(rb->position().y, 0.5f, 0.01f);
}

// On a floor a slide slows at the combined friction times gravity: from 3 m/s at a friction of
// (0.4 + 0.6) / 2 it stops after 3^2 / (2 * 0.5 * 9.81) = 0.92 m.
TEST_F(RigidbodyTest, FrictionStopsASlideOnTheFloor) {
    auto* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size({100, 1, 100});  // top at y = 0, friction 0.6
    Rigidbody* rb = Body({0, 0.01f, 0}, true);
    rb->gameObject()->AddComponent<BoxCollider>()->friction = 0.4f;
    rb->velocity = {3, 0, 0};
    Steps(100);
    EXPECT_EQ(rb->velocity, Vector3::zero);
    EXPECT_NEAR(rb->position().x, 9.0f / (2 * 0.5f * 9.81f), 0.05f);
    EXPECT_NEAR(rb->position().y, 0, 0.01f);
}

// Bounciness combines by averaging: a ball of 0.8 on a floor of 0.4 comes back up at 0.6 of
// its landing speed, with one collision enter per bounce carrying the floor's layer; with 0 on
// both it stays down.
TEST_F(RigidbodyTest, BouncingBodyReflectsTheAveragedShareAndEntersOncePerBounce) {
    struct Counter : Behaviour {
        int enters = 0;
        int layer = -1;
        void OnCollisionEnter(const Collision& c) override {
            ++enters;
            layer = c.gameObject->layer();
        }
    };
    auto* floor = GameObject::Create("floor");
    floor->SetLayer(8);
    floor->transform()->SetPosition({0, -0.5f, 0});
    auto* box = floor->AddComponent<BoxCollider>();
    box->size({100, 1, 100});  // top at y = 0
    box->bounciness = 0.4f;
    box->friction = 0;
    Rigidbody* rb = Body({0, 5, 0}, true);
    auto* sphere = rb->gameObject()->AddComponent<SphereCollider>();
    sphere->radius(0.25f);
    sphere->bounciness = 0.8f;
    sphere->friction = 0;
    auto* counter = rb->gameObject()->AddComponent<Counter>();
    float landing = 0, up = 0;
    for (int i = 0; i < 200 && up == 0; ++i) {
        const float before = rb->velocity.y;
        Steps(1);
        if (before < 0 && rb->velocity.y > 0) landing = before, up = rb->velocity.y;
    }
    ASSERT_LT(landing, 0);
    EXPECT_NEAR(up / -landing, 0.6f, 0.05f);
    Steps(120);  // a few more, smaller bounces
    EXPECT_GE(counter->enters, 2);
    EXPECT_EQ(counter->layer, 8);
    const int enters = counter->enters;
    EXPECT_LE(enters, 6);

    box->bounciness = 0;
    sphere->bounciness = 0;
    rb->transform()->SetPosition({0, 2, 0});
    rb->velocity = Vector3::zero;
    Steps(100);
    EXPECT_NEAR(rb->position().y, 0, 0.01f);
    EXPECT_NEAR(rb->velocity.y, 0, 1e-4f);
}

}  // namespace
}  // namespace engine
