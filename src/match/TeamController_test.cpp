/*
 * Takes the static team lists through adding, destroying, removing a team and resetting the
 * engine, in one test whose steps build on each other.
 */
#include "match/TeamController.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class TeamControllerTest : public engine::testing::EngineTest {
protected:
    // Sets the team before the caller adds the character, because the lists are keyed by the team
    // held at that moment.
    Character* Make(Team team) {
        auto* go = engine::GameObject::Create("C");
        go->SetActive(false);
        auto* c = go->AddComponent<Character>();
        c->_team = team;
        return c;
    }
};

// Lists per team in the order added; a team taken out completely starts over; a destroyed
// character drops out of its list; the engine's reset empties every list.
TEST_F(TeamControllerTest, KeepsEachTeamsCharactersUntilTheTeamIsTakenOut) {
    Character* a = Make(Team::Team2);
    Character* b = Make(Team::Team1);
    Character* c = Make(Team::Team2);
    // Team2 gets a and c with b added in between, so both the order and the separation of teams
    // show.
    for (Character* x : {a, b, c}) TeamController::AddCharacterToTeam(x);
    EXPECT_EQ(TeamController::TeamCharacters(Team::Team2), (std::vector<Character*>{a, c}));
    EXPECT_EQ(TeamController::TeamCharacters(Team::Team1), (std::vector<Character*>{b}));
    EXPECT_TRUE(TeamController::TeamCharacters(Team::Team3).empty());

    // The controller is not told of this; the handle to a stops resolving, so only c comes back.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(TeamController::TeamCharacters(Team::Team2), (std::vector<Character*>{c}));

    TeamController::KillTeamCompletely(Team::Team2);
    EXPECT_TRUE(TeamController::TeamCharacters(Team::Team2).empty());
    EXPECT_EQ(TeamController::TeamCharacters(Team::Team1), (std::vector<Character*>{b}));

    engine::Engine::Reset();
    EXPECT_TRUE(TeamController::TeamCharacters(Team::Team1).empty());
}

}  // namespace
