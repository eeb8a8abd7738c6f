/*
 * Drives whole team brawl matches frame by frame in a scene built by hand, and checks what HUD,
 * timer, roster, paint, analytics and log show at each stage. The fixture wires real controllers
 * to the starter and replaces the characters, their pool and the analytics with test doubles. A
 * test sets the starter's switches, calls Enable, and then steps frames with the RunUntil helpers
 * until the bar shows or the timer counts. Those helpers give up silently at their frame limit, so
 * the checks after them are what fail. The starter stays inactive until Enable, because enabling
 * it is what begins the load.
 */
#include "match/TeamBrawlOffMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Async/Async.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "core/Pools/IObjPool.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ApplicationEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Addressables.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"
#include "match/CharactersController.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/PlayerExtension.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "match/TowerHelper.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "scenes/LevelScene.h"
#include "scenes/MatchWiring.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/MatchAnalyticsRecorder.h"
#include "support/MatchCharacterDouble.h"
#include "ui/CameraFollow.h"
#include "ui/CamerasController.h"
#include "engine/render/Camera.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "ui/hud/TryoutPanel.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/GunSO.h"
#include "weapons/WeaponManager.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// A roster character that takes its spawn point's team.
class StarterBot : public engine::testing::MatchCharacterDouble {
public:
    void Spawn(PlayerPoint* point, const engine::Sprite*, int) override { team = point->Team(); }
};

// Makes a new bot for every request and never takes one back; the made counter lets a test prove
// that the roster asked for no bot at all.
class StarterBotPool : public Common::IObjPool<ICharacter*> {
public:
    ICharacter* Get() override {
        ++made;
        return GameObject::Create("Bot")->AddComponent<StarterBot>();
    }
    void Put(ICharacter*) override {}
    int made = 0;
};

constexpr const char* kNoSpawnLevel = "NoSpawnPointsLevel";

// One unowned card gun in the catalogue: the try-weapon panel has an offer.
struct OneGunOffer {
    // The loot points at the gun, the catalogue at the loot and the panel at the catalogue, so
    // this object has to stay in scope for as long as the test uses the panel.
    GunSO gun;
    MultiplyLootSO loot;
    LootDB db;
    TryoutPanel* Panel() {
        gun._weaponType = WeaponType::MachineGun;
        loot._loot = &gun;
        db.LootsSO = {&loot};
        auto* go = GameObject::Create("Tryout");
        // Inactive while it is being filled, so the panel's enable step does not run before
        // LootDbs is set.
        go->SetActive(false);
        auto* panel = go->AddComponent<TryoutPanel>();
        panel->LootDbs = &db;
        return panel;
    }
};

