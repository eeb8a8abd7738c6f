/*
 * Checks how grid cells become team shares, when those shares are raised, how death rings run over
 * several frames, and how a death blot crosses two surfaces. Cells are written straight into the
 * platform's grid, so a case controls the exact counts. The shares come back through the counter's
 * event and collect in one list. Some tests call the count directly and need no frames; the timing
 * and ring tests must enable the manager first and then step frames.
 */
#include "paint/PaintCalculate.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "match/PlayerPoint.h"
#include "paint/CharacterDeathPaint.h"
#include "support/PaintLevel.h"

using namespace Tolvern;
using engine::Vector3;

namespace {

using Shares = std::array<float, 4>;

class PaintCalculateTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        // The value is a period in seconds: the timing test below needs 60 frames to use it up.
        counter->_calculateFrequency = 1.0f;
        counter->OnPaintCalculated.Add([this](Shares s) { raised.push_back(s); });
    }
    void Teams(std::initializer_list<Team> teams) {
        std::vector<PlayerPoint*> points;
        for (Team t : teams) {
            auto* point = engine::GameObject::Create("Point")->AddComponent<PlayerPoint>();
            point->SetTeam(t);
            points.push_back(point);
        }
        counter->SetTeams(points);
    }
    // `count` grid cells of code team + 1, from the running cell on.
    void Paint(Team team, int count) {
        for (int k = 0; k < count; ++k, ++next_)
            Grid().Item(next_ / Grid().Width(), next_ % Grid().Width(), static_cast<int>(team) + 1);
    }
    std::vector<Shares> raised;

private:
    int next_ = 0;
};

// The largest share trades places with the front one and the rest stay put: 0.2, 0.5, 0.3 becomes
// 0.5, 0.2, 0.3, where sorting would give 0.5, 0.3, 0.2. In the tie, index 2 goes to the front and
// 0.25 lands at index 2; had index 1 won, 0.25 would be at index 1.
TEST_F(PaintCalculateTest, SharesAreRaisedInTeamOrderOrWithTheLargestFirstUnderTheWinHack) {
    struct Case {
        const char* what;
        std::array<int, 3> cells;
        bool winHack;
        Shares expected;
    } cases[] = {
        {"team order", {2, 5, 3}, false, {0.2f, 0.5f, 0.3f, 0}},
        {"largest to the front", {2, 5, 3}, true, {0.5f, 0.2f, 0.3f, 0}},
        {"a later index wins a tie", {2, 3, 3}, true, {0.375f, 0.375f, 0.25f, 0}},
        {"already in front", {5, 2, 3}, true, {0.5f, 0.2f, 0.3f, 0}},
    };
    for (const Case& c : cases) {
        platform->PlatformZones()->Clear();
        raised.clear();
        Teams({Team::Team1, Team::Team2, Team::Team3, Team::Team4});
        Paint(Team::Team1, c.cells[0]);
        Paint(Team::Team2, c.cells[1]);
        Paint(Team::Team3, c.cells[2]);
        // Set in every case, also to false, because one counter serves the whole loop.
        counter->EnableWinHack(c.winHack);
        counter->CalculatePaint();
        ASSERT_EQ(raised.size(), 1u) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(raised[0][i], c.expected[i]) << c.what << " " << i;
    }
}

