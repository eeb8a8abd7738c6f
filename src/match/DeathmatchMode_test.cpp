#include "match/DeathmatchMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/ICauseOfDeath.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "core/Pools/IObjPool.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/CharacterRespawner.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/LevelTimer.h"
#include "match/MVPTracker.h"
#include "match/PlayerExtension.h"
#include "match/PlayerPoint.h"
#include "match/TeamScore.h"
#include "match/Targets.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "saves/GameTime.h"
#include "scenes/DeathmatchWiring.h"
#include "scenes/LevelScene.h"
#include "scenes/MatchWiring.h"
#include "support/EngineTest.h"
#include "support/MatchAnalyticsRecorder.h"
#include "support/MatchCharacterDouble.h"
#include "ui/CameraFollow.h"
#include "ui/CamerasController.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "ui/ISetTeam.h"
#include "ui/UITeamScore.h"
#include "ui/WinController.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

// A roster character that takes its spawn point's team and knows what killed it.
class Fighter : public engine::testing::MatchCharacterDouble, public ICauseOfDeath {
public:
    void Spawn(PlayerPoint* point, const engine::Sprite*, int) override { team = point->Team(); }
    ITargetable* Killer() override { return killer; }
    ITargetable* killer = nullptr;
};

// Hands out the same fighters again in a later match, as the bot pool does with its bots.
class FighterPool : public Common::IObjPool<ICharacter*> {
public:
    ICharacter* Get() override {
        if (next < made.size()) return made[next++];
        made.push_back(GameObject::Create("Fighter")->AddComponent<Fighter>());
        ++next;
        return made.back();
    }
    void Put(ICharacter*) override {}
    std::vector<Fighter*> made;
    size_t next = 0;
};

class DeathmatchTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterLevelScenes();
        Saves::GameTime::IsConnectedToInternet = true;
        analytics.Install();
        LoadScene([this](engine::Scene) { Build(); }, "Main");
        GameController::OnGoToMaintMenu.Add([this] { ++menus; });
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    void Build() {
        auto* controllers = GameObject::Create("Controllers");
        levelController = controllers->AddComponent<LevelController>();
        levelController->_levelNames = {"a", "b"};
        controllers->AddComponent<AnalitycTimer>();
        roster = controllers->AddComponent<CharactersController>();
        roster->_botPool = &pool;
        controllers->AddComponent<UIController>();
        timer = controllers->AddComponent<LevelTimer>();
        prepare = controllers->AddComponent<PrepareController>();
        controllers->AddComponent<LevelPresenter>();
        killInfo = controllers->AddComponent<KillInfoField>();
        controllers->AddComponent<CameraFollow>();
        controllers->AddComponent<MVPTracker>();
        controllers->AddComponent<CharacterRespawner>();
        winController = controllers->AddComponent<WinController>();
        ender = controllers->AddComponent<LevelEndHandler>();
        ender->_levelTimer = timer;
        ender->_levelController = levelController;
        ender->_charactersController = roster;
        ender->_winController = winController;
        auto* observerObject = GameObject::Create("CharactersObserver");
        observerObject->SetActive(false);
        observerObject->AddComponent<CharactersObserver>()->_charactersController = roster;
        observerObject->SetActive(true);
        GameObject::Create("LevelSettings")->AddComponent<LevelSettings>()->gameObject()->SetActive(false);
        auto* cameras = GameObject::Create("Cameras")->AddComponent<CamerasController>();
        cameras->levelCamera = GameObject::Create("LevelCamera")->AddComponent<engine::Camera>();
        cameras->levelCameraTransform = cameras->levelCamera->transform();
        Scenes::BuildMatchPaint(nullptr);

        auto* modes = GameObject::Create("GameModes")->AddComponent<GameModeLoader>();
        for (const char* name : {"Tutorial", "TeamBrawl", "RoyalBattle"}) {
            GameObject* other = GameObject::Create(name);
            other->SetActive(false);
            modes->_gameModesStarters.push_back(other);
        }
        starterObject = GameObject::Create("DeathmatchMode");
        starterObject->SetActive(false);
        starter = starterObject->AddComponent<DeathmatchMode>();
        modes->_gameModesStarters.push_back(starterObject);

        GameObject* canvas = GameObject::Create("LevelCanvas");
        canvas->AddComponent<engine::RectTransform>();
        Scenes::BuildPlayerMatchFlow(canvas);
        Scenes::BuildDeathmatch(canvas);
        // The deathmatch's own lobby, for its teams of three.
        prepare = starter->_prepareController;
        starter->_onStarted.AddListener([this] { events.push_back("started"); });
        starter->_onEnded.AddListener([this] { events.push_back("ended"); });
    }
    void Enable() { GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::Deathmatch)); }
    template <class F>
    int RunUntil(F done, int frames = 900) {
        int n = 0;
        for (; n < frames && !done(); ++n) StepFrame();
        return n;
    }
    std::vector<Fighter*> TeamOf(Team team) const {
        std::vector<Fighter*> found;
        for (ITargetable* t : Targets::_().Characters().Items())
            if (auto* f = dynamic_cast<Fighter*>(t); f && f->team == team) found.push_back(f);
        return found;
    }
    // A fighter of `killer` kills one of `victim`; deaths come back at once (the respawner
    // brings back bots only).
    void Kill(Team killer, Team victim) {
        Fighter* by = TeamOf(killer).front();
        Fighter* dead = TeamOf(victim).back();
        dead->killer = by;
        dead->dead.Raise(dead);
        ++kills[killer];
    }
    UITeamScore* Panel() const { return engine::FindObjectOfType<UITeamScore>(true); }
    TeamScore* Score() const { return starterObject->GetComponent<TeamScore>(); }
    std::string Label(Team team) const {
        auto* line = dynamic_cast<engine::Component*>(Panel()->Lines().at(team));
        return line->GetComponentInChildren<engine::Text>(true)->text();
    }

    engine::testing::MatchAnalyticsRecorder analytics;
    FighterPool pool;
    LevelController* levelController = nullptr;
    CharactersController* roster = nullptr;
    LevelTimer* timer = nullptr;
    PrepareController* prepare = nullptr;
    KillInfoField* killInfo = nullptr;
    WinController* winController = nullptr;
    LevelEndHandler* ender = nullptr;
    GameObject* starterObject = nullptr;
    DeathmatchMode* starter = nullptr;
    std::vector<std::string> events;
    std::map<Team, int> kills;
    int menus = 0;
};

