#include "match/CharactersController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "core/GameSettings.h"
#include "core/Pools/IObjPool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/CharacterRespawner.h"
#include "match/CharactersObserver.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/PlayerPoint.h"
#include "match/Targets.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvern;

// A character reduced to what the roster touches: its team, its switch and its events.
class RosterCharacter : public engine::Behaviour, public ICharacter, public ITargetable {
public:
    void DoDamage(ICharacter*, float) override {}
    void DoDamage(float) override {}
    bool IsAlive() override { return alive; }
    IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<ICharacter*>& OnDead() override { return dead; }
    // Reports the flag set by EnableCharacter and DisableCharacter, which is separate from whether
    // the game object is active; the removal test checks both.
    bool IsActive() override { return active; }
    ::Tolvern::Team Team() override { return team; }
    CharacterTransform* CTransform() override { return nullptr; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    // Keeps the arguments for later checks and takes the team from the point, as the roster tells
    // a bot its team only through that point.
    void Spawn(PlayerPoint* point, const engine::Sprite* f, int id) override {
        spawnPoint = point;
        flag = f;
        idInTeam = id;
        team = point->Team();
    }
    // Flips the flag without raising the enabled event, so whatever a test hears about activation
    // comes from the controller.
    void EnableCharacter() override { active = true; }
    engine::Event<ICharacter*>& OnEnabled() override { return enabled; }
    void DisableCharacter() override { active = false; }
    engine::Event<ICharacter*>& OnDisabled() override { return disabled; }
    void RespawnCharacter() override {
        // Set before the event, so a handler sees the character alive.
        alive = true;
        respawned.Raise(this);
    }
    engine::Event<ICharacter*>& OnRespawn() override { return respawned; }
    engine::Vector3 GetTargetPosition() override { return {}; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}

    ::Tolvern::Team team = ::Tolvern::Team::Team1;
    bool active = false;
    bool alive = true;
    PlayerPoint* spawnPoint = nullptr;
    const engine::Sprite* flag = nullptr;
    // Starts at -1 so that a character that was never spawned cannot pass for slot 0.
    int idInTeam = -1;
    // Public so that a test can raise a character's events directly, without going through damage
    // or a respawn.
    engine::Event<ICharacter*> dead, enabled, disabled, respawned;
};

// A warm pool of roster characters, made on demand and counted.
class RosterPool : public Common::IObjPool<ICharacter*> {
public:
    ICharacter* Get() override {
        // Each call makes a new object, named bot0, bot1 and so on, so this pool never runs dry
        // and never hands out the same bot twice.
        auto* c = engine::GameObject::Create("bot" + std::to_string(made++))->AddComponent<RosterCharacter>();
        return c;
    }
    void Put(ICharacter*) override {}
    // Doubles as the name suffix and as proof of use: 0 means that nothing was asked of the pool.
    int made = 0;
};

class CharactersControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
        // Both listeners append to the same list with different prefixes, which is what makes the
        // order between code and scene events visible.
        roster->OnCharacterRemoved.Add([this](ICharacter* c) { events.push_back("removed " + Name(c)); });
        roster->_onCharacterRemoved.AddListener(
            [this](ICharacter* c) { events.push_back("scene " + Name(c)); });
    }
    // Registers the character without CreateCharacters, so CurrentCharacters stays empty and
    // OnCharacterCreated is not raised unless the test does it.
    RosterCharacter* Add(const char* name, Team team) {
        auto* c = engine::GameObject::Create(name)->AddComponent<RosterCharacter>();
        c->team = team;
        Targets::_().Characters().Add(c);
        return c;
    }
    // Works only for RosterCharacter; another kind of character would make the cast null and the
    // call invalid.
    static std::string Name(ICharacter* c) { return dynamic_cast<RosterCharacter*>(c)->gameObject()->name(); }
    CharactersController* roster = nullptr;
    std::vector<std::string> events;
};

TEST_F(CharactersControllerTest, ActivationEnablesEveryRegisteredCharacterInOrder) {
    Add("a", Team::Team1);
    Add("b", Team::Team2);
    std::vector<std::string> enabled;
    roster->OnCharacterEnabled.Add([&](ICharacter* c) {
        // Checked inside the handler, because after ActivateCharacters returns it would no longer
        // show that enabling came before the event.
        EXPECT_TRUE(c->IsActive());
        enabled.push_back(Name(c));
    });
    roster->ActivateCharacters();
    EXPECT_EQ(enabled, (std::vector<std::string>{"a", "b"}));
}

