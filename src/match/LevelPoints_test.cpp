#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "match/MovePoint.h"
#include "match/PlayerPoint.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class LevelPoints : public engine::testing::EngineTest {};

// Points sit under a level root that may be moved and turned: they report world poses.
TEST_F(LevelPoints, ReportWorldPoses) {
    auto* level = engine::GameObject::Create("Level");
    level->transform()->SetPositionAndRotation({10, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
    auto* spawnObject = engine::GameObject::Create("Spawn");
    spawnObject->transform()->SetParent(level->transform(), false);
    spawnObject->transform()->SetLocalPosition({0, 0, 5});
    auto* spawn = spawnObject->AddComponent<PlayerPoint>();
    auto* move = spawnObject->AddComponent<MovePoint>();

    const engine::Vector3 at = spawn->Position();
    EXPECT_NEAR(at.x, 15, 1e-4);
    EXPECT_NEAR(at.z, 0, 1e-4);
    EXPECT_NEAR(spawn->Right().z, -1, 1e-4);  // turned 90 degrees about y
    EXPECT_EQ(move->Position(), at);
    EXPECT_TRUE(spawn->RandomizePosition());
    EXPECT_EQ(spawn->Transform().first, at);
}

}  // namespace
