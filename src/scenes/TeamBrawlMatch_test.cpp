// Whole team brawls in the main scene as the game builds it: the loader, the menu, the mode's
// start, bots only, the match end and the result screen, and back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "characters/PlayerWinRank.h"
#include "core/Bootstrap.h"
#include "core/GameController.h"
#include "core/MainMenuController.h"
#include "economy/WinCounter.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "match/CharactersController.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/LevelTimer.h"
#include "match/TeamBrawlOffMode.h"
#include "match/Targets.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/UIController.h"
#include "ui/WinController.h"

namespace Tolvern {
namespace {

class TeamBrawlMatchTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        modes = GameModeLoader::Instance();
        starter = engine::FindObjectOfType<TeamBrawlOffMode>(true);
        timer = engine::FindObjectOfType<LevelTimer>(true);
        win = engine::FindObjectOfType<WinController>(true);
        roster = CharactersController::Instance();
        ASSERT_TRUE(modes && starter && timer && win && roster);
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    template <class F>
    int Run(int limit, F done) {
        int n = 0;
        for (; n < limit && !done(); ++n) StepFrame();
        return n;
    }
    // From the menu's mode start to the countdown, shortened to `seconds`.
    void StartMatch(float seconds) {
        modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        Run(900, [&] { return timer->IsCounting(); });
        ASSERT_TRUE(timer->IsCounting());
        timer->SetDuration(seconds);
    }
    int Characters() const { return Targets::_().Characters().Count(); }

    GameModeLoader* modes = nullptr;
    TeamBrawlOffMode* starter = nullptr;
    LevelTimer* timer = nullptr;
    WinController* win = nullptr;
    CharactersController* roster = nullptr;
};

// Bots only and nothing painted: at the timer's end the four shares are equal, the last team
// wins, the player's team loses; 2 s later the level unloads while the result screen opens
// with the player's team on the podium; its next button brings the menu back and switches the
// starter off. A second match runs the same way with the same counts.
TEST_F(TeamBrawlMatchTest, TwoBotMatchesRunFromTheModeStartToTheResultScreen) {
    Saves::GameTime::IsConnectedToInternet = true;
    auto* menu = engine::FindObjectOfType<MainMenuController>(true);
    int firstCharacters = -1, firstObjects = -1;
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        const int shown = win->ShownCount();
        // One level ships: each match played advances the level loop.
        const int loop = Bootstrap::Instance()->LevelController->LevelLoop();
        StartMatch(1);
        EXPECT_FALSE(menu->gameObject()->activeSelf());
        EXPECT_EQ(roster->CurrentCharacters.size(), 4u);
        if (match == 0) firstCharacters = Characters();
        EXPECT_EQ(Characters(), firstCharacters);
        EXPECT_EQ(Characters(), 20);

        Run(70, [&] { return !timer->IsCounting(); });
        EXPECT_FALSE(timer->IsCounting());
        // Only the winners stay; the ending waits 2 s before the result.
        EXPECT_EQ(Characters(), 5);
        for (ITargetable* t : Targets::_().Characters().Items())
            EXPECT_EQ(t->Team(), Team::Team4);
        StepFrames(100);
        EXPECT_EQ(win->ShownCount(), shown);
        Run(30, [&] { return win->ShownCount() > shown; });
        ASSERT_EQ(win->ShownCount(), shown + 1);
        EXPECT_FALSE(win->ShownWin());
        EXPECT_EQ(win->ShownCharacters().size(), 5u);
        EXPECT_EQ(Bootstrap::Instance()->LevelController->LevelLoop(), loop + 1);
        EXPECT_EQ(Bootstrap::Instance()->WinRank->WinRank(), 1);
        Run(120, [] { return LevelController::CurrentLevel() == nullptr; });
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);

        WinController::OnNextButtonAction();
        EXPECT_FALSE(starter->gameObject()->activeSelf());
        EXPECT_EQ(modes->CurrentMode(), nullptr);
        EXPECT_TRUE(menu->gameObject()->activeSelf());
        StepFrames(5);
        EXPECT_EQ(Characters(), 0);
        if (match == 0) firstObjects = engine::Object::LiveObjectCount();
        EXPECT_EQ(engine::Object::LiveObjectCount(), firstObjects);
    }
    EXPECT_EQ(logs().Count("Player Team Lose"), 2);
    EXPECT_EQ(logs().Count("ignored, the match is already ending"), 0);
}

}  // namespace
}  // namespace Tolvern