// A removed character is switched off, hidden and unlisted before the code event and then the
// scene event hear of it.
TEST_F(CharactersControllerTest, RemovalDisablesHidesUnlistsAndTellsCodeThenScene) {
    RosterCharacter* a = Add("a", Team::Team1);
    // Add leaves the flag false, so without this line the check that removal clears it would pass
    // whatever removal did.
    a->active = true;
    roster->RemoveCharacter(a);
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Targets::_().Characters().Count(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"removed a", "scene a"}));
}

// Removing some teams leaves the per-team arrays; removing everyone empties them too.
TEST_F(CharactersControllerTest, TeamAndWholeRosterRemovals) {
    ICharacter* a = Add("a", Team::Team1);
    ICharacter* b = Add("b", Team::Team2);
    // Registered but put in no array: DestroyCharacters must still remove it, since it goes by the
    // registry.
    Add("c", Team::Team1);
    roster->CurrentCharacters[Team::Team1] = {a};
    roster->CurrentCharacters[Team::Team2] = {b};
    roster->DestroyTeamCharactersExclude(Team::Team1);
    EXPECT_EQ(events, (std::vector<std::string>{"removed b", "scene b"}));
    // Team2 has lost its only character, yet its array is still there, because the excluding
    // removal does not touch the map.
    EXPECT_EQ(roster->CurrentCharacters.size(), 2u);
    // Emptied so that the next comparison holds only what DestroyCharacters causes.
    events.clear();
    roster->DestroyCharacters();
    EXPECT_EQ(events, (std::vector<std::string>{"removed a", "scene a", "removed c", "scene c"}));
    EXPECT_EQ(Targets::_().Characters().Count(), 0);
    EXPECT_TRUE(roster->CurrentCharacters.empty());
}

// The observer passes the roster's news on to the scene, and a character's respawns and deaths
// only while that character is in the roster.
TEST_F(CharactersControllerTest, ObserverRepublishesRosterNewsAndFollowsEachCharactersLife) {
    auto* go = engine::GameObject::Create("Observer");
    // Kept inactive until the controller is assigned, because OnEnable subscribes to nothing when
    // the controller is null.
    go->SetActive(false);
    auto* observer = go->AddComponent<CharactersObserver>();
    observer->_charactersController = roster;
    go->SetActive(true);
    std::vector<std::string> scene;
    const struct {
        engine::SceneEvent<ICharacter*>* event;
        const char* tag;
    } taps[] = {{&observer->_onCharacterCreated, "created"},
                {&observer->_onCharacterEnabled, "enabled"},
                {&observer->_onCharacterRemoved, "removed"},
                {&observer->_onCharacterRespawn, "respawn"},
                {&observer->_onCharacterDead, "dead"}};
    for (const auto& t : taps)
        t.event->AddListener(
            [&scene, tag = std::string(t.tag)](ICharacter* c) { scene.push_back(tag + " " + Name(c)); });

    RosterCharacter* a = Add("a", Team::Team1);
    // Raised by hand because Add skips the announcement. It is this event that makes the observer
    // attach to the character's respawns and deaths.
    roster->OnCharacterCreated.Raise(a);
    roster->ActivateCharacters();
    a->respawned.Raise(a);
    a->dead.Raise(a);
    roster->RemoveCharacter(a);
    // After removal these two must go unheard; otherwise the list below would hold seven entries
    // instead of five.
    a->respawned.Raise(a);
    a->dead.Raise(a);
    EXPECT_EQ(scene,
              (std::vector<std::string>{"created a", "enabled a", "respawn a", "dead a", "removed a"}));

    // Disabling the observer drops its roster subscriptions, so one more creation leaves the count
    // at 5.
    go->SetActive(false);
    roster->OnCharacterCreated.Raise(a);
    EXPECT_EQ(scene.size(), 5u);
}

}  // namespace

