/*
 * Drives the level controller through stepped frames and checks its log, its events, the number of
 * open scenes and the match registries. The fixture builds the controller, its paint part, the
 * loading screen and an idle mode starter in a scene called Main, and levels come and go beside
 * it. Loads and unloads move on only as frames are stepped, so tests start one, run frames up to a
 * limit and then look at the result. Listeners added directly to the static events are removed by
 * hand, since those events outlive a single controller.
 */
#include "match/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Bootstrap.h"
#include "core/Game.h"
#include "economy/GunSO.h"
#include "core/Startup/LoadingScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Addressables.h"
#include "engine/ui/Text.h"
#include "match/GameModeLoader.h"
#include "match/IComponentsCache.h"
#include "match/Level.h"
#include "match/Targets.h"
#include "paint/PaintCalculate.h"
#include "scenes/LevelScene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/MatchAnalyticsRecorder.h"
#include "weapons/WeaponManager.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class LevelControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterLevelScenes();
        // Main stays open throughout, so a scene count of 2 means Main and one level, and 1 means
        // the level's scene is gone.
        LoadScene([this](engine::Scene) {
            auto* screenGo = GameObject::Create("Loading");
            screen = screenGo->AddComponent<LoadingScreen>();
            screen->_prprogressBar = GameObject::Create("Line")->AddComponent<engine::Text>();
            auto* go = GameObject::Create("LevelController");
            controller = go->AddComponent<LevelController>();
            controller->_paintableController = go->AddComponent<PaintCalculate>();
            controller->_levelNames = {"a", "b", "c", "d"};
            auto* modes = GameObject::Create("Modes")->AddComponent<GameModeLoader>();
            starter = GameObject::Create("TeamBrawlStarter");
            // The starter is off until a test makes it the running mode.
            starter->SetActive(false);
            modes->_gameModesStarters = {starter};
        }, "Main");
        mainScene = engine::SceneManager::GetActiveScene();
    }
    // Runs frames until `done` or the frame budget is spent.
    template <class F>
    void RunUntil(F done, int frames = 60) {
        // The condition is read before each frame, so one that already holds costs no frame.
        // Running out of frames is no failure here; callers check the result themselves.
        for (int i = 0; i < frames && !done(); ++i) StepFrame();
    }
    void LoadTeamBrawl() {
        auto task = controller->LoadLevelAsync(Scenes::kTeamBrawlLevel);
        RunUntil([&] { return task.IsCompleted(); });
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(task.IsCompleted());
    }
    static int Paintables() { return Game::Cache().Paintables().Count(); }

    LoadingScreen* screen = nullptr;
    LevelController* controller = nullptr;
    GameObject* starter = nullptr;
    engine::Scene mainScene;
};