// Holds the scene's controllers and the records the tests compare: events lists the starter's
// start and end in order, menus counts returns to the menu, and analytics keeps the report lines.
class TeamBrawlStartTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterLevelScenes();
        // A level with a platform-less map and no spawn point: nobody can play it.
        engine::SceneManager::RegisterScene(kNoSpawnLevel, [](engine::Scene) {
            GameObject::Create("EmptyLevel")->AddComponent<Level>()->_borderColor = {engine::Color::white};
        });
        // The recorder and the weapon item are in place before the scene loads and long before a
        // start report is sent; the pistol is the weapon that report is expected to name.
        analytics.Install();
        pistol._weaponType = WeaponType::Pistol;
        WeaponManager::Init({&pistol}, nullptr);
        LoadScene([this](engine::Scene) { Build(); }, "Main");
        GameController::OnGoToMaintMenu.Add([this] { ++menus; });
    }
    void Build() {
        auto* controllers = GameObject::Create("Controllers");
        levelController = controllers->AddComponent<LevelController>();
        levelController->_levelNames = {"a", "b"};
        analyticsTimer = controllers->AddComponent<AnalitycTimer>();
        roster = controllers->AddComponent<CharactersController>();
        roster->_botPool = &pool;
        ui = controllers->AddComponent<UIController>();
        timer = controllers->AddComponent<LevelTimer>();
        towerHelper = controllers->AddComponent<TowerHelper>();
        towerHelper->_charactersController = roster;
        prepare = controllers->AddComponent<PrepareController>();
        presenter = controllers->AddComponent<LevelPresenter>();
        killInfo = controllers->AddComponent<KillInfoField>();
        follow = controllers->AddComponent<CameraFollow>();
        settings = GameObject::Create("LevelSettings")->AddComponent<LevelSettings>();
        settings->gameObject()->SetActive(false);

        auto* cameras = GameObject::Create("Cameras")->AddComponent<CamerasController>();
        cameras->levelCamera = GameObject::Create("LevelCamera")->AddComponent<engine::Camera>();
        cameras->levelCameraTransform = cameras->levelCamera->transform();
        paint = Scenes::BuildMatchPaint(nullptr);
        counter = paint->PaintCalculator();

        auto* modes = GameObject::Create("GameModes")->AddComponent<GameModeLoader>();
        // An inactive placeholder in the first slot puts the brawl starter at index 1, the slot
        // the player-only test later swaps for its own object.
        auto* tutorial = GameObject::Create("Tutorial");
        tutorial->SetActive(false);
        starterObject = GameObject::Create("TeamBrawlOffMode");
        // Switched off before the component is added: otherwise the start would begin while the
        // references below are still null.
        starterObject->SetActive(false);
        starter = starterObject->AddComponent<TeamBrawlOffMode>();
        starter->_paint = paint;
        starter->_charactersController = roster;
        starter->_levelController = levelController;
        starter->_analitycTimer = analyticsTimer;
        starter->_uIController = ui;
        starter->_levelTimer = timer;
        starter->_towerHelper = towerHelper;
        starter->_levelSettings = settings;
        starter->_cameraFollow = follow;
        starter->_prepareController = prepare;
        starter->_levelPresenter = presenter;
        starter->_killInfo = killInfo;
        starter->_levelNames = {Scenes::kTeamBrawlLevel};
        // Both listeners write to one list, so a test can check the order and the number of the
        // two events in a single comparison.
        starter->_onStarted.AddListener([this] { events.push_back("started"); });
        starter->_onEnded.AddListener([this] { events.push_back("ended"); });
        modes->_gameModesStarters = {tutorial, starterObject};
    }
    void Enable() { GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl)); }
    template <class F>
    int RunUntil(F done, int frames = 600) {
        // The condition is tested before each step, so one that already holds returns 0 frames. At
        // 60 frames a second the default limit is 10 seconds; reaching it returns 600 and reports
        // no failure.
        int n = 0;
        for (; n < frames && !done(); ++n) StepFrame();
        return n;
    }
    // Until the start step has run (the load's last frame) or the start was given up.
    int RunUntilLoaded() {
        // EnableUI shows the bar in the middle of StartGame, but the condition is only looked at
        // between frames, so the rest of the set-up has run too. The second half ends the wait for
        // a start that was given up and never leaves a bar showing.
        return RunUntil([this] { return ui->IsProgressBarShown() || !starterObject->activeSelf(); });
    }
    int RunUntilPlaying() {
        return RunUntil([this] { return timer->IsCounting(); });
    }
    // The registry lists every character from the moment it is added, so its count says nothing
    // about play; IsActive tells those that Play has activated.
    int ActiveCharacters() const {
        int n = 0;
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* c = dynamic_cast<ICharacter*>(t); c && c->IsActive()) ++n;
        return n;
    }

    engine::testing::MatchAnalyticsRecorder analytics;
    // WeaponManager and the roster are given the addresses of these two, which is why they are
    // members and not locals of SetUp or Build.
    GunSO pistol;
    StarterBotPool pool;
    LevelController* levelController = nullptr;
    AnalitycTimer* analyticsTimer = nullptr;
    CharactersController* roster = nullptr;
    UIController* ui = nullptr;
    LevelTimer* timer = nullptr;
    TowerHelper* towerHelper = nullptr;
    PrepareController* prepare = nullptr;
    LevelPresenter* presenter = nullptr;
    KillInfoField* killInfo = nullptr;
    CameraFollow* follow = nullptr;
    LevelSettings* settings = nullptr;
    PaintCalculate* counter = nullptr;
    PaintManager* paint = nullptr;
    GameObject* starterObject = nullptr;
    TeamBrawlOffMode* starter = nullptr;
    std::vector<std::string> events;
    int menus = 0;
};

