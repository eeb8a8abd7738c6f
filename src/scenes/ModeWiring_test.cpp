// Royal battle and the tutorial in the main scene, started through the menu's own buttons by
// the bundled scripts of the headless game.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/Bot/CharacterPoolMono.h"
#include "characters/Character.h"
#include "core/MainMenuController.h"
#include "engine/input/InputScript.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/storage/Resources.h"
#include "match/BRCharacters.h"
#include "match/CharactersController.h"
#include "match/BattleRoyalOffMode.h"
#include "match/LevelController.h"
#include "match/PoisonCharacters.h"
#include "match/PoisonController.h"
#include "match/Targets.h"
#include "match/TutorialController.h"
#include "match/TeamBrawlOffMode.h"
#include "match/TutorialBots.h"
#include "match/TutorialGameMode.h"
#include "saves/GameTime.h"
#include "saves/Save.h"
#include "scenes/ModeChoice.h"
#include "scenes/StartupScenes.h"
#include "ui/UIController.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/AliveCounter.h"

namespace {

using namespace Tolvern;

class ModeWiringTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        // Enough hero-way cups for the royal-battle button.
        Saves::Save::_BattlePass::SaveBatllePassCups(Scenes::kRoyalBattleCups);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    }
    void TearDown() override {
        Scenes::RegisterStartupScenes();
        EngineTest::TearDown();
    }
    // Plays the bundled script from now until `done` or `limit` frames.
    template <class F>
    bool PlayScript(const char* file, F done, int limit = 1200) {
        engine::InputScript script;
        // The scripts' held fights name the app's target; these runs end before any is held.
        script.AddTarget("nearest-enemy", [] { return std::optional<engine::Vector2>(); });
        const double start = engine::Time::unscaledTimeAsDouble();
        std::string text = engine::Resources::ReadAllText(file);
        // The script's times count from the game's start; a later run shifts them.
        if (start > 1) {
            text.clear();
            for (const std::string& line : Lines(engine::Resources::ReadAllText(file))) {
                if (line.empty() || line[0] == '#') continue;
                const size_t blank = line.find(' ');
                text += std::to_string(std::stod(line.substr(0, blank)) + start) + line.substr(blank) + "\n";
            }
        }
        if (script.Parse(text)) return false;
        for (int i = 0; i < limit && !done(); ++i) {
            script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
            StepFrame();
        }
        return !script.failed() && done();
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t at = 0;
        while (at <= text.size()) {
            const size_t end = text.find('\n', at);
            out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return out;
    }
};

// Royal battle from the menu's button to its end, twice: ten characters, the counter, the zone
// and its damage; the eliminations end it (offline here: the level is left, back to the menu).
TEST_F(ModeWiringTest, RoyalBattleFromTheMenuToItsEndTwice) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        BattleRoyalOffMode* mode = nullptr;
        ASSERT_TRUE(PlayScript("input/royal-battle.txt", [&mode] {
            mode = engine::FindObjectOfType<BattleRoyalOffMode>(true);
            return mode && mode->isActiveAndEnabled() && !mode->IsStarting();
        }));
        // Play starts with the try-weapon offer, which pauses the game: declined.
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        EXPECT_EQ(Targets::_().Characters().Count(), 10);
        EXPECT_EQ(mode->_aliveCounter->PlayersLeft(), 10);
        EXPECT_TRUE(mode->_aliveCounter->IsShown());
        EXPECT_TRUE(mode->_poisonCharacters->enabled());
        EXPECT_EQ(mode->_poisonCharacters->Count(), 10);
        EXPECT_FALSE(engine::FindObjectOfType<MainMenuController>(true)->gameObject()->activeSelf());
        const float radius = mode->Poison()->CurrentRadius();
        StepFrames(30);
        EXPECT_LT(mode->Poison()->CurrentRadius(), radius);
        for (int i = 0; i < 9; ++i) {
            auto* c = dynamic_cast<Character*>(Targets::_().Characters().Items()[0]);
            ASSERT_NE(c, nullptr);
            c->CharacterKilled();
        }
        EXPECT_EQ(mode->_aliveCounter->PlayersLeft(), 1);
        EXPECT_TRUE(mode->_brCharacters->IsGameEnded());
        for (int i = 0; i < 300 && LevelController::CurrentLevel(); ++i) StepFrame();
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
        StepFrames(5);
        EXPECT_FALSE(mode->isActiveAndEnabled());  // the way back to the menu switched it off
        EXPECT_TRUE(engine::FindObjectOfType<MainMenuController>(true)->gameObject()->activeSelf());
    }
}

