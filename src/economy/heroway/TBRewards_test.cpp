// The match-end cups of a team brawl on the result screen's bar, against the menu's hero way,
// and the winner they are paid for.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/MainMenu.h"
#include "economy/LevelFinishBattlePass.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "economy/heroway/TBRewards.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/LevelController.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/HeroWay.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"

namespace Tolvern {
namespace {

using Saves::Save;
using Saves::SaveBattlePass;

class MatchCupsTest : public engine::testing::EngineTest {
protected:
    void Build(int savedCups, bool tutorialDone) {
        Save::BattlePass.Save(SaveBattlePass{savedCups, {}});
        Save::_BattlePass::SaveBattlePassStruct = SaveBattlePass{savedCups, {}};
        LoadScene([this, tutorialDone](engine::Scene) {
            engine::GameObject* root = engine::GameObject::Create("Menu");
            root->AddComponent<MainMenu>();
            level = root->AddComponent<LevelController>();
            level->SetTutorialDone(tutorialDone);
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            track = Scenes::BuildHeroWay(canvas, level, nullptr).battlePass;
            rewards = Scenes::BuildResultCups(engine::GameObject::Create("WinScreen"), level, &bar);
        });
        StepFrames(2);
    }
    int Stored() const { return Saves::PlayerPrefsExtension::GetInt(PlayerBattlePass::kCupsToAddAfterMatchKey, 99); }

    LevelController* level = nullptr;
    BattlePass* track = nullptr;
    TBRewards* rewards = nullptr;
    LevelFinishBattlePass* bar = nullptr;
};

// What each result shows, saves and stores for the menu.
TEST_F(MatchCupsTest, ResultsShowSaveAndStoreTheirCups) {
    const struct {
        const char* what;
        int saved;
        bool tutorialDone;
        std::optional<Team> winner;  // none: won by towers
        const char* change;
        const char* increase;  // empty: the bar was not drawn
        int total, stored;
        bool barShown, tick;
    } cases[] = {
        // A loss with nothing in the item: "0" more, the total kept, -1 still stored.
        {"loss at an item's start", 10, true, Team::Team2, "-1", "0", 10, -1, false, false},
        {"loss with cups in the item", 13, true, Team::Team3, "-1", "-1", 12, -1, false, false},
        // A win that completes item 3 (it closes league I): the tick, and "LeagueShow".
        {"win completing an item", 30, true, Team::Team1, "+10", "+10", 40, 10, true, true},
        {"win by towers", 0, true, std::nullopt, "+10", "+10", 10, 10, true, true},
        // Before the tutorial is done a win shows no bar and adds nothing.
        {"win before the tutorial", 0, false, Team::Team1, "", "", 0, 99, false, false},
        {"loss before the tutorial", 0, false, Team::Team2, "-1", "0", 0, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Saves::PlayerPrefsExtension::DeleteKey(PlayerBattlePass::kCupsToAddAfterMatchKey);
        Build(c.saved, c.tutorialDone);
        LevelController::SetCurrentPlayerTeam(Team::Team1);
        if (c.winner)
            rewards->OnTeamWin(*c.winner);
        else
            rewards->OnMatchWon();
        StepFrames(20);
        EXPECT_EQ(bar->ShownChange(), c.change);
        EXPECT_EQ(bar->_cupIncreaseText->text(), c.increase);
        EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, c.total);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(bar->gameObject()->activeSelf(), c.barShown);
        if (c.barShown) {
            EXPECT_EQ(bar->_checker->activeSelf(), c.tick);
            EXPECT_EQ(bar->_upgradeIndicator->activeSelf(), c.tick);
        }
        EXPECT_EQ(rewards->IsMatchWon(), c.winner ? *c.winner == Team::Team1 : true);
    }
}

// A win that completes an item with a new league shows that league on the badge.
TEST_F(MatchCupsTest, CompletedItemWithANewLeagueShowsIt) {
    Build(30, true);
    LevelController::SetCurrentPlayerTeam(Team::Team1);
    bar->gameObject()->SetActive(true);
    StepFrame();
    rewards->OnMatchWon();
    StepFrames(20);
    EXPECT_EQ(bar->LeagueState(), "LeagueShow");
    EXPECT_EQ(bar->_leagueText->text(), "I");
}

// The winner of a timed team brawl: the largest share among the teams on the map; a tie goes to
// the later of those teams, so a team not on the map never wins a tie or an unpainted map.
TEST_F(MatchCupsTest, WinnerIsChosenAmongTheTeamsOnTheMap) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<UIController>();
    const struct {
        int teams;
        std::vector<float> fill;
        int expected;
    } cases[] = {
        {2, {0, 0, 0, 0}, 1},        {2, {0.5f, 0.5f}, 1},   {2, {0.6f, 0.4f}, 0},
        {3, {0.2f, 0.4f, 0.4f}, 2},  {3, {0, 0, 0}, 2},      {4, {0, 0, 0, 0}, 3},
        {4, {0.4f, 0.1f, 0.4f, 0.1f}, 2},
    };
    for (const auto& c : cases) {
        ui->ShowProgressBar(c.teams, 60);
        ui->UpdateProgressBar(c.fill);
        EXPECT_EQ(ui->GetVictoryTeamIndex(), c.expected) << c.teams;
    }
}

}  // namespace
}  // namespace Tolvern
