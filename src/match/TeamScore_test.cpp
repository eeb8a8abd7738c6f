#include "match/TeamScore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "characters/ICauseOfDeath.h"
#include "engine/scene/GameObject.h"
#include "match/CharactersController.h"
#include "match/CharactersObserver.h"
#include "support/EngineTest.h"
#include "support/MatchCharacterDouble.h"

namespace {

using namespace Tolvern;

// A character that knows what killed it.
class Victim : public engine::testing::MatchCharacterDouble, public ICauseOfDeath {
public:
    ITargetable* killer = nullptr;
    ITargetable* Killer() override { return killer; }
};

// Something that kills without being a character (a turret's shot).
struct TurretShot : ITargetable {
    Tolvern::Team Team() override { return Team::Neutral; }
    bool CanBeTargetForTeam(Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Turret; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override { return {}; }
};

class TeamScoreTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        score = engine::GameObject::Create("TeamScore")->AddComponent<TeamScore>();
        score->_onTeamScoreChanged.AddListener([this](Team team, std::uint8_t s) { changes.emplace_back(team, s); });
        score->_onTeamWin.AddListener([this](Team team) { winners.push_back(team); });
        for (Team team : {Team::Team1, Team::Team2, Team::Team3}) {
            auto* c = engine::GameObject::Create(ToString(team))->AddComponent<Victim>();
            c->team = team;
            characters.push_back(c);
        }
    }
    // `killer` kills a fresh victim of another team.
    void Kill(Victim* killer) {
        Victim* victim = killer == characters[1] ? characters[2] : characters[1];
        victim->killer = killer;
        score->ScoreKill(victim);
    }
    TeamScore* score = nullptr;
    std::vector<Victim*> characters;
    std::vector<std::pair<Team, std::uint8_t>> changes;
    std::vector<Team> winners;
};

// Each kill raises the killer team's new score; the eighth wins once, and later kills by any
// team change nothing.
TEST_F(TeamScoreTest, TheEighthKillWinsOnceAndLaterKillsCountNothing) {
    for (int i = 0; i < 3; ++i) Kill(characters[1]);
    for (int i = 0; i < 8; ++i) Kill(characters[0]);
    ASSERT_EQ(changes.size(), 11u);
    EXPECT_EQ(changes[2], std::make_pair(Team::Team2, std::uint8_t{3}));
    EXPECT_EQ(changes.back(), std::make_pair(Team::Team1, std::uint8_t{8}));
    ASSERT_EQ(winners, std::vector<Team>{Team::Team1});
    Kill(characters[1]);
    Kill(characters[0]);
    EXPECT_EQ(changes.size(), 11u);
    EXPECT_EQ(winners.size(), 1u);
    EXPECT_EQ(score->Score(Team::Team2), 3);
}

// Deaths without a killing character score nothing: no killer, a turret's shot, a victim
// that cannot say what killed it.
TEST_F(TeamScoreTest, DeathsWithoutAKillingCharacterScoreNothing) {
    TurretShot turret;
    characters[1]->killer = nullptr;
    score->ScoreKill(characters[1]);
    characters[1]->killer = &turret;
    score->ScoreKill(characters[1]);
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<engine::testing::MatchCharacterDouble>();
    score->ScoreKill(plain);
    score->ScoreKill(nullptr);
    EXPECT_TRUE(changes.empty());
}

// The next deathmatch (the component enabled again) starts from no scores and plays again.
TEST_F(TeamScoreTest, EveryMatchStartsFromNoScores) {
    score->_maxScoreToWin = 2;
    Kill(characters[0]);
    Kill(characters[1]);
    Kill(characters[0]);
    ASSERT_EQ(winners.size(), 1u);
    score->gameObject()->SetActive(false);
    score->gameObject()->SetActive(true);
    EXPECT_EQ(score->Score(Team::Team1), 0);
    EXPECT_EQ(score->Score(Team::Team2), 0);
    changes.clear();
    Kill(characters[1]);
    EXPECT_EQ(changes, (std::vector<std::pair<Team, std::uint8_t>>{{Team::Team2, 1}})) << "not 2";
    EXPECT_EQ(winners.size(), 1u);
}

// Through the roster's observer: a character the roster creates again in a later match is
// scored once per death, not once per match it took part in.
TEST_F(TeamScoreTest, ACharacterCreatedAgainIsScoredOncePerDeath) {
    auto* roster = engine::GameObject::Create("Roster")->AddComponent<CharactersController>();
    auto* go = engine::GameObject::Create("Observer");
    go->SetActive(false);
    auto* observer = go->AddComponent<CharactersObserver>();
    observer->_charactersController = roster;
    observer->_onCharacterDead.AddPersistent(engine::Handle<TeamScore>(score),
                                             [this](ICharacter* victim) { score->ScoreKill(victim); });
    go->SetActive(true);
    Victim* victim = characters[1];
    for (int match = 0; match < 3; ++match) roster->OnCharacterCreated.Raise(victim);
    victim->killer = characters[0];
    victim->dead.Raise(victim);
    EXPECT_EQ(score->Score(Team::Team1), 1);
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
