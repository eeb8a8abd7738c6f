/*
 * Plays royal battles through the mode starter and checks the flow of a match, the timing of the
 * zone and the return to the menu when a level is unusable. The fixture builds the controllers in
 * code and joins them with listeners. Enable then switches the mode on, and RunUntil steps frames
 * until a condition holds. A kill travels from the observer to eliminations, on to rewards and
 * into places. A test may start the same starter more than once, so running counts are compared
 * with a baseline, checked as totals or reset between starts.
 */
#include "match/BattleRoyalOffMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterTokenHandler.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "core/Pools/IObjPool.h"
#include "economy/GunSO.h"
#include "economy/LevelFinishBattlePass.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "match/BRCharacters.h"
#include "match/BRMatchEndRewards.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/PoisonCharacters.h"
#include "match/PoisonController.h"
#include "match/RoyalBattleLevel.h"
#include "match/Targets.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "saves/GameTime.h"
#include "engine/storage/Resources.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelScene.h"
#include "scenes/MatchWiring.h"
#include "scenes/RoyalBattleLevelParts.h"
#include "scenes/RoyalBattleTemplates.h"
#include "support/MatchAnalyticsRecorder.h"
#include "support/RoyalBattleFighters.h"
#include "ui/AliveCounter.h"
#include "ui/CameraFollow.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "weapons/WeaponManager.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::testing::RoyalBattleBot;

// Hands out whatever make builds and keeps nothing: Put drops the returned bot, so a bot is not
// reused and each Get yields a new one. make has to be set before the first Get, because calling
// an empty std::function throws.
class FighterPool : public Common::IObjPool<ICharacter*> {
public:
    std::function<ICharacter*()> make;
    ICharacter* Get() override { return make(); }
    void Put(ICharacter*) override {}
};

// Scene names double as level addresses: a test puts one into the starter's _levelNames and the
// mode loads the scene registered under it.
constexpr const char* kNoComponentsLevel = "RoyalBattleWithoutComponents";
constexpr const char* kFewSpawnsLevel = "RoyalBattleWithTwoSpawns";

