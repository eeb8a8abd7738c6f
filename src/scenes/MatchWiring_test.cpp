#include "scenes/MatchWiring.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/PoolGunsHolster.h"

namespace {

using namespace Tolvern;

class MatchGunHolsterTest : public engine::testing::EngineTest {};

// A match character's gun is held at hand height and turned so the gun's shooting axis (its
// right, where the pistol's stream leaves) points where the holder faces, whichever way it
// turns.
TEST_F(MatchGunHolsterTest, TheGunPointsWhereItsHolderFaces) {
    auto* root = engine::GameObject::Create("Holder");
    auto* holster = dynamic_cast<Weapon::PoolGunsHolster*>(Scenes::AddMatchGunHolster(root));
    ASSERT_NE(holster, nullptr);
    ASSERT_NE(holster->HandPivot, nullptr);
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        root->transform()->SetPositionAndRotation({3, 0, -2}, engine::Quaternion::Euler(0, yaw, 0));
        const engine::Vector3 shooting = holster->HandPivot->rotation() * engine::Vector3::right;
        const engine::Vector3 facing = root->transform()->forward();
        EXPECT_NEAR((shooting - facing).magnitude(), 0, 1e-4f);
        EXPECT_NEAR(holster->HandPivot->position().y, 1.2f, 1e-4f);
    }
}

}  // namespace
