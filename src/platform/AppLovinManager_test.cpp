#include "platform/AppLovinManager.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using Tolvern::AppLovinManager;

class AppLovinManagerTest : public engine::testing::EngineTest {};

TEST_F(AppLovinManagerTest, InitialisedManagerOutlivesTheLoaderScene) {
    AppLovinManager* manager = nullptr;
    LoadScene(
        [&](engine::Scene) { manager = engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>(); });
    EXPECT_EQ(AppLovinManager::Ad, manager);
    EXPECT_TRUE(manager->IsADEnable);
    bool called = false;
    manager->SetUserConsent(true);
    manager->Initialize([&] { called = true; });
    EXPECT_TRUE(manager->IsInitialized());
    LoadScene([](engine::Scene) {});  // the main scene replaces the loader
    StepFrame();
    EXPECT_EQ(AppLovinManager::Ad, manager);
    EXPECT_FALSE(called);  // nothing invokes the stored callback
    EXPECT_TRUE(AppLovinManager::IsRewardReady());
    EXPECT_FALSE(AppLovinManager::IsInterstitialReady());
}

TEST_F(AppLovinManagerTest, AnUninitialisedManagerGoesWithItsScene) {
    LoadScene([&](engine::Scene) { engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>(); });
    LoadScene([](engine::Scene) {});
    StepFrame();
    EXPECT_EQ(AppLovinManager::Ad, nullptr);
}

}  // namespace