class RoyalBattleMatchTest : public engine::testing::RoyalBattleFighters {
protected:
    // The order matters. The scenes must be registered before a mode can load them, and the weapon
    // list and the pool's maker must be ready before Build wires the roster that draws bots from
    // the pool.
    void SetUp() override {
        RoyalBattleFighters::SetUp();
        Scenes::RegisterLevelScenes();
        Scenes::RegisterRoyalBattleTemplates();
        // This level has a RoyalBattleLevel and a border colour but none of the other parts, so
        // the start gets as far as finding the level and then fails on the missing components.
        engine::SceneManager::RegisterScene(kNoComponentsLevel, [](engine::Scene) {
            auto* level = GameObject::Create("Bare")->AddComponent<RoyalBattleLevel>();
            level->_borderColor = {engine::Color::white};
        });
        Saves::GameTime::IsConnectedToInternet = true;
        analytics.Install();
        pistol._weaponType = WeaponType::Pistol;
        WeaponManager::Init({&pistol}, nullptr);
        // Bots are made at the origin and switched off, so a bot from the pool stays out of play
        // until the match places it and turns it on.
        pool.make = [this]() -> ICharacter* {
            RoyalBattleBot* bot = MakeBot({0, 0, 0});
            bot->gameObject()->SetActive(false);
            bots.push_back(bot);
            return bot;
        };
        LoadScene([this](engine::Scene) { Build(); }, "Main");
        // Characters wake outside the scene's batch, as the roster makes them in play.
        player = MakePlayer({0, 0, 0});
        player->gameObject()->SetActive(false);
        GameController::OnGoToMaintMenu.Add([this] { ++menus; });
    }
    // Runs as the build step of the "Main" scene. It creates the controllers first, since the
    // starter, the eliminations and the rewards are then given pointers to them.
    void Build() {
        MakeSceneObjects();
        auto* controllers = GameObject::Create("Controllers");
        levelController = controllers->AddComponent<LevelController>();
        levelController->_levelNames = {"a"};
        auto* timer = controllers->AddComponent<AnalitycTimer>();
        roster = controllers->AddComponent<CharactersController>();
        roster->_botPool = &pool;
        auto* observer = controllers->AddComponent<CharactersObserver>();
        observer->_charactersController = roster;
        prepare = controllers->AddComponent<PrepareController>();
        presenter = controllers->AddComponent<LevelPresenter>();
        counter = controllers->AddComponent<AliveCounter>();
        auto* combo = controllers->AddComponent<Combo>();
        auto* follow = controllers->AddComponent<CameraFollow>();
        settings = GameObject::Create("LevelSettings")->AddComponent<LevelSettings>();
        settings->gameObject()->SetActive(false);
        paint = Scenes::BuildMatchPaint(nullptr);
        ends = controllers->AddComponent<LevelEndHandler>();
        ends->_levelController = levelController;
        ends->_charactersController = roster;
        ends->_winController = winScreen = controllers->AddComponent<WinController>();

        auto* modes = GameObject::Create("GameModes")->AddComponent<GameModeLoader>();
        auto* tutorial = GameObject::Create("Tutorial");
        tutorial->SetActive(false);
        auto* brawl = GameObject::Create("TeamBrawl");
        brawl->SetActive(false);
        starterObject = GameObject::Create("BattleRoyalOffMode");
        // The object is switched off before the component is added, so the mode cannot begin while
        // its fields are still empty. Enable turns it on later.
        starterObject->SetActive(false);
        starter = starterObject->AddComponent<BattleRoyalOffMode>();
        starter->_paint = paint;
        starter->_charactersController = roster;
        starter->_levelController = levelController;
        starter->_analitycTimer = timer;
        starter->_uIController = controllers->AddComponent<UIController>();
        starter->_cameraFollow = follow;
        starter->_aliveCounter = counter;
        starter->_levelPresenter = presenter;
        starter->_prepareController = prepare;
        starter->_levelSettings = settings;
        starter->_killInfo = controllers->AddComponent<KillInfoField>();
        starter->_levelNames = {Scenes::kRoyalBattleLevel};
        auto* poisonGo = GameObject::Create("PoisonCharacters");
        // As a child of the starter's object, the zone damage is inactive in the scene for as long
        // as the mode itself is switched off.
        poisonGo->transform()->SetParent(starterObject->transform());
        poison = poisonGo->AddComponent<PoisonCharacters>();
        starter->_poisonCharacters = poison;
        // Both listeners write to one list, so a test can check the order of start and end as well
        // as their number.
        starter->_onStarted.AddListener([this] { events.push_back("started"); });
        starter->_onEnded.AddListener([this] { events.push_back("ended"); });

        // The starter and the eliminations point at each other, so both must exist before the two
        // links can be set.
        eliminations = controllers->AddComponent<BRCharacters>();
        eliminations->_modeController = starter;
        eliminations->_characterController = roster;
        eliminations->_aliveCounter = counter;
        eliminations->_comboSystem = combo;
        starter->_brCharacters = eliminations;
        rewards = controllers->AddComponent<BRMatchEndRewards>();
        rewards->_battlePass = GameObject::Create("BattlePass")->AddComponent<LevelFinishBattlePass>();
        rewards->_levelEndHandler = ends;
        rewards->_mode = starter;
        rewards->_onPlace.AddListener([this](int place) { places.push_back(place); });
        // Last link of the elimination chain: a death reaches RemoveCharacterDropHisLoot, the end
        // of the match calls CalcBRRewards, and that reports the place. Without this listener
        // places would stay empty and the flow would read "place none".
        eliminations->_onMatchEnded.AddListener([this] { rewards->CalcBRRewards(); });
        observer->_onCharacterDead.AddListener(
            [this](ICharacter* c) { eliminations->RemoveCharacterDropHisLoot(c); });
        // The zone damage learns who is in the match through these two listeners alone;
        // PlayOneMatch relies on them when it expects a count of 10.
        observer->_onCharacterCreated.AddListener([this](ICharacter* c) { poison->AddCharacter(c); });
        observer->_onCharacterRemoved.AddListener([this](ICharacter* c) { poison->RemoveCharacter(c); });

        // The first two objects carry no mode and just hold the places ahead of the royal battle,
        // which Enable picks by number.
        modes->_gameModesStarters = {tutorial, brawl, starterObject};
    }
    void Enable() { GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::RoyalBattle)); }
    // The condition is tested before each step, so one that already holds costs no frame and gives
    // 0. Reaching the cap raises no failure: the callers here ignore the result and leave it to
    // the expectations that follow to show that the state was not reached.
    template <class F>
    int RunUntil(F done, int frames = 900) {
        int n = 0;
        for (; n < frames && !done(); ++n) StepFrame();
        return n;
    }
    // The player is included, and targets that are not a Character are skipped. The result is a
    // separate list, so the caller can kill its members without disturbing the loop when the
    // target list changes.
    std::vector<Character*> Alive() const {
        std::vector<Character*> out;
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* c = dynamic_cast<Character*>(t); c && c->IsAlive()) out.push_back(c);
        return out;
    }
    // Both attacker fields are set before the death is announced, so that listeners which ask who
    // did it find the killer. Health is not touched.
    static void Kill(Character* victim, Character* killer) {
        victim->_lastAttacker = killer;
        victim->_killer = killer;
        victim->CharacterKilled();
    }
    // One whole match: the start, then every bot dies to the player (the first carrying two
    // tokens), and the result.
    std::vector<std::string> PlayOneMatch() {
        std::vector<std::string> flow;
        // Cleared before Enable, not after: when a match is already on, Enable ends it first, and
        // that "ended" belongs to the new flow.
        events.clear();
        places.clear();
        // The win screen's count runs on across matches, so the result is measured from this
        // baseline. In a second match it starts at 1, and reaching 2 gives "shown 1".
        const int shown = winScreen->ShownCount();
        Enable();
        RunUntil([this] { return !starter->IsStarting(); });
        flow.push_back("playing " + std::to_string(Alive().size()) + " left " +
                       std::to_string(counter->PlayersLeft()));
        const Team team = LevelController::CurrentPlayerTeam();
        flow.push_back(std::string("player team drawn ") +
                       (team >= Team::Team2 && team <= Team::Team9 ? "in range" : "OUT OF RANGE"));
        // Reads "on" when the damage is enabled and knows all ten fighters; either condition
        // failing gives "off".
        flow.push_back(std::string("zone ") + (poison->enabled() && poison->Count() == 10 ? "on" : "off"));
        std::vector<Character*> foes;
        for (Character* c : Alive())
            if (c != player) foes.push_back(c);
        foes[0]->Tokens->AddToken();
        foes[0]->Tokens->AddToken();
        // With ten alive and the player left out there are nine foes, so the counter goes from 10
        // to 1. No frame is stepped before the next line reads the counter and the place, so the
        // whole chain has to finish inside these calls.
        for (Character* foe : foes) Kill(foe, player);
        flow.push_back("left " + std::to_string(counter->PlayersLeft()) + ", place " +
                       (places.empty() ? "none" : std::to_string(places[0])));
        RunUntil([&] { return winScreen->ShownCount() > shown; });
        flow.push_back(std::string(winScreen->ShownWin() ? "win" : "loss") + " shown " +
                       std::to_string(winScreen->ShownCount() - shown));
        // The result appears while the level is still loaded, so its unloading is awaited
        // separately.
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
        flow.push_back(std::string("level ") + (LevelController::CurrentLevel() ? "still there" : "gone"));
        // Events are appended last whatever their real time, which is why "started" closes the
        // expected flow although it happened first.
        for (const std::string& e : events) flow.push_back(e);
        return flow;
    }

    engine::testing::MatchAnalyticsRecorder analytics;
    // WeaponManager is given the address of pistol and the roster that of pool, so both are
    // members that last as long as the test and not locals of SetUp.
    GunSO pistol;
    FighterPool pool;
    std::vector<RoyalBattleBot*> bots;
    // Null until Build has run inside LoadScene.
    LevelController* levelController = nullptr;
    CharactersController* roster = nullptr;
    PrepareController* prepare = nullptr;
    LevelPresenter* presenter = nullptr;
    AliveCounter* counter = nullptr;
    LevelSettings* settings = nullptr;
    PaintManager* paint = nullptr;
    LevelEndHandler* ends = nullptr;
    WinController* winScreen = nullptr;
    GameObject* starterObject = nullptr;
    BattleRoyalOffMode* starter = nullptr;
    PoisonCharacters* poison = nullptr;
    BRCharacters* eliminations = nullptr;
    BRMatchEndRewards* rewards = nullptr;
    Player* player = nullptr;
    std::vector<std::string> events;
    std::vector<int> places;
    int menus = 0;
};