// The whole road of a match's level: additive load with its download shown, activation, the
// events in order, and an unload that leaves the registries as they were before.
TEST_F(LevelControllerTest, LoadAndUnloadRunTheirStepsInOrder) {
    // Four download frames give the screen the steps 0, 25, 50 and 75 percent that are looked for
    // below.
    engine::Addressables::SetSimulatedDownloadFrames(Scenes::kTeamBrawlLevel, 4);
    std::vector<std::string> events;
    // These listeners write into a local vector, so the ones on static events keep their tokens
    // and are removed before the test ends.
    auto a = LevelController::OnBeforeLoadLevel.Add([&] { events.push_back("before load"); });
    auto b = LevelController::OnLevelLoaded.Add([&] {
        events.push_back("loaded, team " + ToString(LevelController::CurrentPlayerTeam()));
    });
    controller->_onLevelActivated.AddListener([&] { events.push_back("activated"); });
    controller->_onHideLevel.AddListener([&] { events.push_back("hide"); });
    controller->OnLevelBeforeUnload.Add([&] { events.push_back("before unload"); });
    auto c = LevelController::OnLevelAfterUnload.Add([&] { events.push_back("after unload"); });
    // A team other than Team1 goes in first, so the "team Team1" recorded by the loaded listener
    // proves that the load itself put it back before the event.
    LevelController::SetCurrentPlayerTeam(Team::Team5);
    // The counter is static, so the test compares with its value before the load, not with a fixed
    // number.
    const int played = Game::PlayedLevelsCounter;
    engine::testing::LogCapture log;

    std::vector<std::string> screenLines;
    auto task = controller->LoadLevelAsync(Scenes::kTeamBrawlLevel);
    // No frame has run yet: the call itself gets as far as its first wait, which comes after the
    // screen is shown.
    EXPECT_TRUE(LoadingScreen::IsShown());
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i) {
        // The text is taken before the frame is stepped; otherwise the first one, 00%, could be
        // missed.
        if (LoadingScreen::IsShown()) screenLines.push_back(LoadingScreen::CurrentInfo());
        StepFrame();
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(Game::PlayedLevelsCounter, played + 1);
    // The download of four steps is shown step by step.
    size_t at = 0;
    for (const char* line : {"Load Level... 00%", "Load Level... 25%", "Load Level... 50%", "Load Level... 75%"}) {
        // Each search starts at the previous hit, so the steps must come in this order, while
        // repeated lines between them do no harm.
        auto it = std::find(screenLines.begin() + static_cast<long>(at), screenLines.end(), line);
        ASSERT_NE(it, screenLines.end()) << line;
        at = static_cast<size_t>(it - screenLines.begin());
    }
    EXPECT_FALSE(LoadingScreen::IsShown());
    Level* level = LevelController::CurrentLevel();
    ASSERT_NE(level, nullptr);
    // The level must live in its own scene, or unloading it would take Main along.
    EXPECT_NE(level->gameObject()->scene(), mainScene);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(LevelController::CurrentPlayerTeam(), Team::Team1);
    EXPECT_EQ(Paintables(), 9);
    // The trace that FirstLevelHack leaves on the paint part: switching the win help off makes the
    // player able to lose.
    EXPECT_TRUE(controller->_paintableController->_canPlayerLose);
    // The whole log is searched as one string, again from the last hit on, so the lines must
    // appear in this order with others allowed in between.
    const std::string all = log.All();
    size_t p = 0;
    for (const char* line : {"<color=red><b>Start Level Load...</b></color>", "<color=red>加载关卡</color>",
                             "场景TeamBrawl_01加载成功", "<color=red>加载成功</color>", "<color=lime><i>Towers 4",
                             "<color=red>激活加载关卡</color>", "enable level hack = True"}) {
        size_t at = all.find(line, p);
        ASSERT_NE(at, std::string::npos) << line;
        p = at;
    }

    // Cleared so that the lines found below can only come from the unload.
    log.Clear();
    controller->UnloadLevel();
    RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
    // The slot reads absent as soon as the level is gone, while the unload may still have to clear
    // registries and raise its last event; two more frames let it finish.
    StepFrames(2);
    EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(Paintables(), 0);
    EXPECT_TRUE(log.Contains("卸载场景:TeamBrawl_01成功"));
    EXPECT_TRUE(log.Contains("<color=red><b>Level Unloaded</b></color>"));
    // One list for both halves: on load the scene event comes before the static one, and on unload
    // "hide" comes before "before unload".
    EXPECT_EQ(events, (std::vector<std::string>{"before load", "activated", "loaded, team Team1", "hide",
                                                "before unload", "after unload"}));
    LevelController::OnBeforeLoadLevel.Remove(a);
    LevelController::OnLevelLoaded.Remove(b);
    LevelController::OnLevelAfterUnload.Remove(c);
}

// A failed load never plays on: an unknown address and a refused document both log the error,
// hide the loading screen, leave no current level (not the previous one) and end the starter.
TEST_F(LevelControllerTest, FailedLoadLeavesNoLevelAndEndsTheStart) {
    Scenes::RegisterLevelScene("BrokenLevel");  // no document under data/levels
    for (const char* address : {"NoSuchAddress", "BrokenLevel"}) {
        SCOPED_TRACE(address);
        // A good level is loaded first, so the null level below proves that the failed load
        // emptied the slot. It is also why the "Still Unloads Old Level" error is expected.
        LoadTeamBrawl();
        ASSERT_NE(LevelController::CurrentLevel(), nullptr);
        // With the starter active and set as the current mode, finding it inactive later shows
        // that the failure ended the mode.
        starter->SetActive(true);
        GameModeLoader::Instance()->_currentMode = starter;
        engine::testing::LogCapture log;
        auto task = controller->LoadLevelAsync(address);
        RunUntil([&] { return task.IsCompleted(); });
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(log.Contains("Still Unloads Old Level"));
        EXPECT_TRUE(log.Contains(std::string("场景") + address + "加载失败"));
        EXPECT_FALSE(log.Contains("<color=red>加载成功</color>"));
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
        EXPECT_FALSE(LoadingScreen::IsShown());
        EXPECT_FALSE(starter->activeSelf());
        // The refused scene is unloaded without being awaited, so it gets a few frames to go.
        StepFrames(3);
        // Only the old level's scene stays (the refused one went again); a fresh start can unload it.
        for (auto* root : engine::SceneManager::GetSceneByName(address).GetRootGameObjects()) ADD_FAILURE() << root->name();
        // The old level goes straight through the scene manager, because the controller's own
        // unload throws once the slot is empty. The next round then starts with Main alone.
        engine::SceneManager::UnloadScene(Scenes::kTeamBrawlLevel);
        StepFrames(1);
        EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    }
}

