#include "match/CharactersController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "match/CharactersObserver.h"
#include "match/Targets.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

// A character reduced to what the roster touches: its team, its switch and its events.
class RosterCharacter : public engine::Behaviour, public ICharacter, public ITargetable {
public:
    void DoDamage(ICharacter*, float) override {}
    void DoDamage(float) override {}
    bool IsAlive() override { return true; }
    IHealth* Health() override { return nullptr; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<ICharacter*>& OnDead() override { return dead; }
    bool IsActive() override { return active; }
    ::Tolvern::Team Team() override { return team; }
    CharacterTransform* CTransform() override { return nullptr; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(PlayerPoint*, const engine::Sprite*, int) override {}
    void EnableCharacter() override { active = true; }
    engine::Event<ICharacter*>& OnEnabled() override { return enabled; }
    void DisableCharacter() override { active = false; }
    engine::Event<ICharacter*>& OnDisabled() override { return disabled; }
    void RespawnCharacter() override {}
    engine::Event<ICharacter*>& OnRespawn() override { return respawned; }
    engine::Vector3 GetTargetPosition() override { return {}; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}

    ::Tolvern::Team team = ::Tolvern::Team::Team1;
    bool active = false;
    engine::Event<ICharacter*> dead, enabled, disabled, respawned;
};

class CharactersControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
        roster->OnCharacterRemoved.Add([this](ICharacter* c) { events.push_back("removed " + Name(c)); });
        roster->_onCharacterRemoved.AddListener(
            [this](ICharacter* c) { events.push_back("scene " + Name(c)); });
    }
    RosterCharacter* Add(const char* name, Team team) {
        auto* c = engine::GameObject::Create(name)->AddComponent<RosterCharacter>();
        c->team = team;
        Targets::_().Characters().Add(c);
        return c;
    }
    static std::string Name(ICharacter* c) { return dynamic_cast<RosterCharacter*>(c)->gameObject()->name(); }
    CharactersController* roster = nullptr;
    std::vector<std::string> events;
};

TEST_F(CharactersControllerTest, ActivationEnablesEveryRegisteredCharacterInOrder) {
    Add("a", Team::Team1);
    Add("b", Team::Team2);
    std::vector<std::string> enabled;
    roster->OnCharacterEnabled.Add([&](ICharacter* c) {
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
    a->active = true;
    roster->RemoveCharacter(a);
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Targets::_().Characters().Count(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"removed a", "scene a"}));
}

TEST_F(CharactersControllerTest, TeamAndWholeRosterRemovals) {
    Add("a", Team::Team1);
    Add("b", Team::Team2);
    Add("c", Team::Team1);
    roster->DestroyTeamCharactersExclude(Team::Team1);
    EXPECT_EQ(events, (std::vector<std::string>{"removed b", "scene b"}));
    events.clear();
    roster->DestroyCharacters();
    EXPECT_EQ(events, (std::vector<std::string>{"removed a", "scene a", "removed c", "scene c"}));
    EXPECT_EQ(Targets::_().Characters().Count(), 0);
}

// The observer passes the roster's news on to the scene, and a character's respawns and deaths
// only while that character is in the roster.
TEST_F(CharactersControllerTest, ObserverRepublishesRosterNewsAndFollowsEachCharactersLife) {
    auto* go = engine::GameObject::Create("Observer");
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
    roster->OnCharacterCreated.Raise(a);
    roster->ActivateCharacters();
    a->respawned.Raise(a);
    a->dead.Raise(a);
    roster->RemoveCharacter(a);
    a->respawned.Raise(a);
    a->dead.Raise(a);
    EXPECT_EQ(scene,
              (std::vector<std::string>{"created a", "enabled a", "respawn a", "dead a", "removed a"}));

    go->SetActive(false);
    roster->OnCharacterCreated.Raise(a);
    EXPECT_EQ(scene.size(), 5u);
}

}  // namespace
