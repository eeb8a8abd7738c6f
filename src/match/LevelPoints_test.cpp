#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "match/CharacterRespawner.h"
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

// The characters of a team stand 2.1 apart sideways, alternating right and left of the point.
TEST_F(LevelPoints, SpawnSlotsSpreadAlongThePointsRight) {
    auto* go = engine::GameObject::Create("Spawn");
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // right is -z
    auto* point = go->AddComponent<PlayerPoint>();
    const float expected[] = {0, -2.1f, 2.1f, -4.2f, 4.2f};
    for (int slot = 0; slot < 5; slot++) {
        engine::Vector3 offset = CharacterRespawner::RandomizeSpawnOffset(*point, slot);
        EXPECT_NEAR(offset.z, expected[slot], 1e-4) << slot;
        EXPECT_NEAR(offset.x, 0, 1e-4) << slot;
    }
    EXPECT_THROW(CharacterRespawner::RandomizeSpawnOffset(*point, 5), engine::IndexOutOfRangeException);
}

}  // namespace
