/*
 * Plays the whole tutorial mode in a main scene put together by hand: loader, starter, roster,
 * bots, paint, cameras and result screen. SetUp registers the scenes and templates, loads that
 * scene through Build and hands over the default player; the loader then enables the starter as in
 * the game. WalkThrough plays the course and turns what it sees into short lines, so a whole match
 * is compared as one list. The other cases cover a level that has no anchor and a bot that is set
 * up twice.
 */
#include "match/TutorialGameMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotStateMachine.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Bootstrap.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "core/Pools/IObjPool.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "match/TutorialBots.h"
#include "match/TutorialController.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "saves/GameTime.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/LevelScene.h"
#include "scenes/MatchWiring.h"
#include "scenes/TutorialLevelParts.h"
#include "support/AnalyticsRecorder.h"
#include "support/BotLevel.h"
#include "support/InputPanel.h"
#include "ui/CameraFollow.h"
#include "ui/CamerasController.h"
#include "ui/WinController.h"
#include "economy/GunSO.h"
#include "weapons/WeaponInputSystem.h"
#include "weapons/WeaponManager.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

// Builds a new bot for every request and ignores returned ones, so no bot comes back from it with
// state from an earlier match.
class BotPool : public Common::IObjPool<ICharacter*> {
public:
    ICharacter* Get() override {
        auto* bot = engine::Instantiate(engine::Template("ProbeBot"))->GetComponent<Bot>();
        // Handed out switched off; whoever asked for the bot has to activate it.
        bot->gameObject()->SetActive(false);
        return bot;
    }
    void Put(ICharacter*) override {}
};

