/*
 * Runs the bot cheats against two spawned bots and a roster wired to them by hand. The fixture
 * forwards the roster's created and removed events to the cheats, so their list fills as bots are
 * announced. The tests then freeze, reset, kill and remove the bots and check their state,
 * targets, health and both registries.
 */
#include <gtest/gtest.h>

#include "core/Cheats/DebugMenu.h"
#include "match/CharactersController.h"
#include "support/BotLevel.h"

namespace {

using namespace engine;
using namespace engine::testing;
using Tolvern::Bot;

class CheatsBotsTest : public BotLevelTest {
protected:
    void SetUp() override {
        BotLevelTest::SetUp();
        roster = GameObject::Create("Roster")->AddComponent<Tolvern::CharactersController>();
        cheats = GameObject::Create("Cheats")->AddComponent<Tolvern::CheatsBots>();
        cheats->_charactersController = roster;
        // Connected before the bots are announced below; a bot raised earlier would be missing
        // from the cheats' list.
        roster->OnCharacterCreated.Add([this](Tolvern::ICharacter* c) { cheats->OnCharacterCreated(c); });
        roster->OnCharacterRemoved.Add([this](Tolvern::ICharacter* c) { cheats->OnCharacterRemoved(c); });
        for (Vector3 at : {Vector3(-20, 0, -20), Vector3(20, 0, 20)}) {
            Bot* bot = SpawnBot(at);
            // RemoveAll is expected to empty this registry too, so it must hold the bots first.
            Tolvern::Targets::_().Characters().Add(bot);
            roster->OnCharacterCreated.Raise(bot);
            bots.push_back(bot);
        }
        // Not a bot: never listed.
        roster->OnCharacterCreated.Raise(nullptr);
    }
    Tolvern::CharactersController* roster = nullptr;
    Tolvern::CheatsBots* cheats = nullptr;
    // A separate copy, still usable after RemoveAll has emptied the cheats' own list.
    std::vector<Bot*> bots;
};

TEST_F(CheatsBotsTest, FreezeStopsEveryBotAndResetSendsThemRunningAgain) {
    ASSERT_EQ(cheats->Characters(), bots);
    cheats->FreezeBotsAll();
    for (Bot* bot : bots) {
        EXPECT_EQ(State(bot), "BotIdleState");
        EXPECT_FALSE(bot->BotTarget()->IsFightTargetEnabled());
        EXPECT_FALSE(bot->BotTarget()->IsMoveTargetEnabled());
    }
    // Gives the bots time to leave idle by themselves, which they must not do while frozen.
    StepFrames(20);
    for (Bot* bot : bots) EXPECT_EQ(State(bot), "BotIdleState");

    cheats->ResetTargetsAll();
    for (Bot* bot : bots) {
        EXPECT_EQ(State(bot), "BotRunningState");
        EXPECT_TRUE(bot->BotTarget()->IsFightTargetEnabled());
        EXPECT_TRUE(bot->BotTarget()->IsMoveTargetEnabled());
        EXPECT_TRUE(bot->BotTarget()->HasMoveTarget());
    }
}

TEST_F(CheatsBotsTest, KillAllEmptiesEveryHealthAndRemoveAllEmptiesTheRosterAndTheList) {
    cheats->KillAll();
    for (Bot* bot : bots) EXPECT_EQ(bot->Health()->Current01(), 0);
    cheats->RemoveAll();
    EXPECT_TRUE(cheats->_characters.empty());
    EXPECT_EQ(Tolvern::Targets::_().Characters().Count(), 0);
    for (Bot* bot : bots) EXPECT_FALSE(bot->gameObject()->activeSelf());

    cheats->_charactersController = nullptr;
    // The list is empty by now, so one bot is put back to give RemoveAll something to remove
    // without a roster.
    cheats->OnCharacterCreated(bots[0]);
    cheats->RemoveAll();
    EXPECT_TRUE(logs().Contains("CheatsBots: no roster to remove the bots from"));
}

}  // namespace