// Two deathmatches in a row, the second with the same fighters: each starts from no scores
// with fresh rows, scores one point per kill, ends at the eighth kill of a team in a win for the
// player's team and a loss otherwise, and the clock reads 999 s, uncounted, throughout.
TEST_F(DeathmatchTest, TwoMatchesInARowEachPlayToEightKillsFromNoScores) {
    const struct {
        Team winner;
        bool win;
    } matches[] = {{Team::Team1, true}, {Team::Team3, false}};
    int shown = 0;
    for (const auto& m : matches) {
        SCOPED_TRACE(ToString(m.winner));
        kills.clear();
        events.clear();
        pool.next = 0;
        Enable();
        ASSERT_LT(RunUntil([this] { return !starter->IsStarting(); }), 900);
        ASSERT_NE(LevelController::CurrentLevel(), nullptr);
        EXPECT_EQ(Game::LastMode, GameMode::Deathmatch);
        EXPECT_EQ(events, std::vector<std::string>{"started"});
        EXPECT_EQ(prepare->ShownCount(), shown + 1) << "the lobby ran";
        EXPECT_TRUE(killInfo->IsEnabled());
        EXPECT_EQ(Targets::_().Characters().Count(), 12);
        ASSERT_TRUE(Panel()->gameObject()->activeSelf());
        ASSERT_EQ(Panel()->Lines().size(), 4u);
        for (Team team : {Team::Team1, Team::Team2, Team::Team3, Team::Team4}) EXPECT_EQ(Label(team), "0/8");
        EXPECT_FLOAT_EQ(timer->GetTimeToEnd(), DeathmatchMode::kMatchSeconds);
        // The start report, once a match: the finish report reads its level and gun.
        ASSERT_FALSE(analytics.lines.empty());
        EXPECT_EQ(std::count_if(analytics.lines.begin(), analytics.lines.end(),
                                [](const std::string& l) { return l.starts_with("LevelStartedY ") && l.ends_with(" 1 deathmatch Pistol"); }),
                  shown + 1)
            << analytics.lines.back();

        // The others score first, the winner overtakes them.
        for (int i = 0; i < 7; ++i) {
            for (Team other : {Team::Team1, Team::Team2, Team::Team3, Team::Team4})
                if (other != m.winner && i < 5) Kill(other, m.winner);
            Kill(m.winner, m.winner == Team::Team2 ? Team::Team4 : Team::Team2);
            StepFrames(10);
        }
        for (Team team : {Team::Team1, Team::Team2, Team::Team3, Team::Team4}) {
            EXPECT_EQ(Score()->Score(team), kills[team]) << ToString(team);
            EXPECT_EQ(Label(team), std::to_string(kills[team]) + "/8");
        }
        EXPECT_FALSE(Score()->GameEnded());
        Kill(m.winner, m.winner == Team::Team2 ? Team::Team4 : Team::Team2);
        EXPECT_TRUE(Score()->GameEnded());
        ASSERT_FALSE(analytics.lines.empty());
        EXPECT_EQ(analytics.lines.back().rfind("TBEndLevel", 0), 0u);
        EXPECT_NE(analytics.lines.back().find(m.win ? " team_win Deathmatch" : " team_lose Deathmatch"), std::string::npos)
            << analytics.lines.back();
        EXPECT_EQ(Label(m.winner), "8/8");
        Kill(Team::Team4, m.winner);  // after the win: no score
        EXPECT_EQ(Score()->Score(Team::Team4), m.winner == Team::Team4 ? 8 : 5);
        EXPECT_FLOAT_EQ(timer->GetTimeToEnd(), DeathmatchMode::kMatchSeconds);
        EXPECT_FALSE(timer->IsCounting());

        RunUntil([this] { return LevelController::CurrentLevel() == nullptr && winController->ShownCount() > 0; }, 300);
        ++shown;
        EXPECT_EQ(winController->ShownCount(), shown);
        EXPECT_EQ(winController->ShownWin(), m.win);
        // The result screen's way back to the menu switches the starter off.
        GameModeLoader::Instance()->DisableCurrentMode();
        EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
        EXPECT_FALSE(Panel()->gameObject()->activeSelf());
        StepFrames(2);
    }
}

