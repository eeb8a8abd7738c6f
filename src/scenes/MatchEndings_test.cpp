// Every way a match ends, in every mode, played one after another in the main scene: each
// result shows one screen with one next button, which leads back to the menu with nothing of
// the match left running; a leave or an offline end goes to the menu without a screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/Character.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/GameController.h"
#include "core/MainMenuController.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/MainThread.h"
#include "engine/ui/Widgets.h"
#include "match/DeathmatchMode.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/GameModeStarter.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "saves/GameTime.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "ui/KillInfoField.h"
#include "ui/UIController.h"
#include "ui/NameField.h"
#include "ui/WinController.h"
#include "ui/WinField.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

// Walks the current spawner's list and returns the first tower of that team. The result is null
// both when there is no current spawner and when the list holds no tower of that team.
Tower* TowerOf(Team team) {
    TowerSpawner* spawner = TowerSpawner::Current();
    if (!spawner) return nullptr;
    for (int i = 0; i < spawner->Items().Count(); ++i)
        if (spawner->Items()[i]->Team() == team) return spawner->Items()[i];
    return nullptr;
}

// Starts the game once through the loader scene and keeps pointers to four objects of the main
// scene. All the endings then run in that one scene, so whatever one match leaves behind is
// carried into the next.
class MatchEndingsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the loader scene runs. Whether a case counts as online is decided separately,
        // by the GameTime flag the test sets before each match.
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        Scenes::WeaponContent* content = Scenes::WeaponContent::MakeForThisStart();
        WeaponManager::Init(content->Guns(), nullptr);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        // Run gives up silently after 600 frames, so the assertion after it is what tells a
        // finished start from a timeout.
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        win = engine::FindObjectOfType<WinController>(true);
        ender = engine::FindObjectOfType<LevelEndHandler>(true);
        feed = engine::FindObjectOfType<KillInfoField>(true);
        menu = engine::FindObjectOfType<MainMenuController>(true);
        ASSERT_TRUE(win && ender && feed && menu && win->_winField);
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, and the last case leaves it true.
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    // The mode's start sequence has run to play.
    bool Playing() const {
        // False while no mode is current, while there is no level, and while the starter is
        // disabled or still starting, so it can be polled from the moment a mode is enabled.
        engine::GameObject* current = GameModeLoader::Instance()->CurrentMode();
        auto* starter = current ? current->GetComponent<GameModeStarter>() : nullptr;
        return LevelController::CurrentLevel() && starter && starter->isActiveAndEnabled() && !starter->IsStarting();
    }
    template <class F>
    void Run(int limit, F done) {
        // The condition is tested before each frame: one that already holds costs no frame, and
        // one that never holds ends the wait after limit frames without failing.
        for (int n = 0; n < limit && !done(); ++n) StepFrame();
    }
    WinController* win = nullptr;
    LevelEndHandler* ender = nullptr;
    KillInfoField* feed = nullptr;
    MainMenuController* menu = nullptr;
};