// A whole short royal battle from the mode's start to the result, played twice in one run:
// both give the same flow (the end state and the box count start afresh each time).
TEST_F(RoyalBattleMatchTest, ShortMatchToItsEndTwiceGivesTheSameFlow) {
    // With both intros off the start goes straight to play, which keeps the match short.
    starter->_showLobby = false;
    starter->_flyCam = false;
    std::vector<std::string> expected = {
        "playing 10 left 10", "player team drawn in range", "zone on", "left 1, place 1", "win shown 1",
        "level gone", "started"};
    const std::vector<std::string> first = PlayOneMatch();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(analytics.Count("LevelStartedY"), 1);
    EXPECT_EQ(analytics.Count("TBEndLevel"), 1);
    // A value other than zero makes the reset visible; left at 0, the later check would pass even
    // if nothing had been reset.
    starter->BoxesDestroyedByPlayer = 3;
    // The starter is still on after the first result: enabling the mode again ends that game
    // first, then starts the new one.
    const std::vector<std::string> second = PlayOneMatch();
    // Turns the ending "level gone, started" into "level gone, ended, started".
    expected.back() = "ended";
    expected.push_back("started");
    EXPECT_EQ(second, expected);
    EXPECT_EQ(starter->BoxesDestroyedByPlayer, 0);
    // One end per match. A total of 3 would mean that closing the finished game on the second
    // start had reported its end again.
    EXPECT_EQ(analytics.Count("TBEndLevel"), 2);
    EXPECT_EQ(menus, 0);
}

