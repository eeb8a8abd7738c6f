/*
 * Checks the score panel with real row lines: which rows are built, their colours, their labels
 * and their replacement for a new match. The fixture loads the colours, registers a row template,
 * places one hidden copy under the panel and makes a three-team level current. Each test draws the
 * colours before building the rows, since a row reads its colour while being built.
 */
#include "ui/UITeamScore.h"

#include <gtest/gtest.h>

#include "core/Colors/ColorHolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "support/EngineTest.h"
#include "ui/UITeamScoreLine.h"

namespace {

using namespace Tolvern;

class UITeamScoreTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColorHolder::LoadDefault();
        engine::Templates::Register("ScoreRow", [] {
            auto* row = engine::GameObject::Create("ScoreRow");
            row->AddComponent<engine::RectTransform>();
            row->AddComponent<engine::Image>();
            auto* line = row->AddComponent<UITeamScoreLine>();
            auto* label = engine::GameObject::Create("Score");
            label->transform()->SetParent(row->transform(), false);
            line->_scoreText = label->AddComponent<engine::Text>();
            line->_scoreText->SetText("0/8");
            // Starts hidden, so an active copy proves that SetTeam switched it on.
            row->SetActive(false);
            return row;
        });
        auto* panelGo = engine::GameObject::Create("Panel");
        panel = panelGo->AddComponent<UITeamScore>();
        engine::GameObject* templateRow = engine::Instantiate(engine::Template("ScoreRow"), panelGo->transform());
        panel->_teamScorePref = templateRow->GetComponent<engine::RectTransform>();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        level->_teamCount = 3;
        LevelController::SetCurrentLevel(level);
    }
    // The map gives an ISetTeam, so a cross-cast reaches the component and its object; at() throws
    // for a team without a row.
    engine::GameObject* Row(Team team) const {
        return dynamic_cast<engine::Component*>(panel->Lines().at(team))->gameObject();
    }
    std::string Label(Team team) const { return Row(team)->GetComponentInChildren<engine::Text>(true)->text(); }

    UITeamScore* panel = nullptr;
    Level* level = nullptr;
};

// One shown row per team of the level, in the bar colour of the slot the match drew for it.
TEST_F(UITeamScoreTest, RowsTakeTheBarColourOfTheSlotDrawnForTheirTeam) {
    // Draws again until Team1 gets another team's slot; if it kept its own, the last colour
    // comparison could not tell the drawn slot from the undrawn one.
    do ColorHolder::RanndomizeColors(4);
    while (ColorHolder::GetRandomizedTeam(Team::Team1) == Team::Team1);
    panel->UIInitTeamList();
    ASSERT_EQ(panel->Lines().size(), 3u);
    for (Team team : {Team::Team1, Team::Team2, Team::Team3}) {
        EXPECT_TRUE(Row(team)->activeSelf());
        EXPECT_EQ(Row(team)->GetComponent<engine::Image>()->color, ColorHolder::RandomizedTeam(team).InfoColor.BarColor);
    }
    EXPECT_NE(Row(Team::Team1)->GetComponent<engine::Image>()->color,
              ColorHolder::RandomizedTeam(Team::Team1, true).InfoColor.BarColor);
    EXPECT_FALSE(panel->_teamScorePref->gameObject()->activeSelf()) << "the template row stays hidden";
}

// Scores read "<score>/8" whatever the target; a team without a row is ignored. Building the
// rows again for the next match replaces the old rows, which then read 0 again.
TEST_F(UITeamScoreTest, ScoresReadOutOfEightAndANewMatchGetsFreshRows) {
    ColorHolder::RanndomizeColors(4);
    panel->UIInitTeamList();
    panel->SetTeamScore(Team::Team2, 3);
    // Three teams end at Team3, so this score has no row and must be dropped.
    panel->SetTeamScore(Team::Team4, 5);
    EXPECT_EQ(Label(Team::Team2), "3/8");
    engine::GameObject* oldRow = Row(Team::Team2);

    level->_teamCount = 4;
    panel->UIInitTeamList();
    StepFrame();
    ASSERT_EQ(panel->Lines().size(), 4u);
    EXPECT_NE(Row(Team::Team2), oldRow);
    // The 0 comes from the template's label; building a row sets its colour but no score.
    EXPECT_EQ(Label(Team::Team2), "0/8");
    // One template and 4 new rows make 5; the 3 old rows, if left, would make it 8.
    EXPECT_EQ(panel->transform()->childCount(), 5) << "the template and four rows";
    // Team4 has a row now, and 12 shows that the score is not capped at 8.
    panel->SetTeamScore(Team::Team4, 12);
    EXPECT_EQ(Label(Team::Team4), "12/8");
}

}  // namespace