// A scene unload that fails is reported as a failure, and the match registries are cleared all
// the same; without a level nothing is unloaded.
TEST_F(LevelControllerTest, FailedSceneUnloadLogsErrorAndStillClears) {
    // A scene with nothing but a level, whose unload listener takes the scene away before the
    // controller gets to it.
    engine::SceneManager::RegisterScene("Bare", [](engine::Scene scene) {
        auto* level = GameObject::Create("Bare")->AddComponent<Level>();
        level->_borderColor = {engine::Color(1, 1, 1, 1)};
        // The scene is taken away under the controller, as an online shell's own unload would.
        level->_onLevelUnload.AddListener([scene] { engine::SceneManager::UnloadSceneAsync(scene); });
    });
    auto task = controller->LoadLevelAsync("Bare");
    RunUntil([&] { return task.IsCompleted(); });
    ASSERT_NE(LevelController::CurrentLevel(), nullptr);
    int after = 0;
    auto token = LevelController::OnLevelAfterUnload.Add([&] { ++after; });
    engine::testing::LogCapture log;
    controller->UnloadLevel();
    // UnloadLevel returns at once and gives no task to wait for, so a fixed number of frames is
    // run.
    StepFrames(5);
    EXPECT_FALSE(log.Contains("卸载场景:Bare成功"));
    EXPECT_TRUE(log.Contains("卸载场景:Bare失败"));
    EXPECT_TRUE(log.Contains("<color=red><b>Level Unloaded</b></color>"));
    // The last event goes out after a failed scene unload too, so code waiting for it is not left
    // hanging.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
    // The instance is dropped after a failure as well, so the controller does not hold on to a
    // scene that is gone.
    EXPECT_EQ(controller->CurrentSceneInstance(), nullptr);

    // The second unload starts without a level: it throws before any scene work, so the log has no
    // unload line and the after count stays at 1.
    log.Clear();
    controller->UnloadLevel();
    StepFrames(2);
    EXPECT_TRUE(log.Contains("no level is loaded"));
    EXPECT_FALSE(log.Contains("卸载场景"));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    LevelController::OnLevelAfterUnload.Remove(token);
}

TEST_F(LevelControllerTest, LevelNumberWrapsIntoTheLoopAndTutorialResetsIt) {
    struct Case {
        int number, expectNumber, expectLoop;
    };
    // Four names make 3 the last number: 0 goes to 1, 2 goes to 3, and 3 goes back to 1 with one
    // loop.
    for (Case c : {Case{0, 1, 0}, Case{2, 3, 0}, Case{3, 1, 1}}) {
        controller->SetLevelNumber(c.number);
        // Without this the loops of earlier cases would add up.
        controller->SetLevelLoop(0);
        controller->IncreaseLevelNumber();
        EXPECT_EQ(controller->LevelNumber(), c.expectNumber) << c.number;
        EXPECT_EQ(controller->LevelLoop(), c.expectLoop) << c.number;
    }
    // The last case left the number at 1, and a finished tutorial must not touch it.
    controller->SetTutorialDone(true);
    EXPECT_EQ(controller->LevelNumber(), 1);
    controller->SetTutorialDone(false);
    EXPECT_EQ(controller->LevelNumber(), 0);
}

