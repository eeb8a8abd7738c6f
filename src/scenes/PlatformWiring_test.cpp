// The platform services as the real scenes place them: the advertisement interface from the
// loader, the game's analytics in the main scene.
#include "core/Game.h"
#include "core/MainMenuController.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "platform/AnalitycTimer.h"
#include "platform/AppLovinAD.h"
#include "platform/Analitycs.h"
#include "platform/YandexTolvernAnalytics.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class PlatformWiringTest : public engine::testing::EngineTest {};

TEST_F(PlatformWiringTest, MenuReportsGoThroughTheGamesAnalyticsAndInterstitialsThroughTheAdInterface) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
    ASSERT_NE(dynamic_cast<AppLovinAD*>(Game::Ad), nullptr);
    auto* analytics = dynamic_cast<YandexTolvernAnalytics*>(Game::Analytics);
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(analytics->_analitycTimer, nullptr);

    engine::FindObjectOfType<MainMenuController>()->OpenShop();
    EXPECT_TRUE(logs().Contains("<color=cyan>Analitycs</color>\r\nShopButtonPressed"));
    ASSERT_FALSE(Analitycs::SentEvents().empty());
    EXPECT_EQ(Analitycs::SentEvents().back().name, "shop_button_pressed");

    // The loader started the advertisement manager: a completion runs before the shell is asked.
    bool completed = false;
    Game::Ad->ShowInterstitial("warehouse", [&] { completed = true; });
    EXPECT_TRUE(completed);

    // A match end is reported with the timer's whole seconds (the match's objects are off in the
    // menu, so the timer has not run).
    analytics->TBEndLevel(true, "more_paint", GameMode::TeamBrawl, 0, 0, 1);
    const std::string end = Analitycs::Describe(Analitycs::SentEvents().back());
    EXPECT_EQ(end.find("level_finish"), 0u);
    EXPECT_NE(end.find("time=0 result=win reason=more_paint"), std::string::npos) << end;
}

}  // namespace
}  // namespace Tolvern
