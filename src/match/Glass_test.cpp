#include "match/Glass.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

class GlassTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size({2000, 1, 2000});  // top at y = 0

        auto* go = GameObject::Create("Glass");
        go->transform()->SetPosition({10, 0, 0});
        glass = go->AddComponent<BrokenGlass>();
        glass->_destroyPosition = {0, 1, 0};
        glass->_destroyForce = 15;
        glass->_destroyRadius = 10;
        glass->_brokeDuration = 1;
        const Vector3 rest[] = {{1, 2, 0}, {-1, 2, 0}, {0, 3, 1}};
        for (Vector3 at : rest) {
            auto* shard = GameObject::Create("Shard");
            shard->transform()->SetParent(go->transform());
            shard->transform()->SetLocalPosition(at);
            shard->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
            shard->AddComponent<engine::MeshRenderer>();
            shard->AddComponent<Rigidbody>();
            glass->_parts.push_back(shard->AddComponent<GlassPart>());
        }
        glass->Init();
    }

    // Every shard hidden, held (kinematic, no gravity), still and at its rest pose.
    void ExpectAtRest() const {
        const Vector3 rest[] = {{1, 2, 0}, {-1, 2, 0}, {0, 3, 1}};
        for (size_t i = 0; i < glass->_parts.size(); ++i) {
            GlassPart* part = glass->_parts[i];
            Rigidbody* body = part->Body();
            EXPECT_FALSE(part->GetComponent<engine::MeshRenderer>()->enabled) << i;
            EXPECT_TRUE(body->isKinematic) << i;
            EXPECT_FALSE(body->useGravity) << i;
            EXPECT_EQ(body->velocity, Vector3::zero) << i;
            EXPECT_EQ(body->angularVelocity, Vector3::zero) << i;
            EXPECT_EQ(part->transform()->localPosition(), rest[i]) << i;
            EXPECT_NEAR(Quaternion::Angle(part->transform()->localRotation(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);
        }
    }

    BrokenGlass* glass = nullptr;
};

// Thrown shards are shown and let go, spin at 10 to 19 times a vector of the unit cube, fly
// away from the push point, fall and land; the glass is not broken, so they stay where they lie.
TEST_F(GlassTest, BlowUpThrowsEveryShardAndTheyStayWhereTheyFall) {
    StepFrames(30);
    ExpectAtRest();  // held bodies do not fall
    glass->DestroyGlass();
    EXPECT_FALSE(glass->IsBroken());
    const Vector3 from = glass->transform()->TransformPoint(glass->_destroyPosition);
    for (GlassPart* part : glass->_parts) {
        Rigidbody* body = part->Body();
        EXPECT_TRUE(part->GetComponent<engine::MeshRenderer>()->enabled);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
        const Vector3 spin = body->angularVelocity;
        for (float c : {spin.x, spin.y, spin.z}) EXPECT_LE(std::fabs(c), 19.0f);
        EXPECT_GT(spin.magnitude(), 0);
        // Impulse of 15 +- 10, fallen off over the distance to the push point, unit mass.
        const Vector3 away = part->transform()->position() - from;
        const float falloff = 1 - away.magnitude() / glass->_destroyRadius;
        EXPECT_GT(Vector3::Dot(body->velocity.normalized(), away.normalized()), 0.999f);
        EXPECT_GE(body->velocity.magnitude(), 5 * falloff - 1e-3f);
        EXPECT_LE(body->velocity.magnitude(), 25 * falloff + 1e-3f);
    }
    StepFrames(12 * 60);  // well past _brokeDuration: flown, landed, slid to a stop
    for (GlassPart* part : glass->_parts) {
        EXPECT_TRUE(part->GetComponent<engine::MeshRenderer>()->enabled);
        EXPECT_NEAR(part->transform()->position().y, 0, 0.01f);  // on the floor
        EXPECT_EQ(part->Body()->velocity, Vector3::zero);
    }
    glass->ToDefault();
    ExpectAtRest();
}

// The trigger breaks the glass for _brokeDuration, then every shard is back at rest.
TEST_F(GlassTest, DestroyTriggerBreaksTheGlassForItsDuration) {
    glass->_destroy = true;
    StepFrame();
    EXPECT_FALSE(glass->_destroy);
    EXPECT_TRUE(glass->IsBroken());
    EXPECT_FALSE(glass->_parts[0]->Body()->isKinematic);
    StepFrames(50);  // 0.85 s
    EXPECT_TRUE(glass->IsBroken());
    StepFrames(12);
    EXPECT_FALSE(glass->IsBroken());
    ExpectAtRest();
    StepFrames(60);  // and stays so
    ExpectAtRest();
}

}  // namespace