// The player's match flow as the scene wires it: bots' deaths and removals are not the
// player's, and taking out every other team is the player's team's win.
TEST_F(DeathmatchTest, ThePlayerFlowHearsTheRosterButLeavesBotsAlone) {
    auto* flow = engine::FindObjectOfType<PlayerExtension>(true);
    ASSERT_NE(flow, nullptr);
    int wins = 0, losses = 0;
    flow->_onPlayerTeamWin.AddListener([&wins] { ++wins; });
    flow->_onPlayerTeamLose.AddListener([&losses] { ++losses; });
    Enable();
    RunUntil([this] { return !starter->IsStarting(); });
    Kill(Team::Team2, Team::Team3);
    EXPECT_TRUE(logs().Contains("RespawnPlayer"));
    EXPECT_EQ(PlayerExtension::PlayerDeathCount, 0);
    roster->RemoveCharacter(TeamOf(Team::Team4).front());
    EXPECT_FALSE(logs().Contains("OnPlayerRemoved"));
    for (Team team : {Team::Team2, Team::Team3}) roster->DestroyTeamCharacters(team);
    EXPECT_EQ(wins, 0);
    roster->DestroyTeamCharacters(Team::Team4);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

// Without lobby and fly-over the match routine runs whole inside the start step: the
// characters play and the kill feed is on when the start event comes.
TEST_F(DeathmatchTest, WithoutLobbyAndFlyOverPlayBeginsBeforeTheStartEvent) {
    starter->_showLobby = false;
    starter->_flyCam = false;
    bool playingAtStart = false;
    starter->_onStarted.AddListener([this, &playingAtStart] {
        playingAtStart = !starter->IsStarting() && killInfo->IsEnabled() && !TeamOf(Team::Team2).empty() &&
                         TeamOf(Team::Team2).front()->active;
    });
    Enable();
    RunUntil([this] { return !events.empty(); });
    EXPECT_TRUE(playingAtStart);
    EXPECT_EQ(prepare->ShownCount(), 0);
}

// A level that cannot be loaded, or one without spawn points, ends the start with its error
// and brings the menu back with no level left.
TEST_F(DeathmatchTest, AnUnplayableLevelReturnsToTheMenu) {
    const struct {
        const char* address;
        const char* error;
    } cases[] = {{"NoSuchLevel", "NoSuchLevel"}, {"NoSpawnPointsLevel", "the level has no spawn points"}};
    Scenes::RegisterLevelScene("NoSuchLevel");
    engine::SceneManager::RegisterScene("NoSpawnPointsLevel", [](engine::Scene) {
        GameObject::Create("EmptyLevel")->AddComponent<Level>()->_borderColor = {engine::Color::white};
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        logs().Clear();
        menus = 0;
        events.clear();
        starter->_levelNames = {c.address};
        Enable();
        RunUntil([this] { return !starterObject->activeSelf(); }, 300);
        RunUntil([] { return LevelController::CurrentLevel() == nullptr; }, 300);
        StepFrames(3);
        EXPECT_FALSE(starterObject->activeSelf());
        EXPECT_FALSE(starter->IsStarting());
        EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
        EXPECT_TRUE(logs().Contains(c.error));
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 0);
    }
}

}  // namespace

namespace {

using namespace Tolvern;

class DeathmatchEngineRules : public engine::testing::EngineTest {};

// The score keeper's death binding checks the keeper itself: a scene binding still calls a
// target that is disabled or whose object is inactive, and skips only a destroyed one.
TEST_F(DeathmatchEngineRules, SceneBindingsReachDisabledAndInactiveTargets) {
    auto* target = engine::GameObject::Create("Target")->AddComponent<TeamScore>();
    engine::SceneEvent<> event;
    int calls = 0;
    event.AddPersistent(engine::Handle<TeamScore>(target), [&calls] { ++calls; });
    target->SetEnabled(false);
    event.Invoke();
    target->SetEnabled(true);
    target->gameObject()->SetActive(false);
    event.Invoke();
    EXPECT_EQ(calls, 2);
    engine::Object::Destroy(target->gameObject());
    StepFrame();
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

// Score rows are copies of a template-built row: copying a live object runs its template's
// builder again (a fresh row, not a copy of the live one's state); an object made without a
// template cannot be copied.
TEST_F(DeathmatchEngineRules, CopyingALiveObjectRebuildsItFromItsTemplate) {
    engine::Templates::Register("Row", [] {
        auto* row = engine::GameObject::Create("Row");
        row->AddComponent<engine::Text>()->SetText("0/8");
        return row;
    });
    engine::GameObject* live = engine::Instantiate(engine::Template("Row"));
    live->GetComponent<engine::Text>()->SetText("5/8");
    engine::GameObject* copy = engine::Instantiate(live);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text(), "0/8");
    EXPECT_EQ(copy->name(), "Row(Clone)(Clone)");
    EXPECT_EQ(engine::Instantiate(engine::GameObject::Create("Plain")), nullptr);
    EXPECT_TRUE(logs().Contains("The Object you want to instantiate is null."));
}

}  // namespace