// With the lobby and the fly-over on, the zone waits for play to begin before it shrinks.
TEST_F(RoyalBattleMatchTest, ZoneShrinksOnlyOncePlayBegins) {
    Enable();
    RunUntil([this] { return prepare->IsShowing(); });
    // The level's zone already exists during preparation, and it is kept here to compare its
    // radius later.
    PoisonController* zone = starter->Poison();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(counter->PlayersLeft(), 10);
    EXPECT_TRUE(counter->IsShown());
    EXPECT_FALSE(poison->enabled());
    RunUntil([this] { return !starter->IsStarting(); });
    EXPECT_TRUE(poison->enabled());
    // Taken as soon as play begins, so any shrinking in the next 60 frames must show as a smaller
    // radius.
    const float full = zone->CurrentRadius();
    StepFrames(60);
    EXPECT_LT(zone->CurrentRadius(), full);
    // Leaving ends the game: counter hidden, zone damage off and let go of the level's zone.
    GameModeLoader::Instance()->DisableCurrentMode();
    EXPECT_FALSE(counter->IsShown());
    EXPECT_FALSE(poison->enabled());
    EXPECT_EQ(poison->Controller, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
}

// A level lacking what the mode needs is given up with one named error, back at the menu.
TEST_F(RoyalBattleMatchTest, LevelLackingItsPartsEndsTheStartBackAtTheMenu) {
    // Takes the real level document and changes just its name and spawn points, so the missing
    // spawn point is what stops the start.
    engine::SceneManager::RegisterScene(kFewSpawnsLevel, [](engine::Scene) {
        auto text = engine::Resources::ReadAllText("levels/RoyalBattle_01.json");
        auto parsed = Scenes::ParseLevelDocument(text);
        parsed.document->name = kFewSpawnsLevel;
        parsed.document->spawnPoints.resize(1);  // Team1 only: never the player's team
        Scenes::BuildLevel(*parsed.document);
    });
    const struct {
        const char* address;
        const char* error;
    } cases[] = {
        {kNoComponentsLevel, "has no RoyalBattleLevelComponents"},
        {kFewSpawnsLevel, "has no spawn point of Team"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Both cases run in one fixture, so the log and the menu count are emptied to keep the
        // first case out of the second one's totals.
        logs().Clear();
        menus = 0;
        starter->_levelNames = {c.address};
        Enable();
        RunUntil([this] { return !starterObject->activeSelf(); });
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; });
        // A few more frames give a repeated error or a second trip to the menu time to show up
        // before the exact counts are checked.
        StepFrames(3);
        EXPECT_FALSE(starterObject->activeSelf());
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
        EXPECT_EQ(menus, 1);
        int errors = 0;
        // Adds 1 for each error containing the expected fragment; other errors do not count.
        for (const auto& e : logs().OfType(engine::LogType::Error)) errors += e.text.find(c.error) != std::string::npos;
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(starter->IsStarting());
    }
}

}  // namespace
