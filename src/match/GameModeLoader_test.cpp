#include "match/GameModeLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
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
    EXPECT_TRUE(loader->_gameModesStarters[1]->activeSelf());
    EXPECT_TRUE(loader->_gameModesStarters[3]->activeSelf());
    EXPECT_FALSE(loader->_gameModesStarters[0]->activeSelf());
    EXPECT_EQ(loader->CurrentMode(), loader->_gameModesStarters[3]);
    EXPECT_THROW(loader->EnableMode(4), engine::IndexOutOfRangeException);
    EXPECT_THROW(loader->EnableMode(-1), engine::IndexOutOfRangeException);
    EXPECT_EQ(loader->CurrentMode(), loader->_gameModesStarters[3]);
}

}  // namespace