class TutorialMatchTest : public engine::testing::BotLevelTest {
protected:
    // Order matters: scenes and templates are registered before they are used, the weapon manager
    // is ready before the player is built, and Build has made the binder before the player is
    // given to it.
    void SetUp() override {
        BotLevelTest::SetUp();
        Scenes::RegisterLevelScenes();
        // Has a Level, so it loads like any other, but no TutorialLevel, which makes StartGame
        // give up.
        engine::SceneManager::RegisterScene("PlainLevel", [](engine::Scene) {
            GameObject::Create("Plain")->AddComponent<Level>()->_borderColor = {engine::Color::white};
        });
        engine::Templates::Register("TutorialPlayer", [] {
            auto* root = GameObject::Create("TutorialPlayer");
            Scenes::CharacterTemplateOptions options;
            // The gun hangs under the holster and the holster under the character's root, so both
            // move with the character.
            options.addHolster = [](GameObject* r) -> engine::Object* {
                auto* holsterGo = GameObject::Create("Holster");
                holsterGo->transform()->SetParent(r->transform(), false);
                auto* holster = holsterGo->AddComponent<engine::testing::BotGunHolster>();
                auto* gunGo = GameObject::Create("Gun");
                gunGo->transform()->SetParent(holsterGo->transform(), false);
                holster->gun = gunGo->AddComponent<Weapon::Weapon>();
                return holster;
            };
            Scenes::BuildCharacterParts(root, root->AddComponent<Player>(), options);
            return root;
        });
        Game::Analytics = &analytics;
        // The type is set before the manager receives the gun's address. The gun is a fixture
        // member, so it lasts as long as the scene that uses it.
        pistol._weaponType = WeaponType::Pistol;
        WeaponManager::Init({&pistol}, nullptr);
        LoadScene([this](engine::Scene) { Build(); }, "Main");
        player = engine::Instantiate(engine::Template("TutorialPlayer"))->GetComponent<Player>();
        player->Health()->SetMaxHealth(100);
        // Left inactive and registered as the binder's default player; the mode's own start takes
        // it from there through SetDefaultPlayer.
        player->gameObject()->SetActive(false);
        binder->_defaultPlayer = player;
        GameController::OnGoToMaintMenu.Add([this] { ++menus; });
    }
    // Static state outlives the fixture, so handlers, input, player and analytics are cleared
    // here; otherwise the next case would begin with pointers to destroyed objects.
    void TearDown() override {
        // Takes the first handler anew on each pass, because removing one changes the list and
        // would upset an iterator over it.
        while (!Weapon::WeaponInputSystem::Handlers().empty())
            Weapon::WeaponInputSystem::RemoveHandler(Weapon::WeaponInputSystem::Handlers().front());
        InputInit::Input = nullptr;
        InputInit::Player = nullptr;
        // The panel goes before the base tears down the level, not afterwards with the other
        // members.
        panel.reset();
        Game::Analytics = nullptr;
        BotLevelTest::TearDown();
    }
    // Runs while the main scene loads. It creates and connects the objects but starts no match,
    // since both mode objects stay inactive.
    void Build() {
        auto* root = GameObject::Create("Bootstrap");
        auto* bootstrap = root->AddComponent<Bootstrap>();
        auto* controllers = GameObject::Create("Controllers");
        levelController = controllers->AddComponent<LevelController>();
        levelController->_levelNames = {"a"};
        bootstrap->AnalitycTimer = controllers->AddComponent<AnalitycTimer>();
        roster = controllers->AddComponent<CharactersController>();
        roster->_botPool = &pool;
        auto* observer = controllers->AddComponent<CharactersObserver>();
        observer->_charactersController = roster;
        bots = controllers->AddComponent<TutorialBots>();
        bots->_charactersController = roster;
        // This is how bots get their tutorial set-up: the observer announces a created character
        // and SetupBots receives it.
        observer->_onCharacterCreated.AddListener([this](ICharacter* c) { bots->SetupBots(c); });
        auto* cameras = GameObject::Create("Cameras")->AddComponent<CamerasController>();
        cameras->levelCamera = GameObject::Create("LevelCamera")->AddComponent<engine::Camera>();
        cameras->levelCameraTransform = cameras->levelCamera->transform();
        auto* follow = controllers->AddComponent<CameraFollow>();
        ends = controllers->AddComponent<LevelEndHandler>();
        ends->_levelController = levelController;
        ends->_charactersController = roster;
        ends->_winController = winScreen = controllers->AddComponent<WinController>();
        bootstrap->LevelEndHandler = ends;
        // Made before the binder, whose joystick is the panel's input.
        panel = std::make_unique<engine::testing::InputPanel>();
        auto* binderGo = GameObject::Create("InputInit");
        binder = binderGo->AddComponent<InputInit>();
        binder->_joystick = panel->input;

        auto* modes = GameObject::Create("GameModes")->AddComponent<GameModeLoader>();
        starterObject = GameObject::Create("TutorialGameMode");
        // Switched off before the component is added, because OnEnable starts the match and would
        // otherwise run before the fields below are filled.
        starterObject->SetActive(false);
        starter = starterObject->AddComponent<TutorialGameMode>();
        starter->_paint = Scenes::BuildMatchPaint(nullptr);
        starter->_charactersController = roster;
        starter->_levelController = levelController;
        starter->_playerInput = binder;
        starter->_cameraFollow = follow;
        starter->_bots = bots;
        starter->_levelNames = {Scenes::kTutorialLevel};
        // A bare object without a starter: all that matters is whether the loader switches it on
        // after the tutorial.
        brawl = GameObject::Create("TeamBrawl");
        brawl->SetActive(false);
        modes->_gameModesStarters = {starterObject, brawl};
    }
    template <class F>
    int RunUntil(F done, int frames = 900) {
        // The condition is tested before each step, so one that already holds costs no frame.
        // Running out of frames is not reported as a failure, so callers check the state
        // themselves. The default of 900 frames is 15 seconds at 60 a second.
        int n = 0;
        for (; n < frames && !done(); ++n) StepFrame();
        return n;
    }
    // Steps a frame itself, so the stage machine has seen the new position when this returns.
    void Teleport(float x) {
        const Vector3 p = player->transform()->position();
        player->transform()->SetPosition({x, p.y, p.z});
        StepFrame();
    }
    // The list also holds the player, which the cast filters out. The registry's order is kept,
    // and WalkThrough relies on it when it treats the back entry as the last bot.
    std::vector<Bot*> LiveBots() const {
        std::vector<Bot*> out;
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* b = dynamic_cast<Bot*>(t)) out.push_back(b);
        return out;
    }
    // The whole course from the mode's start to the result screen's next button.
    std::vector<std::string> WalkThrough(bool online) {
        // An early return replaces the list with a single line naming what was not found, so the
        // failed comparison shows the cause.
        std::vector<std::string> flow;
        analytics.lines.clear();
        Saves::GameTime::IsConnectedToInternet = online;
        // The screen and menu counters run on across walks, so the results below are differences
        // from these starting values.
        const int shown = winScreen->ShownCount();
        const int menusBefore = menus;
        GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::Tutorial));
        // The controller pointer is null until the start has found the level's anchor, so it is
        // read only after this wait.
        RunUntil([this] { return !starter->IsStarting(); });
        TutorialController* c = starter->_controller;
        if (!c) return {"no controller"};
        std::vector<Bot*> foes = LiveBots();
        if (foes.size() != 2) return {"bots " + std::to_string(foes.size()) + ", characters " +
                                      std::to_string(Targets::_().Characters().Count())};
        bool passive = true;
        // Passive means that a bot neither fights nor moves towards a target and has the
        // tutorial's health. A single bot that breaks this turns the flag false for good.
        for (Bot* b : foes)
            passive = passive && !b->StateMachine->BotTarget->IsFightTargetEnabled() &&
                      !b->StateMachine->BotTarget->IsMoveTargetEnabled() &&
                      b->Health()->MaxHealth() == TutorialBots::kBotHealth;
        flow.push_back(std::string("bots ") + (passive ? "passive" : "NOT passive"));
        // 130 frames are about 2.17 s, just past the delay.
        StepFrames(130);  // the last bot starts fighting after 2 s
        flow.push_back(std::string("last bot ") +
                       (foes.back()->StateMachine->BotTarget->IsFightTargetEnabled() ? "fights" : "idle") +
                       ", first " + (foes.front()->StateMachine->BotTarget->IsFightTargetEnabled() ? "fights" : "idle"));
        // 40 is past the first line at 50 but short of the swim line at 7.85, so this ends the run
        // stage alone and the first death can then end the fight.
        Teleport(40);
        foes[0]->CharacterKilled();
        StepFrame();
        // Beyond 7.85 without swimming, so the swim stage ends in this one frame.
        Teleport(5);
        flow.push_back(std::string("swim ") + (c->_swim ? "still on" : "done"));
        foes[1]->CharacterKilled();
        // The collider goes off when the lift is over, so the height read next is the final one.
        RunUntil([c] { return !c->_bridgeCollider->enabled(); });
        // The number prints as 3.370000 and its first four characters give 3.37, which hides tiny
        // rounding differences.
        flow.push_back("bridge at " + std::to_string(c->_bridgeTransform->localPosition().y).substr(0, 4));
        Tower* tower = nullptr;
        if (auto* towers = LevelController::CurrentLevel()->GetComponentInChildren<TowerSpawner>())
            if (towers->Items().Count() > 0) tower = towers->Items()[0];
        if (!tower) return {"no tower"};
        // Goes through the tower itself, so the result screen has to come from the tower's own
        // ending and not from a direct call. The wait allows 600 frames, ten seconds.
        tower->DestroyThisTower();
        RunUntil([&] { return winScreen->ShownCount() > shown; }, 600);
        flow.push_back(std::string(winScreen->ShownWin() ? "win" : "loss") + " shown " +
                       std::to_string(winScreen->ShownCount() - shown));
        // The level has to be gone before the next button is pressed, as the action may enable
        // another mode.
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
        // The result screen's way out: back to the menu (the running starter goes off), then
        // the next button's action.
        GameModeLoader::Instance()->DisableCurrentMode();
        // The starter is inactive by now but not destroyed, so the handle in the action still
        // finds it and the tutorial's own way out runs.
        WinController::OnNextButtonAction();
        flow.push_back(std::string("tutorial ") + (levelController->IsTutorialDone() ? "done" : "NOT done") +
                       ", menu " + std::to_string(menus - menusBefore) + ", team brawl " +
                       (brawl->activeSelf() ? "on" : "off"));
        return flow;
    }

    // The analytics, gun, pool and panel belong to the fixture; the plain pointers below refer to
    // objects owned by the scene.
    engine::testing::AnalyticsRecorder analytics;
    GunSO pistol;
    BotPool pool;
    std::unique_ptr<engine::testing::InputPanel> panel;
    LevelController* levelController = nullptr;
    CharactersController* roster = nullptr;
    TutorialBots* bots = nullptr;
    LevelEndHandler* ends = nullptr;
    WinController* winScreen = nullptr;
    InputInit* binder = nullptr;
    GameObject* starterObject = nullptr;
    GameObject* brawl = nullptr;
    TutorialGameMode* starter = nullptr;
    Player* player = nullptr;
    int menus = 0;
};