// The win help goes off at every call; the log line only tells whether the player has won.
// An arena start names the level "arena_" and its number in plain digits, with the count of
// levels played and the loop.
TEST_F(LevelControllerTest, ArenaStartReportsTheLevelNumberInPlainDigits) {
    engine::testing::MatchAnalyticsRecorder analytics;
    analytics.Install();
    GunSO pistol;
    pistol._weaponType = WeaponType::Pistol;
    WeaponManager::Init({&pistol}, nullptr);
    // The report takes its count of levels from Game and not from the controller, so 12 is set
    // there.
    Game::PlayedLevelsCounter = 12;
    controller->SetLevelLoop(1);
    // The two-digit number shows that the name is built from the whole number, as in arena_10.
    for (int number : {7, 10}) {
        controller->SetLevelNumber(number);
        controller->AnalitycsLevelStartedY();
    }
    EXPECT_EQ(analytics.lines, (std::vector<std::string>{"LevelStartedY 7 12 1 arena_7 Pistol",
                                                         "LevelStartedY 10 12 1 arena_10 Pistol"}));
}

TEST_F(LevelControllerTest, FirstLevelHackSwitchesWinHelpOffEitherWay) {
    for (bool won : {false, true}) {
        // Starts from the opposite value in both rounds, so the true checked below must come from
        // the call.
        controller->_paintableController->_canPlayerLose = false;
        controller->SetHasWinLevels(won);
        engine::testing::LogCapture log;
        // The level count passed here has no effect; only the team is used.
        controller->FirstLevelHack(0, Team::Team1);
        EXPECT_TRUE(log.Contains(std::string("enable level hack = ") + (won ? "False" : "True")));
        EXPECT_TRUE(controller->_paintableController->_canPlayerLose);
    }
}

TEST_F(LevelControllerTest, ObserverRepublishesWhileEnabled) {
    auto* observer = GameObject::Create("Observer")->AddComponent<LevelControllerObserver>();
    // OnEnable subscribes to the unload event only if a controller is set, so the observer is
    // switched off, given its controller and then switched on again.
    observer->SetEnabled(false);
    observer->_levelController = controller;
    int loaded = 0, before = 0;
    observer->_onLevelLoaded.AddListener([&] { ++loaded; });
    observer->_onLevelBeforeUnload.AddListener([&] { ++before; });
    observer->SetEnabled(true);
    LoadTeamBrawl();
    controller->UnloadLevel();
    RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
    // Disabling removes both subscriptions, so the second load must leave the loaded count at 1.
    observer->SetEnabled(false);
    LoadTeamBrawl();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(before, 1);
}

}  // namespace

namespace {

// Matches follow one another for hours: fifty loads and unloads of the team-brawl level return
// the live objects, scenes, registries and pending operations to what one cycle leaves.
TEST_F(LevelControllerTest, FiftyLoadUnloadCyclesReturnToTheBaseline) {
    auto* locator = GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
    locator->LevelController = controller;
    // Assertions inside this lambda end only the lambda, which is why the loop below checks for a
    // fatal failure after each cycle.
    auto cycle = [&] {
        auto task = controller->LoadLevelAsync(Scenes::kTeamBrawlLevel);
        RunUntil([&] { return task.IsCompleted(); });
        ASSERT_NE(LevelController::CurrentLevel(), nullptr);
        // Started as a mode starter starts it: its towers stand beside its turrets.
        LevelController::CurrentLevel()->OnLoadEventInvoke();
        // Exactly four in each cycle: towers left over from the one before would raise the count.
        ASSERT_EQ(Targets::_().Towers().Count(), 4);
        controller->UnloadLevel();
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
        StepFrames(2);
    };
    // One cycle runs before the baseline is taken, so objects made once and kept are not mistaken
    // for leaks.
    cycle();
    const size_t objects = engine::Object::LiveObjectCount();
    for (int i = 0; i < 50; ++i) {
        cycle();
        if (HasFatalFailure()) return;
    }
    // A single object left behind per cycle would show here as 50 more than the baseline.
    EXPECT_EQ(engine::Object::LiveObjectCount(), objects);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::Addressables::PendingCount(), 0u);
    EXPECT_EQ(Paintables(), 0);
    EXPECT_EQ(Game::Cache().Platforms().Count(), 0);
    EXPECT_EQ(Targets::_().Characters().Count(), 0);
    EXPECT_EQ(Targets::_().MovePoints().Count(), 0);
    EXPECT_EQ(Targets::_().Towers().Count(), 0);
    EXPECT_EQ(Targets::_().Turrets().Count(), 0);
    EXPECT_EQ(Game::Cache().Towers().Count(), 0);
    EXPECT_EQ(Game::Cache().Turrets().Count(), 0);
    EXPECT_EQ(controller->CurrentSceneInstance(), nullptr);
}

}  // namespace
