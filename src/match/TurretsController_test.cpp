/*
 * Registers three turrets, destroys one and checks that emptying a team reaches only its living
 * turrets.
 */
#include "match/TurretsController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "match/Turret.h"
#include "match/TurretFill.h"
#include "engine/time/Engine.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvern;

class TurretsControllerTest : public engine::testing::EngineTest {
protected:
    // Wires only the tank, the one part these checks read, and fills it by activating for the
    // owner.
    Turret* Make(Team owner) {
        auto* go = engine::GameObject::Create("Turret");
        auto* fill = go->AddComponent<TurretFill>();
        auto* turret = go->AddComponent<Turret>();
        turret->_turretFill = fill;
        turret->ForceActivate(owner);
        return turret;
    }
    static float Tank(Turret* t) { return t->_turretFill->Current01(); }
};

// Emptying a team's turrets leaves the other teams' full; a turret added twice is one turret.
TEST_F(TurretsControllerTest, EmptiesOnlyTheTeamsTurretsAndCountsEachTurretOnce) {
    Turret* mine = Make(Team::Team1);
    Turret* theirs = Make(Team::Team2);
    Turret* gone = Make(Team::Team1);
    // Four adds with mine in twice make three entries.
    for (Turret* t : {mine, theirs, mine, gone}) TurretsController::AddTurret(t);
    EXPECT_EQ(TurretsController::Count(), 3);
    // The set still holds a handle to this turret, but it now reads null, so the count to be
    // logged falls from 3 to 2.
    engine::Object::DestroyImmediate(gone->gameObject());

    engine::testing::LogCapture log;
    TurretsController::EmptyTeamTurrets(Team::Team1);
    EXPECT_TRUE(log.Contains("2"));
    EXPECT_FLOAT_EQ(Tank(mine), 0);
    EXPECT_FLOAT_EQ(Tank(theirs), 1);

    // The set is static; without this clearing, entries would carry over into the next test.
    engine::Engine::Reset();
    EXPECT_EQ(TurretsController::Count(), 0);
}

}  // namespace