// The tutorial from the menu's button: its level, its stage machine running the first stage,
// its bots made passive. The bots the pool made ahead in the menu slept there (no level, no
// navigation mesh to join); spawned on the tutorial level they stand on its mesh.
TEST_F(ModeWiringTest, TutorialFromTheMenuStartsItsFirstStage) {
    engine::testing::LogCapture log;
    for (int i = 0; i < 600; ++i) {
        auto* pool = engine::FindObjectOfType<CharacterPoolMono>(true);
        if (pool && pool->QueuedCount() > 0) break;
        StepFrame();
    }
    std::vector<Bot*> pooled = engine::FindObjectsOfType<Bot>(true);
    ASSERT_FALSE(pooled.empty());
    for (Bot* bot : pooled) EXPECT_FALSE(bot->gameObject()->activeSelf()) << "a pooled bot woke in the menu";

    TutorialGameMode* mode = nullptr;
    ASSERT_TRUE(PlayScript("input/tutorial.txt", [&mode] {
        mode = engine::FindObjectOfType<TutorialGameMode>(true);
        return mode && mode->isActiveAndEnabled() && !mode->IsStarting();
    }));
    ASSERT_NE(mode->_controller, nullptr);
    EXPECT_TRUE(mode->_controller->_run);
    EXPECT_EQ(Targets::_().Characters().Count(), 3);
    EXPECT_TRUE(mode->IsInTutorialLevel);
    int spawned = 0;
    for (Bot* bot : engine::FindObjectsOfType<Bot>()) {
        auto* agent = bot->GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->isOnNavMesh()) << bot->gameObject()->name() << " is off the level's mesh";
        ++spawned;
    }
    EXPECT_GE(spawned, 2);
    EXPECT_FALSE(log.Contains("not close enough to the NavMesh"));
}

// Online, the tutorial's next button starts a team brawl straight from the tutorial's level,
// and the tutorial's starter stays switched on: the brawl's bots still roam and fight, with a
// match's health.
TEST_F(ModeWiringTest, TheTeamBrawlAfterTheTutorialHasBotsThatRoamAndFight) {
    TutorialGameMode* mode = nullptr;
    ASSERT_TRUE(PlayScript("input/tutorial.txt", [&mode] {
        mode = engine::FindObjectOfType<TutorialGameMode>(true);
        return mode && mode->isActiveAndEnabled() && !mode->IsStarting();
    }));
    Saves::GameTime::IsConnectedToInternet = true;
    mode->FromTutorialForceLoadNextMap();
    TeamBrawlOffMode* brawl = nullptr;
    for (int i = 0; i < 1800; ++i) {
        brawl = engine::FindObjectOfType<TeamBrawlOffMode>(true);
        if (brawl && brawl->isActiveAndEnabled() && !brawl->IsStarting()) break;
        StepFrame();
    }
    ASSERT_TRUE(brawl && brawl->isActiveAndEnabled() && !brawl->IsStarting());
    int bots = 0;
    auto* roster = engine::FindObjectOfType<CharactersController>(true);
    ASSERT_NE(roster, nullptr);
    for (const auto& [team, members] : roster->CurrentCharacters)
        for (ICharacter* member : members) {
            auto* bot = dynamic_cast<Bot*>(member);
            if (!bot) continue;
            ++bots;
            ASSERT_NE(bot->StateMachine, nullptr);
            EXPECT_TRUE(bot->StateMachine->IsEnableMoveTarget) << bot->gameObject()->name();
            EXPECT_TRUE(bot->StateMachine->IsEnableFightTarget) << bot->gameObject()->name();
            EXPECT_NE(bot->Health()->MaxHealth(), TutorialBots::kBotHealth) << bot->gameObject()->name();
        }
    EXPECT_GE(bots, 19);
}

}  // namespace