TEST_F(PaintCalculateTest, CountsOnePeriodAfterTheStartAndRestartsWithoutTheOvershoot) {
    Teams({Team::Team1, Team::Team2});
    Enable();
    Paint(Team::Team1, 4);
    StepFrames(60);  // exactly one period: not yet below zero
    EXPECT_TRUE(raised.empty());
    StepFrame();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FLOAT_EQ(raised[0][0], 1.0f);
    // Carrying over the first count's overshoot would leave 59/60 of a period, and the second
    // event would already come within these 60 frames.
    StepFrames(60);
    EXPECT_EQ(raised.size(), 1u);
    StepFrame();
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(PaintCalculateTest, EliminatedTeamsAndTeamsWithoutASpawnPointCountNothing) {
    Teams({Team::Team1, Team::Team2, Team::Team3});
    Paint(Team::Team2, 3);
    Paint(Team::Team4, 5);  // no spawn point: never counts
    counter->PaintDeadTeam(Team::Team2);
    Paint(Team::Team2, 3);  // painted after the elimination
    Paint(Team::Team1, 1);
    Paint(Team::Team3, 3);
    counter->CalculatePaint();
    ASSERT_EQ(raised.size(), 1u);
    // Only Team1's 1 cell and Team3's 3 cells make up the total, so the shares are 1/4 and 3/4.
    // The excluded cells must be missing from the divisor too, not just from their own team's
    // share.
    EXPECT_FLOAT_EQ(raised[0][0], 0.25f);
    EXPECT_FLOAT_EQ(raised[0][1], 0.0f);
    EXPECT_FLOAT_EQ(raised[0][2], 0.75f);
    EXPECT_FLOAT_EQ(raised[0][3], 0.0f);
    EXPECT_EQ(counter->PaintAmount()[1], 0);

    // Nothing painted that counts: no event, all-zero shares.
    platform->PlatformZones()->Clear();
    Paint(Team::Team4, 10);
    counter->CalculatePaint();
    EXPECT_EQ(raised.size(), 1u);
    // The stored shares are reset even though no event is raised, so a reader who polls sees zeros
    // while a listener keeps the last shares it got.
    EXPECT_EQ(counter->PercentPaintAmount(), (Shares{0, 0, 0, 0}));
}

// Rings run independently, but the keyword is one switch per material, so the first ring to finish
// turns it off for both. The second ring's range must still be updated and its slot still
// recoloured at the end.
TEST_F(PaintCalculateTest, TheFirstFinishedRingSwitchesTheKeywordOffWhileTheSecondKeepsGrowing) {
    Enable();
    death->_deathPaintDistance = 20;
    death->PaintDeadTeam(Team::Team2, {0, 0, 0});
    StepFrames(6);  // first ring at 10
    death->PaintDeadTeam(Team::Team3, {16, 0, 16});
    auto* material = floor->renderer->material().get();
    StepFrames(6);  // first complete, second at 10
    ASSERT_EQ(death->DeadTeams().size(), 1u);
    EXPECT_FALSE(material->IsKeywordEnabled("PAINT_DEATH_ON"));
    // The slot counts from 0, while the material's property names count from 1.
    const int slot3 = static_cast<int>(ColorHolder::GetRandomizedTeam(Team::Team3));
    const std::string range = "_DeathRange" + std::to_string(slot3 + 1);
    StepFrame();
    EXPECT_GT(material->GetVector(range).w, 10.0f);
    // The second ring has now had 13 frames where 12 cover the 20 units, which leaves one frame
    // spare for rounding.
    StepFrames(6);
    EXPECT_TRUE(death->DeadTeams().empty());
    EXPECT_EQ(material->GetColor("_Team" + std::to_string(slot3 + 1) + "Color"), ColorHolder::DeathPaintColor());

    death->_deathPaintDistance = 0;  // done in its first frame
    death->PaintDeadTeam(Team::Team4, {0, 0, 0});
    StepFrame();
    EXPECT_TRUE(death->DeadTeams().empty());
}

TEST_F(PaintCalculateTest, ADeathBlotPaintsEveryPaintableWithinEachCircle) {
    Enable();
    auto* blot = engine::GameObject::Create("Blot")->AddComponent<CharacterDeathPaint>();
    blot->_paintLayers = (1 << Layers::PaintPlatformLayer()) | (1 << Layers::PaintEnvironmentLayer());
    blot->_radius = 3;
    blot->Team(Team::Team3);
    // A fixed seed gives the same blot on every run.
    engine::Random::InitState(11);
    // At the seam of the platform (x < 16) and the ledge beside it.
    blot->CharacterKilled({15, 0, 8});
    StepFrame();
    EXPECT_GT(CellsWith(static_cast<int>(Team::Team3) + 1), 0);
    EXPECT_GT(PaintedTexels(*floor), 0);
    EXPECT_GT(PaintedTexels(*side), 0);
    // Off every paintable: nothing.
    platform->PlatformZones()->Clear();
    blot->CharacterKilled({200, 0, 200});
    EXPECT_EQ(CellsWith(static_cast<int>(Team::Team3) + 1), 0);
}

}  // namespace