namespace {

// A level of `teams` spawn points, Team1 upwards, `perTeam` slots each.
Level* MakeLevel(int teams, int perTeam) {
    auto* root = engine::GameObject::Create("Level");
    auto* level = root->AddComponent<Level>();
    level->_borderColor = {engine::Color(1, 1, 1, 1)};
    level->_charactersPerTeam = perTeam;
    // With 3 teams the points stand at x = 0, 40 and 80 for Team1, Team2 and Team3; with 0 the
    // level has none.
    for (int t = 0; t < teams; ++t) {
        auto* go = engine::GameObject::Create("Spawn");
        go->transform()->SetParent(root->transform());
        go->transform()->SetPosition(engine::Vector3(static_cast<float>(40 * t), 0, 0));
        go->AddComponent<PlayerPoint>()->_team = static_cast<Team>(t);
    }
    // Called last, once every point is under the level with its team and position set.
    level->Init();
    return level;
}

// Teams in spawn-point order, slots ascending; without a player slot 0 is a bot too; each
// character is announced before it is registered.
TEST_F(CharactersControllerTest, RosterFillsEveryTeamsSlotsWithPooledBots) {
    RosterPool pool;
    roster->_botPool = &pool;
    Level* level = MakeLevel(3, 4);
    std::vector<int> registeredWhenCreated;
    roster->OnCharacterCreated.Add(
        [&](ICharacter*) { registeredWhenCreated.push_back(Targets::_().Characters().Count()); });
    // Team2 is the player's team here, so the check on GetPlayerTeam cannot pass merely by taking
    // the first array.
    roster->CreateCharacters(Team::Team2, level);
    ASSERT_EQ(roster->CurrentCharacters.size(), 3u);
    auto listed = Targets::_().Characters().Items();
    // 3 teams of 4 slots, all registered.
    ASSERT_EQ(listed.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        auto* c = dynamic_cast<RosterCharacter*>(listed[i]);
        // The position in the registry gives team and slot: entry 7 is 7 / 4 = 1, so Team2, and 7
        // % 4 = 3, so slot 3.
        EXPECT_EQ(c->team, static_cast<Team>(i / 4)) << i;
        EXPECT_EQ(c->idInTeam, i % 4) << i;
        EXPECT_EQ(roster->CurrentCharacters[c->team][static_cast<size_t>(i % 4)], c);
        // Character i must find exactly i others registered. Were it registered before the
        // announcement, the first would count 1 instead of 0.
        EXPECT_EQ(registeredWhenCreated[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(roster->GetPlayerTeam(), roster->CurrentCharacters[Team::Team2]);
    // The next build replaces the arrays.
    Targets::_().ClearAllTargets();
    // CreateCharacters clears the arrays but not the registry, which is why the targets are
    // cleared separately before this second build.
    roster->CreateCharacters(Team::Team1, MakeLevel(1, 2));
    EXPECT_EQ(roster->CurrentCharacters.size(), 1u);
    EXPECT_EQ(roster->CurrentCharacters[Team::Team1].size(), 2u);
}

TEST_F(CharactersControllerTest, LevelWithoutSpawnPointsBuildsNothingAndEndsTheStart) {
    RosterPool pool;
    roster->_botPool = &pool;
    auto* modes = engine::GameObject::Create("Modes")->AddComponent<GameModeLoader>();
    auto* starter = engine::GameObject::Create("Starter");
    modes->_gameModesStarters = {starter};
    // A mode has to be running for the failed build to end it; the starter's state at the end
    // shows that it did.
    modes->EnableMode(0);
    // Created before the build so that the error logged during it is captured.
    engine::testing::LogCapture log;
    roster->CreateCharacters(Team::Team1, MakeLevel(0, 5));
    EXPECT_TRUE(roster->CurrentCharacters.empty());
    EXPECT_EQ(pool.made, 0);
    EXPECT_TRUE(log.Contains("the level has no spawn points"));
    EXPECT_FALSE(starter->activeSelf());
}

TEST_F(CharactersControllerTest, TeamRemovalDropsTheTeamAndTellsTheSceneOnce) {
    RosterPool pool;
    roster->_botPool = &pool;
    roster->CreateCharacters(Team::Team1, MakeLevel(3, 2));
    std::vector<Team> removed;
    roster->_onTeamRemoved.AddListener([&](Team t) { removed.push_back(t); });
    roster->DestroyTeamCharacters(Team::Team2);
    EXPECT_EQ(removed, (std::vector<Team>{Team::Team2}));
    EXPECT_EQ(roster->CurrentCharacters.count(Team::Team2), 0u);
    // 3 teams of 2 make 6 characters, and 4 remain without Team2.
    EXPECT_EQ(Targets::_().Characters().Count(), 4);
    EXPECT_EQ(events.size(), 4u);  // two characters, code then scene each
    roster->DestroyTeamCharactersExclude(Team::Team1);
    // Team3's characters are now gone but its array stays, so the map still holds Team1 and Team3,
    // while the registry holds only Team1's two.
    EXPECT_EQ(roster->CurrentCharacters.size(), 2u);
    EXPECT_EQ(Targets::_().Characters().Count(), 2);
}

// Adds a current level, a player team and a respawner to the roster fixture, whose Add supplies
// the characters to respawn.
class RespawnerTest : public CharactersControllerTest {
protected:
    void SetUp() override {
        CharactersControllerTest::SetUp();
        level = MakeLevel(2, 5);  // Team1 at x = 0, Team2 at x = 40
        LevelController::SetCurrentLevel(level);
        LevelController::SetCurrentPlayerTeam(Team::Team1);
        respawner = engine::GameObject::Create("Respawner")->AddComponent<CharacterRespawner>();
    }
    Level* level = nullptr;
    CharacterRespawner* respawner = nullptr;
};

// 3 s when the character died more than 25 units from its team's point, 10 s within; with
// faster respawn the player's team always gets 3 s.
TEST_F(RespawnerTest, RespawnTimeByDistanceAndFasterRespawn) {
    struct Case {
        Team team;
        float x;
        bool faster;
        float seconds;
    };
    // The points are at x = 0 and 40. Team1 at 26 is just past the limit and at 25 exactly on it,
    // which still counts as near. Team2 at 40 stands on its own point and waits 10 s despite
    // faster respawn, as it is not the player's team; at 0 it is 40 away and gets 3 s.
    const Case cases[] = {{Team::Team1, 26, false, 3}, {Team::Team1, 25, false, 10}, {Team::Team1, 5, true, 3},
                          {Team::Team2, 40, true, 10}, {Team::Team2, 0, true, 3}};
    // The setting is shared by the whole process, so it is put back after the loop. The checks
    // inside use EXPECT, which lets the loop go on and reach that line after a mismatch.
    const bool saved = GameSettings::Difficulty().FasterRespawn;
    for (const Case& c : cases) {
        GameSettings::Difficulty().FasterRespawn = c.faster;
        RosterCharacter* ch = Add("c", c.team);
        ch->transform()->SetPosition(engine::Vector3(c.x, 0, 0));
        EXPECT_FLOAT_EQ(respawner->GetRespawnTime(ch), c.seconds) << ToString(c.team) << " at " << c.x;
    }
    GameSettings::Difficulty().FasterRespawn = saved;
}

TEST_F(RespawnerTest, RespawnPlacesAtTheTeamsPointAndMissingPointIsAnError) {
    RosterCharacter* ch = Add("c", Team::Team2);
    // Dead and hidden first, so that the checks below can only pass if the respawn really revives
    // and shows it.
    ch->alive = false;
    ch->gameObject()->SetActive(false);
    std::vector<ICharacter*> told;
    respawner->_onCharacterRespawn.AddListener([&](ICharacter* c) { told.push_back(c); });
    engine::testing::LogCapture log;
    respawner->RespawnCharacter(ch);
    EXPECT_TRUE(ch->alive);
    EXPECT_TRUE(ch->gameObject()->activeSelf());
    const engine::Vector3 p = ch->transform()->position();
    EXPECT_NEAR(p.x, 40, 4.3f);  // the point plus one of the sideways offsets (at most 4.2)
    EXPECT_EQ(told, (std::vector<ICharacter*>{ch}));
    EXPECT_TRUE(log.Contains("<color=yellow>设置c位置："));
    try {
        // The level has points for two teams only, so Team3 has none. The call sits in a try block
        // because the message is checked as well as the throw.
        respawner->GetSpawnPoint(Team::Team3);
        ADD_FAILURE() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Cant Find Spawn Point: Team3");
    }
    // Only bots are the respawner's: a plain character stays as it is.
    ch->alive = false;
    respawner->RespawnBot(ch);
    // Gives a respawn started by the call a few frames to show itself before the state is checked.
    StepFrames(2);
    EXPECT_TRUE(ch->gameObject()->activeSelf());
    EXPECT_FALSE(ch->alive);
}

}  // namespace
