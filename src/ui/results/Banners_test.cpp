// The result banners: the backdrop in the shown team's paint colour, the same text for every
// team, and the royal battle's one banner for a win and a loss with the cups bar.
#include <gtest/gtest.h>

#include "core/Colors/ColorHolder.h"
#include "economy/LevelFinishBattlePass.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "scenes/HeroWay.h"
#include "support/EngineTest.h"
#include "ui/TeamMatchResult2.h"
#include "ui/results/BRMatchResultWindow.h"
#include "ui/results/GameResultSetter.h"

namespace Tolvern {
namespace {

class BannersTest : public engine::testing::EngineTest {};

TEST_F(BannersTest, BannersShowTheTeamsPaintColour) {
    engine::GameObject* screen = engine::GameObject::Create("WinScreen");
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<LevelFinishBattlePass>();
    bar->gameObject()->SetActive(false);
    BRMatchResultWindow* royal = nullptr;
    TeamMatchResult2* team = Scenes::BuildResultBanners(screen, bar, &royal);
    ASSERT_TRUE(team && royal);
    auto colour = [](engine::MeshRenderer* r) { return r->material()->GetColor("_Color"); };
    const struct {
        Team team;
        bool win;
        const char* key;
    } cases[] = {{Team::Team1, true, GameResultSetter::WinKeyName},
                 {Team::Team3, true, GameResultSetter::WinKeyName},
                 {Team::Team2, false, GameResultSetter::LoseKeyName}};
    for (const auto& c : cases) {
        if (c.win)
            team->ShowWinResult(c.team);
        else
            team->ShowLoseResult(c.team);
        EXPECT_TRUE(team->IsShown());
        EXPECT_EQ(colour(team->_backgroundRenderer), ColorHolder::RandomizedTeam(c.team).Paint);
        // The text names no team (no table here: the key itself shows).
        EXPECT_EQ(team->_teamText->_resultText->text(), c.key);
        team->HideResult();
        EXPECT_FALSE(team->IsShown());
        EXPECT_FALSE(team->_background->activeSelf());

        // The royal battle: the same banner either way, with the cups bar.
        if (c.win)
            royal->ShowWinResult(c.team);
        else
            royal->ShowLoseResult(c.team);
        EXPECT_TRUE(royal->_pattern->activeSelf() && bar->gameObject()->activeSelf());
        EXPECT_EQ(colour(royal->_background), ColorHolder::RandomizedTeam(c.team).Paint);
        royal->HideResult();
        EXPECT_FALSE(royal->_pattern->activeSelf() || bar->gameObject()->activeSelf());
    }
    team->SetTextInCorner("Team 3");
    EXPECT_EQ(team->_teamName->text(), "Team 3");
    EXPECT_EQ(team->_teamNameShadow->text(), "Team 3");
    EXPECT_FALSE(team->_backgroundRenderer->material()->IsKeywordEnabled("FOG_LINEAR"));
}

}  // namespace
}  // namespace Tolvern