TEST_F(MatchEndingsTest, EveryEndingReachesOneResultScreenOrTheMenu) {
    // Here end triggers the ending and screen tells whether a result screen is expected. The
    // lambdas look up their objects when called, because they run only after the case's mode has
    // started.
    struct Case {
        const char* name;
        GameMode mode;
        bool online;
        std::function<void()> end;
        bool screen;
    } cases[] = {
        {"brawl timer", GameMode::TeamBrawl, true, [] { engine::FindObjectOfType<LevelTimer>(true)->SetDuration(0.2f); }, true},
        {"brawl timer offline", GameMode::TeamBrawl, false,
         [] { engine::FindObjectOfType<LevelTimer>(true)->SetDuration(0.2f); }, false},
        {"brawl towers won", GameMode::TeamBrawl, true,
         [] {
             // The three teams other than Team1, whose tower the next case destroys. A team
             // without a tower in the list is passed over.
             for (Team t : {Team::Team2, Team::Team3, Team::Team4})
                 if (Tower* tower = TowerOf(t)) tower->DestroyThisTower();
         },
         true},
        {"brawl own tower", GameMode::TeamBrawl, true, [] { TowerOf(Team::Team1)->DestroyThisTower(); }, true},
        {"brawl leave", GameMode::TeamBrawl, true, [this] { ender->LeaveLevel(); }, false},
        {"deathmatch score", GameMode::Deathmatch, true,
         [] { engine::FindObjectOfType<DeathmatchMode>(true)->OnTeamWin(Team::Team1); }, true},
        {"deathmatch leave", GameMode::Deathmatch, true, [this] { ender->LeaveLevel(); }, false},
        {"royal battle last one", GameMode::RoyalBattle, true,
         [] {
             // One non-player character is killed per pass and the count is read again before the
             // next. If each kill takes one target off the list, ten targets need nine passes; 40
             // bounds the loop should the count stop falling.
             for (int i = 0; i < 40 && Targets::_().Characters().Count() > 1; ++i)
                 for (ITargetable* t : Targets::_().Characters().Items())
                     if (auto* c = dynamic_cast<Character*>(t); c && !dynamic_cast<Player*>(c)) {
                         // The kill may change the list being iterated, so the inner loop is left
                         // at once and the next pass starts on a fresh one.
                         c->CharacterKilled();
                         break;
                     }
         },
         true},
        {"royal battle player out", GameMode::RoyalBattle, true, [] { InputInit::Player.Get()->CharacterKilled(); }, true},
        {"royal battle leave offline", GameMode::RoyalBattle, false, [this] { ender->LeaveLevel(); }, false},
        {"tutorial done", GameMode::Tutorial, true, [this] { ender->TutorialDone(); }, true},
    };
    // Taken in the menu before the first match and used for all cases, so routines left over by
    // several matches add up against it.
    const size_t baseline = engine::Routines::Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saves::GameTime::IsConnectedToInternet = c.online;
        // The count runs on across cases, so only the difference matters: from 3, an ending with a
        // screen must give 4 and a leave must stay at 3.
        const int shown = win->ShownCount();
        int menus = 0;
        engine::EventToken token = GameController::OnGoToMaintMenu.Add([&menus] { ++menus; });
        GameModeLoader::Instance()->EnableMode(static_cast<int>(c.mode));
        Run(1200, [&] { return Playing(); });
        ASSERT_TRUE(Playing());
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        c.end();
        // Either outcome ends the wait, the wrong one too; the extra frames and the check that
        // follows tell which it was.
        Run(600, [&] { return win->ShownCount() > shown || menus > 0; });
        StepFrames(5);
        EXPECT_EQ(win->ShownCount() - shown, c.screen ? 1 : 0);
        if (c.screen) {
            ASSERT_TRUE(win->IsShown());
            EXPECT_TRUE(win->_winField->IsNextButtonShown());
            EXPECT_EQ(engine::FindObjectsOfType<WinController>().size(), 1u);
            win->_winField->_nextButton->Press();
            // The first result of a player without a name asks for one: OK goes on.
            if (NameField* prompt = win->_nameField; prompt && prompt->_canvas->activeInHierarchy())
                prompt->_okButton->Press();
            // The tutorial's next button starts another match instead of going to the menu, so its
            // level going away also ends this wait. Without that, the Playing wait below could be
            // satisfied by the tutorial's own level.
            Run(300, [&] { return menus > 0 || (c.mode == GameMode::Tutorial && !LevelController::CurrentLevel()); });
            if (c.mode == GameMode::Tutorial) {
                // The tutorial's next button goes on to its first brawl: leave that for the menu.
                Run(1200, [&] { return Playing(); });
                engine::FindObjectOfType<UIController>(true)->CloseTryout();
                ender->LeaveLevel();
                Run(600, [&] { return menus > 0; });
            }
        }
        // Exactly one return per case: a second menu event fails here just as a missing one does.
        EXPECT_EQ(menus, 1);
        EXPECT_FALSE(win->IsShown());
        EXPECT_FALSE(win->_winField->IsNextButtonShown());
        StepFrames(30);
        EXPECT_EQ(win->ShownCount() - shown, c.screen ? 1 : 0) << "no late second screen";
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
        EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
        EXPECT_LE(engine::Routines::Count(), baseline) << "a routine of the match is still waiting";
        EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
        // The handler refers to this pass's menus, so it has to go before that variable does.
        GameController::OnGoToMaintMenu.Remove(token);
    }
}

}  // namespace
}  // namespace Tolvern