// The course walked through twice in one run, offline then online: the same stages, reports and
// ending each time; the next button marks the tutorial done either way and leads to the menu
// offline, to team brawl online.
TEST_F(TutorialMatchTest, CourseWalkedThroughTwiceEndsTheSameWay) {
    std::vector<std::string> expected = {"bots passive", "last bot fights, first idle", "swim done", "bridge at 3.37",
                                         "win shown 1", "tutorial done, menu 1, team brawl off"};
    EXPECT_EQ(WalkThrough(false), expected);
    // The start report, the ten stage reports, the end report.
    const std::vector<std::string> steps(analytics.lines.begin() + 1, analytics.lines.end());
    // Ten stage reports and the end report make 11. The assertion stops the case before an empty
    // list is asked for its last line.
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps.back(), "level end win tutorial_done Tutorial 0 0 1");
    // Being online changes just the last line: the tutorial is marked done again, but team brawl
    // takes the menu's place.
    expected.back() = "tutorial done, menu 0, team brawl on";
    EXPECT_EQ(WalkThrough(true), expected);
    // WalkThrough empties the recorder at its start, so these lines come from the second walk
    // alone.
    EXPECT_EQ(std::vector<std::string>(analytics.lines.begin() + 1, analytics.lines.end()), steps);
    EXPECT_FALSE(starterObject->activeSelf());
}

