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
#include "economy/wallets/WinCounter.h"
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
#include "match/Tower.h"
#include "match/TowerSpawner.h"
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
        // Play starts with the try-weapon offer, which pauses the game: declined.
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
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

// The towers of the team in play, by team.
Tower* TowerOf(Team team) {
    TowerSpawner* spawner = TowerSpawner::Current();
    if (!spawner) return nullptr;
    for (int i = 0; i < spawner->Items().Count(); ++i)
        if (spawner->Items()[i]->Team() == team) return spawner->Items()[i];
    return nullptr;
}

// Offline, the timer's end leaves the match: no result screen, cups to add reset, the menu once
// the level is gone.
TEST_F(TeamBrawlMatchTest, OfflineTimerEndLeavesForTheMenuAfterTheLevelIsGone) {
    Saves::PlayerPrefsExtension::SetInt(LevelEndHandler::kCupsKey, 4);
    int menus = 0;
    GameController::OnGoToMaintMenu.Add([&] {
        ++menus;
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
    });
    StartMatch(0.5f);
    Run(120, [&] { return menus > 0; });
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(win->ShownCount(), 0);
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(LevelEndHandler::kCupsKey, -1), 0);
    EXPECT_FALSE(starter->gameObject()->activeSelf());
}

// Tower endings in the order the scene binds them: the fallen tower's team leaves the roster,
// then the match end counts the teams left. A tower that falls while an ending runs is ignored.
TEST_F(TeamBrawlMatchTest, TowerEndingsComeOnceInTheBindingOrder) {
    Saves::GameTime::IsConnectedToInternet = true;
    const struct {
        const char* what;
        std::vector<Team> sameFrame;  // after Team2 and Team3 have fallen
        bool timerFirst;
        bool win;
        int ignored;  // endings that came while one ran
    } cases[] = {
        // The last enemy tower first: the player's team is alone and wins; its own tower after
        // that is an ending too many.
        {"last enemy, then own", {Team::Team4, Team::Team1}, false, true, 1},
        // Its own tower first: a loss; no team is left alone after that, so no second ending.
        {"own, then last enemy", {Team::Team1, Team::Team4}, false, false, 0},
        // The timer ended first (equal shares: a loss); the player's tower in its 2 s is ignored.
        {"timer, then own", {Team::Team1}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs().Clear();
        const int shown = win->ShownCount();
        StartMatch(c.timerFirst ? 0.2f : 100);
        ASSERT_NE(TowerSpawner::Current(), nullptr);
        ASSERT_EQ(TowerSpawner::Current()->Items().Count(), 4);
        if (c.timerFirst) {
            Run(30, [&] { return !timer->IsCounting(); });
        } else {
            TowerOf(Team::Team2)->DestroyThisTower();
            TowerOf(Team::Team3)->DestroyThisTower();
            EXPECT_EQ(roster->CurrentCharacters.size(), 2u);
        }
        for (Team team : c.sameFrame) TowerOf(team)->DestroyThisTower();
        Run(200, [&] { return win->ShownCount() > shown; });
        StepFrames(150);
        ASSERT_EQ(win->ShownCount(), shown + 1);
        EXPECT_EQ(win->ShownWin(), c.win);
        EXPECT_EQ(logs().Count("ignored, the match is already ending"), c.ignored);
        Run(120, [] { return LevelController::CurrentLevel() == nullptr; });
        WinController::OnNextButtonAction();
    }
}

}  // namespace
}  // namespace Tolvern
