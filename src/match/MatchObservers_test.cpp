/*
 * Tests the components that pass code events on to scene events: one for characters, one for the
 * connection state and one for the game flow. Each test raises the source events by hand and
 * counts or records what comes out at the other end. Most of the checks concern subscriptions: an
 * event must arrive once while the observer is enabled and not at all after it is disabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "core/AllSavesInit.h"
#include "core/GameController.h"
#include "match/CharactersController.h"
#include "match/GameControllerObserver.h"
#include "match/LevelController.h"
#include "ui/WinController.h"
#include "ui/WinField.h"
#include "match/CharactersObserver.h"
#include "match/ConnectionObserver.h"
#include "match/Targets.h"
#include "saves/GameTime.h"
#include "support/EngineTest.h"
#include "support/MatchCharacterDouble.h"

namespace {

using namespace Tolvern;
using engine::testing::MatchCharacterDouble;

// Wires a CharactersObserver to a roster and counts the deaths and respawns it passes on. The
// characters are doubles whose events the tests raise directly.
class MatchObserversTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
        auto* go = engine::GameObject::Create("Observer");
        // Kept inactive while its fields are filled in, so the observer already has its roster and
        // listeners when it is switched on.
        go->SetActive(false);
        observer = go->AddComponent<CharactersObserver>();
        observer->_charactersController = roster;
        observer->_onCharacterDead.AddListener([this](ICharacter*) { ++deaths; });
        observer->_onCharacterRespawn.AddListener([this](ICharacter*) { ++respawns; });
        go->SetActive(true);
    }
    CharactersController* roster = nullptr;
    CharactersObserver* observer = nullptr;
    int deaths = 0;
    int respawns = 0;
};

// The reused player is created again by every match and never removed: its deaths and
// respawns still reach the observer once each.
TEST_F(MatchObserversTest, ACharacterCreatedAgainInALaterMatchIsHeardOnce) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<MatchCharacterDouble>();
    // Three creations of the same player stand for three matches. If each one added another
    // subscription, the single death below would count as 3.
    for (int match = 0; match < 3; ++match) roster->OnCharacterCreated.Raise(player);
    player->dead.Raise(player);
    player->respawned.Raise(player);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(respawns, 1);
    // Removal must end the subscription, so the next death leaves the count at 1.
    roster->OnCharacterRemoved.Raise(player);
    player->dead.Raise(player);
    EXPECT_EQ(deaths, 1);
}

// Disabled, the observer says how many characters are still listed and stops hearing their
// deaths.
TEST_F(MatchObserversTest, DisablingLogsWhoIsLeftAndDropsTheirDeaths) {
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<MatchCharacterDouble>();
    // Listed by hand, because raising the roster event does not by itself stand for a place in
    // Targets. This one entry is the 1 in the message expected below.
    Targets::_().Characters().Add(bot);
    roster->OnCharacterCreated.Raise(bot);
    EXPECT_TRUE(logs().Contains("<color=black>Subscribe</color>\r\n"));
    observer->gameObject()->SetActive(false);
    EXPECT_TRUE(logs().Contains("<color=black>Unsubscribe</color>\r\n"));
    EXPECT_TRUE(logs().Contains("Characters left 1"));
    // Raised after the observer went inactive, so a count of 0 shows that the bot's subscription
    // is gone, although the bot was never removed from the roster.
    bot->dead.Raise(bot);
    EXPECT_EQ(deaths, 0);
}

TEST_F(MatchObserversTest, ConnectionObserverStartsWithTheCurrentStateThenFollowsTheClock) {
    // Set before the observer is activated, because the test is about the state it finds at that
    // moment.
    Saves::GameTime::IsConnectedToInternet = false;
    auto* go = engine::GameObject::Create("Connection");
    go->SetActive(false);
    auto* connection = go->AddComponent<ConnectionObserver>();
    std::vector<std::string> heard;
    connection->OnInternetEnabled.AddListener([&](std::string t) { heard.push_back("on " + t); });
    connection->OnInternetDisable.AddListener([&] { heard.push_back("off"); });
    go->SetActive(true);
    Saves::GameTime::OnInternetEnable.Raise("2026-12-27 20:00");
    go->SetActive(false);
    // Comes after deactivation and must not be heard. The single "off" in the result therefore
    // stems from activation, not from this event.
    Saves::GameTime::OnInternetDisable.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"off", "on 2026-12-27 20:00"}));
}

// The game flow's six code events reach the scene while the observer is enabled, and none
// after it is disabled.
TEST_F(MatchObserversTest, GameFlowObserverRepublishesTheSixEventsWhileEnabled) {
    auto* go = engine::GameObject::Create("Flow");
    go->SetActive(false);
    auto* flow = go->AddComponent<GameControllerObserver>();
    // One shared list for all six listeners, so the check covers order and count as well as which
    // event led to which.
    std::vector<std::string> heard;
    flow->_onBeforeLoadLevel.AddListener([&] { heard.push_back("load"); });
    flow->_onGoToMaintMenu.AddListener([&] { heard.push_back("menu"); });
    flow->_onClearSaveFile.AddListener([&] { heard.push_back("clear"); });
    flow->_onMatchWon.AddListener([&] { heard.push_back("won"); });
    flow->_onMatchLose.AddListener([&] { heard.push_back("lose"); });
    flow->_onMatchEndScene.AddListener([&] { heard.push_back("exit"); });
    go->SetActive(true);
    // Raises the sources in the same order as the expected list. Two sources wired to each other's
    // scene event would show up as swapped words.
    auto raiseAll = [] {
        LevelController::OnBeforeLoadLevel.Raise();
        GameController::OnGoToMaintMenu.Raise();
        AllSavesInit::OnClearSaveFile.Raise();
        WinField::OnMatchWon.Raise();
        WinField::OnMatchLose.Raise();
        WinController::OnExitMatchEndScene.Raise();
    };
    raiseAll();
    go->SetActive(false);
    // The second round makes twelve raises in total, of which only the first six may be recorded.
    raiseAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"load", "menu", "clear", "won", "lose", "exit"}));
}

}  // namespace