// A level without the tutorial's anchor is given up with one named error, back at the menu.
TEST_F(TutorialMatchTest, LevelWithoutItsAnchorEndsTheStartBackAtTheMenu) {
    // Replaced before the mode is enabled, because the load reads the names during the start.
    starter->_levelNames = {"PlainLevel"};
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::Tutorial));
    // Nothing here switches the starter off; it has to go off by itself once the start is
    // abandoned. The level is waited for separately, since it may unload later.
    RunUntil([this] { return !starterObject->activeSelf(); });
    RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
    // A few spare frames let a repeated menu visit or a second error show up before the exact
    // counts below.
    StepFrames(3);
    EXPECT_FALSE(starterObject->activeSelf());
    EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
    EXPECT_EQ(menus, 1);
    int errors = 0;
    // Adds one for every error that contains this text and ignores others, so the total shows that
    // the fault was reported once.
    for (const auto& e : logs().OfType(engine::LogType::Error))
        errors += e.text.find("has no TutorialLevel") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

}  // namespace

namespace {

// A pooled bot set up by a second tutorial keeps one death handler: its death ends the fight
// stage once and never runs the turret stage's end as well.
TEST_F(TutorialMatchTest, BotSetUpAgainCountsItsDeathOnce) {
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::Tutorial));
    RunUntil([this] { return !starter->IsStarting(); });
    TutorialController* c = starter->_controller;
    ASSERT_NE(c, nullptr);
    std::vector<Bot*> foes = LiveBots();
    ASSERT_EQ(foes.size(), 2u);
    // The bot already had its set-up through the observer when the roster created it, so this is
    // the second one for the same bot.
    bots->SetupBots(foes[0]);
    // 40 opens the fight stage but lies short of 7.85, so after the death the swim stage stays
    // open and can be checked.
    Teleport(40);
    foes[0]->CharacterKilled();
    // With two handlers a single death would count twice and start the lift, and 1.5 s is enough
    // for that lift to finish, report and switch the collider off.
    StepFrames(90);  // longer than the bridge's lift
    EXPECT_TRUE(c->_swim);
    EXPECT_EQ(c->_botKilled, 1);
    int turretDone = 0;
    for (const std::string& line : analytics.lines) turretDone += line == "done 8 fill_turret";
    EXPECT_EQ(turretDone, 0);
    EXPECT_TRUE(c->_bridgeCollider->enabled());
}

}  // namespace
