// The tap-to-shoot's target choice over the match's registered targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/ITargetable.h"
#include "match/Targets.h"
#include "support/EngineTest.h"
#include "weapons/PlayerAimAssist.h"

namespace {

using namespace Tolvern;
using engine::Vector3;

struct Mark : ITargetable {
    Mark(std::string n, Tolvern::Team t, Vector3 p, bool open = true)
        : name(std::move(n)), team(t), position(p), open(open) {}
    std::string name;
    Tolvern::Team team;
    Vector3 position;
    bool open;
    Tolvern::Team Team() override { return team; }
    bool CanBeTargetForTeam(Tolvern::Team) override { return open; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    Vector3 GetTargetPosition() override { return position; }
};

class TapTargetChoice : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Targets::_().ClearAllTargets();
    }
    void TearDown() override {
        Targets::_().ClearAllTargets();
        EngineTest::TearDown();
    }
};

// Characters first (the nearest enemy in the height window and in range; teammates and
// characters that refuse the team never), then the last tower in range whatever the distance,
// then the nearest turret 2 to 3 above; none when nothing fits. The shooter stands at the
// origin facing +x with a range of 10 and a height window of -1..1.
TEST_F(TapTargetChoice, CharactersThenTowersThenTurrets) {
    struct Case {
        const char* what;
        std::vector<Mark> characters, towers, turrets;
        const char* chosen;  // "" for none
    } cases[] = {
        {"nearest of two enemies", {{"at8", Team::Team2, {8, 0, 0}}, {"at5", Team::Team3, {5, 0, 0}}}, {}, {}, "at5"},
        {"a teammate is never chosen", {{"mate", Team::Team1, {3, 0, 0}}, {"at6", Team::Team2, {6, 0, 0}}}, {}, {}, "at6"},
        {"a refusing character is skipped", {{"shy", Team::Team2, {2, 0, 0}, false}}, {}, {}, ""},
        {"dy of 1 is outside -1..1", {{"up1", Team::Team2, {4, 1, 0}}, {"in", Team::Team2, {9, 0.5f, 0}}}, {}, {}, "in"},
        {"out of range", {{"far", Team::Team2, {10.5f, 0, 0}}}, {}, {}, ""},
        {"straight behind is out of view", {{"behind", Team::Team2, {-4, 0, 0}}}, {}, {}, ""},
        {"the later tower wins", {}, {{"t1", Team::Team2, {2, 5, 0}}, {"t2", Team::Team3, {9, 0, 3}}}, {}, "t2"},
        {"characters come before towers", {{"foe", Team::Team2, {9, 0, 0}}}, {{"tower", Team::Team2, {2, 0, 0}}}, {}, "foe"},
        {"a turret 2.5 up is chosen, 3.5 up is not",
         {}, {}, {{"high", Team::Team2, {3, 3.5f, 0}}, {"mid", Team::Team2, {7, 2.5f, 0}}}, "mid"},
        {"towers come before turrets", {}, {{"tower", Team::Team2, {8, 0, 0}}}, {{"turret", Team::Team2, {3, 2.5f, 0}}},
         "tower"},
    };
    for (Case& c : cases) {
        Targets::_().ClearAllTargets();
        for (Mark& m : c.characters) Targets::_().Characters().Add(&m);
        for (Mark& m : c.towers) Targets::_().Towers().Add(&m);
        for (Mark& m : c.turrets) Targets::_().Turrets().Add(&m);
        ITargetable* got = Weapon::PlayerAimAssist::TryGetTargetForAutoShoot(Team::Team1, {0, 0, 0}, {1, 0, 0}, 10, -1, 1);
        EXPECT_EQ(got ? static_cast<Mark*>(got)->name : std::string(), c.chosen) << c.what;
    }
}

}  // namespace