// The whole start: the level, then in the frame the load completes the HUD, the map, the
// roster, the start report and the start event; lobby and fly-over follow, then play.
TEST_F(TeamBrawlStartTest, StartRunsLoadSetUpLobbyFlyOverThenPlay) {
    // A different mode is set first, so the later check proves that the start itself wrote the
    // value.
    Game::LastMode = GameMode::Deathmatch;
    int secondsAnnounced = -1;
    // Keeps only the first value announced, with -1 for none yet; it must turn out to be the full
    // duration, not one second less.
    timer->OnSecondsUpdated.Add([&](int s) {
        if (secondsAnnounced < 0) secondsAnnounced = s;
    });
    Enable();
    EXPECT_TRUE(starter->IsStarting());
    RunUntilLoaded();
    Level* level = LevelController::CurrentLevel();
    ASSERT_NE(level, nullptr);
    // Set-up done in the load's frame, lobby running.
    EXPECT_EQ(Game::LastMode, GameMode::TeamBrawl);
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(ui->IsProgressBarShown());
    EXPECT_EQ(ui->GameTime(), level->LevelDuration());
    // Nothing has been painted yet, so the four teams share the bar equally.
    EXPECT_EQ(ui->TargetFill(), (std::array<float, 4>{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(timer->TimeLeft(), static_cast<float>(level->LevelDuration()));
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_TRUE(paint->enabled());
    EXPECT_EQ(counter->OnPaintCalculated.Count(), 1);
    for (PaintableObject* p : level->PaintableObjects()) EXPECT_TRUE(counter->IsRegistered(p));
    EXPECT_EQ(engine::NavMesh::MeshCount(), 1);
    EXPECT_EQ(roster->CurrentCharacters.size(), 4u);
    EXPECT_EQ(Targets::_().Characters().Count(), 4 * level->CharactersPerTeam());
    EXPECT_TRUE(settings->IsIconShown());
    EXPECT_FALSE(settings->gameObject()->activeSelf());  // hidden through lobby and fly-over
    EXPECT_TRUE(prepare->IsShowing());
    EXPECT_EQ(prepare->ShownCharacters(), 4 * level->CharactersPerTeam());
    // The roster is complete at this point, but its characters wait for Play after the fly-over.
    EXPECT_EQ(ActiveCharacters(), 0);
    // The start report goes before the lobby ends, with loop 1 and the mode's level name.
    ASSERT_EQ(analytics.Count("LevelStartedY"), 1);
    // The fields are level number, played-levels counter, the fixed 1, the mode's level name and
    // the weapon. Reading the last line also shows that nothing else was reported after it.
    EXPECT_EQ(analytics.lines.back(), "LevelStartedY 1 1 1 team_brawl Pistol");

    RunUntil([&] { return presenter->IsPresenting(); });
    EXPECT_FALSE(prepare->IsShowing());
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_FALSE(follow->IsFollow());
    const int flyOverFrames = RunUntilPlaying();
    // Frames are counted from the one in which the fly-over was first seen running; the tolerance
    // of 0.05 s allows 3 frames either way.
    EXPECT_NEAR(flyOverFrames / 60.0, LevelPresenter::kPresentSeconds, 0.05);
    EXPECT_FALSE(presenter->IsPresenting());
    EXPECT_TRUE(follow->IsFollow());
    EXPECT_TRUE(killInfo->IsEnabled());
    EXPECT_EQ(ActiveCharacters(), 4 * level->CharactersPerTeam());
    EXPECT_EQ(secondsAnnounced, level->LevelDuration());
    EXPECT_FALSE(starter->IsStarting());
    EXPECT_EQ(menus, 0);
}

// The lobby and the fly-over each add their fixed time; with both off play begins in the frame
// the level load completes.
TEST_F(TeamBrawlStartTest, LobbyAndFlyOverSwitchesDecideWhenPlayBegins) {
    // Each switch is tried alone so that its own time can be measured; the test above covers both
    // together.
    const struct {
        bool lobby, flyCam;
        float seconds;
    } cases[] = {
        {false, false, 0},
        {true, false, PrepareController::kShowSeconds},
        {false, true, LevelPresenter::kPresentSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lobby " << c.lobby << ", fly-over " << c.flyCam);
        starter->_showLobby = c.lobby;
        starter->_flyCam = c.flyCam;
        // The lobby's counter runs on through all the cases, so each case compares the difference.
        const int lobbies = prepare->ShownCount();
        Enable();
        RunUntilLoaded();
        ASSERT_NE(LevelController::CurrentLevel(), nullptr);
        // With both switches off the timer is already counting when RunUntilLoaded returns, so
        // this gives 0 frames.
        const int frames = RunUntilPlaying();
        // The lobby's arrivals come at random gaps around their mean.
        EXPECT_NEAR(frames / 60.0, c.seconds, c.lobby ? 0.75 : 0.05);
        EXPECT_EQ(prepare->ShownCount() - lobbies, c.lobby ? 1 : 0);
        // Back to the menu and the level gone, for the next case.
        GameModeLoader::Instance()->DisableCurrentMode();
        levelController->UnloadLevel();
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
        prepare->gameObject()->SetActive(false);
        prepare->gameObject()->SetActive(true);
    }
}

// A start that cannot be played ends with one clear error, the level gone, the starter off and
// the menu back, and leaves no wait pending.
TEST_F(TeamBrawlStartTest, UnplayableLevelEndsTheStartBackAtTheMenu) {
    // The level without spawn points loads and gets through HUD and map set-up before the roster
    // ends the start, so its case also covers undoing a half-finished start.
    const struct {
        const char* address;
        const char* error;
    } cases[] = {
        {"NoSuchLevel", "NoSuchLevel"},
        {kNoSpawnLevel, "the level has no spawn points"},
    };
    Scenes::RegisterLevelScene("NoSuchLevel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        logs().Clear();
        events.clear();
        menus = 0;
        starter->_levelNames = {c.address};
        Enable();
        RunUntil([this] { return !starterObject->activeSelf(); });
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
        // A few frames more give a second menu return or a leftover wait the chance to show up
        // before the counts are checked.
        StepFrames(3);
        EXPECT_FALSE(starterObject->activeSelf());
        EXPECT_EQ(GameModeLoader::Instance()->CurrentMode(), nullptr);
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
        const auto line = logs().Find(c.error);
        ASSERT_TRUE(line.has_value());
        // The message has to be logged as more than plain information.
        EXPECT_NE(line->type, engine::LogType::Log);
        EXPECT_EQ(menus, 1);
        // Disabling the starter runs the end step even though the start event was never raised.
        EXPECT_EQ(events, (std::vector<std::string>{"ended"}));
        EXPECT_EQ(analytics.Count("LevelStartedY"), 0);
        EXPECT_FALSE(timer->IsCounting());
        EXPECT_EQ(engine::TaskScheduler::PendingCount(), 0u);
    }
}

// Switching the starter off runs the end step and leaves the level to the match end; the next
// enable starts a second match with one territory handler, as the first had.
TEST_F(TeamBrawlStartTest, EndStepSwitchesTheMatchOffAndASecondMatchStartsTheSame) {
    starter->_showLobby = starter->_flyCam = false;
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        events.clear();
        // Opened before the match so that the end step has a window to close; the two close
        // reports counted at the bottom are one from each pass.
        settings->OpenWindow();
        Enable();
        RunUntilLoaded();
        RunUntilPlaying();
        ASSERT_TRUE(timer->IsCounting());
        EXPECT_EQ(counter->OnPaintCalculated.Count(), 1);
        // Raised through the counter and not by calling the starter, so the subscription is tested
        // as well. The largest share, 0.6, is at index 1, which makes team 1 the winner.
        counter->OnPaintCalculated.Raise({0.1f, 0.6f, 0.2f, 0.1f});
        EXPECT_EQ(ui->GetVictoryTeamIndex(), 1);

        GameModeLoader::Instance()->DisableCurrentMode();
        EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
        EXPECT_FALSE(timer->IsCounting());
        EXPECT_FALSE(paint->enabled());
        // The handler has to be gone here, or the second pass would begin with a leftover from the
        // first.
        EXPECT_EQ(counter->OnPaintCalculated.Count(), 0);
        EXPECT_FALSE(ui->IsProgressBarShown());
        EXPECT_FALSE(settings->IsIconShown() || settings->IsWindowOpen() || settings->gameObject()->activeSelf());
        EXPECT_FALSE(follow->IsFollow());
        EXPECT_NE(LevelController::CurrentLevel(), nullptr);  // the match end unloads it
        levelController->UnloadLevel();
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
    }
    EXPECT_EQ(analytics.Count("OnSettingsClosed level"), 2);
    EXPECT_EQ(analytics.Count("LevelStartedY"), 2);
}

// The try-weapon panel stops scaled time: the countdown and every scaled wait hold until the
// panel closes.
TEST_F(TeamBrawlStartTest, TryWeaponPanelHoldsTheTimerAndScaledWaitsUntilItCloses) {
    starter->_showLobby = starter->_flyCam = false;
    OneGunOffer offer;
    ui->_tryoutObject = offer.Panel();
    Enable();
    RunUntilLoaded();
    ASSERT_TRUE(timer->IsCounting());
    // IsCounting is true although time stands still: it tells that the timer was started, not that
    // it moves.
    EXPECT_TRUE(ui->IsTryoutOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Both waits begin while scaled time is stopped, so any progress before the panel closes would
    // be an error.
    auto wait = Common::Async::EngineDelay(0.5f);
    auto delay = Common::Async::WaitSeconds(0.5f, nullptr);
    const float left = timer->TimeLeft();
    // 120 frames are 2 seconds of real time, four times what either wait needs if it ignored the
    // stop.
    StepFrames(120);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), left);
    EXPECT_FALSE(wait.IsCompleted() || delay.IsCompleted());
    ui->CloseTryout();
    // One second of running time takes 1 from the countdown and is enough for both half-second
    // waits.
    StepFrames(60);
    EXPECT_NEAR(timer->TimeLeft(), left - 1, 0.05);
    EXPECT_TRUE(wait.IsCompleted() && delay.IsCompleted());
}

// The test start: the player alone (none here), no tower help, lobby, fly-over or panel.
TEST_F(TeamBrawlStartTest, PlayerOnlyStartSkipsRosterLobbyAndFlyOver) {
    starterObject->SetActive(false);
    starter->_testPlayerOnly = true;
    auto* go = GameObject::Create("PlayerOnly");
    go->SetActive(false);
    auto* only = go->AddComponent<TeamBrawlOffMode>();
    // Set while the object is inactive, because Awake picks the scenario from this flag.
    only->_testPlayerOnly = true;
    only->_levelController = levelController;
    only->_charactersController = roster;
    only->_levelTimer = timer;
    only->_prepareController = prepare;
    only->_levelPresenter = presenter;
    only->_uIController = ui;
    only->_levelNames = {Scenes::kTeamBrawlLevel};
    OneGunOffer offer;
    // The panel has an offer and the lobby and fly-over are wired above, so finding them unused
    // shows that the scenario skipped them, not that they were missing.
    ui->_tryoutObject = offer.Panel();
    GameModeLoader::Instance()->_gameModesStarters[1] = go;
    Enable();
    // RunUntilLoaded is no use here: it watches starterObject, which stays inactive in this test,
    // and would return before the first frame.
    RunUntil([] { return LevelController::CurrentLevel() != nullptr; });
    RunUntil([this] { return timer->IsCounting(); });
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_EQ(pool.made, 0);
    EXPECT_EQ(prepare->ShownCount(), 0);
    EXPECT_EQ(presenter->PresentCount(), 0);
    EXPECT_FALSE(ui->IsTryoutOpen());
}

// Going to the background reports the level time, kills and deaths; coming back says so; with
// no level in play nothing is reported.
TEST_F(TeamBrawlStartTest, PauseReportOnlyWhileALevelIsInPlay) {
    // A pause before any match exists must leave no line; the counts at the end would otherwise be
    // too high.
    engine::ApplicationEvents::SendPause(true);
    EXPECT_EQ(analytics.Count("OnPaused"), 0);
    starter->_showLobby = starter->_flyCam = false;
    Enable();
    RunUntilLoaded();
    // Play has already begun when RunUntilLoaded returns, so all 150 frames count as level time.
    StepFrames(150);  // 2.5 s of level time
    PlayerExtension::PlayerDeathCount = 3;
    engine::ApplicationEvents::GoToBackground();
    engine::ApplicationEvents::ReturnToForeground();
    ASSERT_EQ(analytics.Count("OnPaused"), 1);
    // The 2.5 s are reported as 2 whole seconds, followed by no kills and the 3 deaths set above.
    EXPECT_EQ(analytics.Count("OnPaused 2 0 3"), 1);
    EXPECT_EQ(analytics.Count("OnReturnToGame"), 1);
}

}  // namespace

namespace {

// A game whose weapon items were never set up still starts its match; the start report names
// the pistol and says why.
TEST_F(TeamBrawlStartTest, StartWithoutAPlayerWeaponReportsThePistol) {
    // Undoes the set-up's Init, so CurrentGun is null when the report is made.
    WeaponManager::ResetStatics();
    starter->_showLobby = starter->_flyCam = false;
    Enable();
    RunUntilLoaded();
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    ASSERT_EQ(analytics.Count("LevelStartedY"), 1);
    // The line is the same as for a player who really holds the pistol, so only the warning
    // checked next tells the two cases apart.
    EXPECT_EQ(analytics.lines.back(), "LevelStartedY 1 1 1 team_brawl Pistol");
    EXPECT_TRUE(logs().Contains("no player weapon is set"));
}

}  // namespace
