/*
 * Checks how the loader switches starter objects on and off, seen through their active state and
 * through a counting component. Each test builds its own loader with a hand-made starter table,
 * where a starter's position is its mode index. Starters go in inactive, so that the loader's
 * activation is what enables them.
 */
#include "match/GameModeLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "match/GameMode.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class GameModeLoaderTest : public engine::testing::EngineTest {};

TEST_F(GameModeLoaderTest, EnablesTheStarterOfAModeAndKeepsTheOthers) {
    auto* loader = engine::GameObject::Create("Modes")->AddComponent<GameModeLoader>();
    for (const char* name : {"Tutorial", "TeamBrawl", "RoyalBattle", "Deathmatch"}) {
        auto* starter = engine::GameObject::Create(name);
        starter->SetActive(false);
        loader->_gameModesStarters.push_back(starter);
    }
    EXPECT_EQ(MonoSingleton<GameModeLoader>::Instance(), loader);
    loader->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    loader->EnableMode(static_cast<int>(GameMode::Deathmatch));
    // Switching to Deathmatch (3) leaves TeamBrawl (1) active: EnableMode stops a starter only
    // when that same one is asked for again.
    EXPECT_TRUE(loader->_gameModesStarters[1]->activeSelf());
    EXPECT_TRUE(loader->_gameModesStarters[3]->activeSelf());
    EXPECT_FALSE(loader->_gameModesStarters[0]->activeSelf());
    EXPECT_EQ(loader->CurrentMode(), loader->_gameModesStarters[3]);
    // With four starters, 4 is the first index past the end. The range check throws before the
    // current mode is assigned, so starter 3 stays current.
    EXPECT_THROW(loader->EnableMode(4), engine::IndexOutOfRangeException);
    EXPECT_THROW(loader->EnableMode(-1), engine::IndexOutOfRangeException);
    EXPECT_EQ(loader->CurrentMode(), loader->_gameModesStarters[3]);
}

class CountedStarter : public engine::Behaviour {
public:
    void OnEnable() override { ++starts; }
    void OnDisable() override { ++ends; }
    int starts = 0, ends = 0;
};

// The same mode twice: the running starter is stopped and started again, so the second match
// starts; returning to the menu stops it and forgets it.
TEST_F(GameModeLoaderTest, TheSameModeAgainRestartsItsStarterAndTheMenuStopsIt) {
    auto* loader = engine::GameObject::Create("Modes")->AddComponent<GameModeLoader>();
    auto* starter = engine::GameObject::Create("TeamBrawl");
    starter->SetActive(false);
    auto* counted = starter->AddComponent<CountedStarter>();
    loader->_gameModesStarters = {starter};
    loader->EnableMode(0);
    // The first call made starts 1; this one finds the object active, switches it off (ends 1) and
    // on again (starts 2).
    loader->EnableMode(0);
    EXPECT_EQ(counted->starts, 2);
    EXPECT_EQ(counted->ends, 1);
    loader->DisableCurrentMode();
    EXPECT_FALSE(starter->activeSelf());
    EXPECT_EQ(counted->ends, 2);
    EXPECT_EQ(loader->CurrentMode(), nullptr);
    loader->DisableCurrentMode();  // nothing running: nothing happens
    EXPECT_EQ(counted->ends, 2);
}

}  // namespace
