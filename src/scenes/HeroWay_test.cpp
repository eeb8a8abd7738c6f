// The hero way in the main scene as the game builds it: a won team brawl's cups show on the
// result screen's bar, are saved at once, and arrive on the menu's track once.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/MainMenu.h"
#include "core/MainMenuController.h"
#include "economy/LevelFinishBattlePass.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/LittleBattlePass.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/HeroWay.h"
#include "scenes/StartupScenes.h"
#include "support/LogCapture.h"
#include "support/EngineTest.h"
#include "ui/TeamMatchResult2.h"
#include "ui/NameField.h"
#include "ui/WinController.h"
#include "ui/UIController.h"

namespace Tolvern {
namespace {

// The content file is outside input: a document of the wrong shape, a reward of the wrong
// kind and a width out of range are refused with an error line each (never a throw that stops
// the main scene's build), and the rest is read.
TEST(HeroWayContentReader, RefusesWhatIsOfTheWrongKindAndReadsTheRest) {
    engine::testing::LogCapture logs;
    struct Case {
        const char* text;
        size_t rewards;
        float width;
        int errors;
    };
    const Case cases[] = {
        {R"({"widthPartRect":200,"rewards":[{"name":"a","gun":"PistolLootSO"},{"name":"b"}]})", 2, 200, 0},
        {"[1,2]", 0, 240, 1},
        {"7", 0, 240, 1},
        {"{not json", 0, 240, 1},
        {R"({"rewards":{"name":"a"}})", 0, 240, 1},
        {R"({"rewards":[3,{"name":5},{"gun":null},{"name":"ok"}]})", 1, 240, 3},
        {R"({"widthPartRect":"wide","rewards":[]})", 0, 240, 1},
        {R"({"widthPartRect":1e30})", 0, 240, 1},
        {R"({"widthPartRect":-3})", 0, 240, 1},
    };
    for (const Case& c : cases) {
        logs.Clear();
        Scenes::HeroWayContentText read;
        EXPECT_NO_THROW(read = Scenes::ReadHeroWayContent(c.text, "test")) << c.text;
        EXPECT_EQ(read.rewards.size(), c.rewards) << c.text;
        EXPECT_EQ(read.widthPartRect, c.width) << c.text;
        EXPECT_EQ(logs.Count("Hero way content test"), c.errors) << c.text;
    }
}

class HeroWayMainSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        Run(600, [&] { return logs().Contains("MainMenuController.Start"); });
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        StepFrames(3);
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        EngineTest::TearDown();
    }
    template <class F>
    int Run(int limit, F done) {
        int n = 0;
        for (; n < limit && !done(); ++n) StepFrame();
        return n;
    }
    static Tower* TowerOf(Team team) {
        TowerSpawner* spawner = TowerSpawner::Current();
        for (int i = 0; spawner && i < spawner->Items().Count(); ++i)
            if (spawner->Items()[i]->Team() == team) return spawner->Items()[i];
        return nullptr;
    }
};

TEST_F(HeroWayMainSceneTest, WonTeamBrawlCupsReachTheTrackOnceAndAreSaved) {
    using Saves::Save;
    Saves::GameTime::IsConnectedToInternet = true;
    MainMenu* menu = MainMenu::Instance();
    ASSERT_TRUE(menu && menu->BattlePass && menu->PlayerBattlePass && menu->LittleBattlePass);
    BattlePass* track = menu->BattlePass;
    ASSERT_TRUE(track->IsLoaded());
    EXPECT_EQ(track->CurrentBattlePassItem()->_cupInto, 0);
    auto* win = engine::FindObjectOfType<WinController>(true);
    auto* timer = engine::FindObjectOfType<LevelTimer>(true);
    auto* banner = engine::FindObjectOfType<TeamMatchResult2>(true);
    LevelFinishBattlePass* bar = engine::FindObjectOfType<LevelFinishBattlePass>(true);
    ASSERT_TRUE(win && timer && banner && bar);

    // The player's team wins by towers.
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    Run(900, [&] { return timer->IsCounting(); });
    ASSERT_TRUE(timer->IsCounting());
    // Play starts with the try-weapon offer, which pauses the game: declined.
    engine::FindObjectOfType<UIController>(true)->CloseTryout();
    timer->SetDuration(100);
    for (Team team : {Team::Team2, Team::Team3, Team::Team4}) TowerOf(team)->DestroyThisTower();
    Run(300, [&] { return win->ShownCount() > 0; });
    ASSERT_EQ(win->ShownCount(), 1);
    EXPECT_TRUE(win->ShownWin());
    // The result screen: the bar shows +10 and the total is saved at once.
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->ShownChange(), "+10");
    EXPECT_EQ(bar->ShownTotal(), 10);
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, 10);
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(PlayerBattlePass::kCupsToAddAfterMatchKey), 10);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->WinTeam(), LevelController::CurrentPlayerTeam());
    StepFrames(30);
    EXPECT_FALSE(bar->IsFillAnimation());
    EXPECT_GE(bar->TargetFillPercent(), 1.0f);

    // Back in the menu the cups fly into the strip and fill the first item.
    Run(120, [] { return LevelController::CurrentLevel() == nullptr; });
    win->NextButton();
    // A player without a name enters one first.
    if (NameField* prompt = win->_nameField; prompt && !prompt->IsNameChanged()) prompt->OkButtonClicked();
    EXPECT_FALSE(banner->IsShown());
    StepFrames(240);
    EXPECT_EQ(track->GetBattlePassItem(0)->_cupInto, 10);
    EXPECT_EQ(track->Level(), 1);
    EXPECT_EQ(track->ItemsToGetCount(), 1);
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, 10);
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(PlayerBattlePass::kCupsToAddAfterMatchKey, -1), 0);
    // A second return to the menu adds nothing.
    GameController::GoToMaintMenu();
    StepFrames(240);
    EXPECT_EQ(track->GetBattlePassItem(1)->_cupInto, 0);
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, 10);
}

}  // namespace
}  // namespace Tolvern
