/*
 * Fills one component's two tables, checks the size and kinds of their expanded lists, then draws
 * repeatedly through the static getters.
 */
#include "scenes/TargetChances.h"

#include <gtest/gtest.h>

#include "characters/TargetProvider.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class TargetChancesTest : public engine::testing::EngineTest {};

// Each table fills exactly the hundred draws, with kinds its provider can answer.
TEST_F(TargetChancesTest, BothTablesFillTheHundredDrawsWithSupportedKinds) {
    auto* go = engine::GameObject::Create("Chances");
    // Kept inactive until the tables are set, so activation finds both already filled.
    go->SetActive(false);
    auto* chances = go->AddComponent<MainTargetChance>();
    Scenes::SetTargetChances(*chances);
    go->SetActive(true);
    auto tb = chances->TBChance.CalcIndices();
    auto br = chances->BRChance.CalcIndices();
    // One entry per draw: 60 + 25 + 15 here, 60 + 15 + 25 for the other table.
    ASSERT_EQ(tb.size(), 100u);
    ASSERT_EQ(br.size(), 100u);
    for (TargetType t : tb)
        EXPECT_TRUE(t == TargetType::RandomP || t == TargetType::Tower || t == TargetType::Turret);
    for (TargetType t : br)
        EXPECT_TRUE(t == TargetType::RandomP || t == TargetType::Enemy || t == TargetType::RBLootBox);
    // The getters take no component; each of the 200 draws per table must report success, whatever
    // kind it gives.
    for (int i = 0; i < 200; ++i) {
        TargetType k;
        EXPECT_TRUE(MainTargetChance::GetRandomTargetTypeTB(&k));
        EXPECT_TRUE(MainTargetChance::GetRandomTargetTypeBR(&k));
    }
}

}  // namespace
