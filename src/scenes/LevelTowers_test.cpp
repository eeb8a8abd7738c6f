#include "scenes/LevelTowers.h"

#include <gtest/gtest.h>

#include "core/Colors/ColorHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "match/Tower.h"
#include "match/TowerVisuals.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class LevelTowersTest : public engine::testing::EngineTest {};

// A level's own tower template carries the blow-up: an emptied tower blows once, which is what
// the match end and the observers wait for.
TEST_F(LevelTowersTest, ALevelTowerBlowsUpWhenEmptied) {
    ColorHolder::LoadDefault();
    Scenes::RegisterLevelTowerTemplate("Probe", {100, 0});
    auto* go = engine::Instantiate(engine::Template(Scenes::LevelTowerTemplate("Probe")));
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    auto* tower = go->GetComponent<Tower>();
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(go->GetComponent<TowerDestroyer>(), nullptr);
    tower->Init();
    tower->ActivateTower(Team::Team1);
    int blowed = 0;
    tower->OnTowerBlowed.Add([&](Tower*) { ++blowed; });
    tower->DoDamage(Team::Team2, 100);
    StepFrames(60);
    EXPECT_FALSE(tower->IsAlive());
    EXPECT_EQ(blowed, 1);
}

}  // namespace
