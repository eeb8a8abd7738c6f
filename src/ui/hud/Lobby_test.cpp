#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/CharactersController.h"
#include "scenes/MatchHud.h"
#include "support/EngineTest.h"
#include "support/MatchCharacterDouble.h"
#include "ui/PrepareController.h"
#include "ui/hud/Lobby.h"

namespace {

using namespace Tolvern;
using engine::GameObject;
using engine::testing::MatchCharacterDouble;

class LobbyTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root");
        roster = root->AddComponent<CharactersController>();
        prepare = Scenes::BuildLobby(root, "Lobby", 3);
        prepare->_charactersController = roster;
        prepare->_onPrepareDone.AddListener([this] { doneAt = engine::Time::time(); });
    }
    void Roster(int teams, int perTeam) {
        roster->CurrentCharacters.clear();
        for (int t = 0; t < teams; ++t)
            for (int i = 0; i < perTeam; ++i) {
                auto* c = GameObject::Create("C")->AddComponent<MatchCharacterDouble>();
                c->team = static_cast<Team>(t);
                roster->CurrentCharacters[c->team].push_back(c);
            }
    }
    int Filled() const {
        int n = 0;
        for (auto& team : prepare->_prepareCharacters->CurrentWindow()->Teams)
            for (PrepareCharacter* slot : team.Characters) n += !slot->IsEmpty();
        return n;
    }
    GameObject* root = nullptr;
    CharactersController* roster = nullptr;
    PrepareController* prepare = nullptr;
    float doneAt = -1;
};

// Four teams of three over 7 s: twelve arrivals, each gap within 0..1 s, the lobby on
// throughout, the caller released at the last arrival and the lobby gone a delay later.
TEST_F(LobbyTest, CharactersArriveOneByOneAtRandomGapsThenTheLobbyCloses) {
    Roster(4, 3);
    prepare->_prepareDuration = 7;
    prepare->_afterConnectionDelay = 0.5f;
    auto lobby = prepare->ShowPrepareAsync();
    EXPECT_TRUE(prepare->IsEnabled() && prepare->_prepareCanvas->activeSelf());
    EXPECT_EQ(Filled(), 0);
    std::vector<float> arrivals;
    int filled = 0;
    for (int i = 0; i < 60 * 14 && !lobby.IsCompleted(); ++i) {
        StepFrame();
        if (Filled() > filled) {
            filled = Filled();
            arrivals.push_back(engine::Time::time());
        }
    }
    ASSERT_TRUE(lobby.IsCompleted());
    ASSERT_EQ(arrivals.size(), 12u);
    float last = 0;
    for (float at : arrivals) {
        EXPECT_LE(at - last, 1.0f + 2 / 60.0f);
        last = at;
    }
    EXPECT_TRUE(prepare->IsEnabled()) << "the full lobby stays a moment";
    EXPECT_LT(doneAt, 0);
    StepFrames(35);
    EXPECT_FALSE(prepare->IsEnabled() || prepare->_prepareCanvas->activeSelf());
    EXPECT_NEAR(doneAt - last, 0.5f, 0.05f);
}

// A team count with no window: one error naming it, and the caller goes on without a lobby.
TEST_F(LobbyTest, ATeamCountWithoutAWindowIsNamedAndTheMatchGoesOn) {
    Roster(5, 2);
    auto lobby = prepare->ShowPrepareAsync();
    EXPECT_TRUE(lobby.IsCompleted());
    EXPECT_EQ(logs().Count("No window for teams: 5"), 1);
    EXPECT_FALSE(prepare->IsEnabled());
}

TEST_F(LobbyTest, ARemovedArrivalGoesBackToWaitingOnlyIfItArrived) {
    Roster(2, 3);
    PrepareCharacters* lobby = prepare->_prepareCharacters;
    ASSERT_TRUE(lobby->Init(2, 3));
    ICharacter* first = roster->CurrentCharacters[Team::Team1][0];
    ICharacter* second = roster->CurrentCharacters[Team::Team1][1];
    lobby->AddPlayer(first);
    EXPECT_EQ(Filled(), 1);
    lobby->RemovePlayer(second);
    EXPECT_EQ(Filled(), 1);
    lobby->RemovePlayer(first);
    EXPECT_EQ(Filled(), 0);
    lobby->Init(2, 2);
    EXPECT_TRUE(logs().Contains("Wrong Characters list, given 2, has 3"));
}

}  // namespace
