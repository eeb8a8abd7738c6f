/*
 * Exercises the advertisement manager, the AppLovinAD facade callers reach through Game::Ad, and
 * the dummy ad component, all without a QNSDKManager shell in the scene. The SDK's events are
 * played by calling the manager's handlers by hand, so no network or real video is involved.
 * Outcomes are read from callbacks, from the manager's public retry counter and end state, and
 * from a recorder placed in Game::Analytics. Both Game::Ad and AppLovinManager::Ad are shared
 * slots, so several tests also check that they empty when the owning object goes.
 */
#include "platform/AppLovinManager.h"

#include <gtest/gtest.h>

#include "core/Game.h"
#include "platform/AppLovinAD.h"
#include "platform/QNSDKManager.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineTest.h"

namespace {

using Tolvern::AppLovinManager;

class AppLovinManagerTest : public engine::testing::EngineTest {};

TEST_F(AppLovinManagerTest, InitialisedManagerOutlivesTheLoaderScene) {
    // Declared outside the loader so that the pointer can still be compared after a second scene
    // has replaced the first.
    AppLovinManager* manager = nullptr;
    LoadScene(
        [&](engine::Scene) { manager = engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>(); });
    EXPECT_EQ(AppLovinManager::Ad, manager);
    EXPECT_TRUE(manager->IsADEnable);
    bool called = false;
    manager->SetUserConsent(true);
    // Initialisation is what lets the manager survive the scene change below; the next test leaves
    // this call out and the manager disappears with its scene.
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

using Tolvern::AppLovinAD;
using Tolvern::ApplovinRewardEndState;
using Tolvern::Game;

TEST_F(AppLovinManagerTest, InterstitialsThroughTheFacadeCompleteAtOnceOnlyAfterInitialisation) {
    AppLovinManager* manager = engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>();
    // The facade sits on the manager's own game object, so destroying that object at the end of
    // the test takes both components away.
    auto* ad = manager->gameObject()->AddComponent<AppLovinAD>();
    EXPECT_EQ(Game::Ad, ad);
    EXPECT_TRUE(Game::Ad->IsRewardReady());
    EXPECT_FALSE(Game::Ad->IsInterstitialReady());
    int completed = 0;
    Game::Ad->ShowInterstitial("after_death", [&] { ++completed; });
    EXPECT_EQ(completed, 0);  // before the manager's start-up: dropped
    manager->Initialize(nullptr);
    // The count goes from 0 to 1 here. The call after it passes a null callback, which must be
    // accepted and adds nothing, so the total stays 1.
    Game::Ad->ShowInterstitial("after_death", [&] { ++completed; });  // no shell: still completes
    Game::Ad->ShowInterstitial("after_death", nullptr);
    EXPECT_EQ(completed, 1);
    // A list rather than a flag, so that a second answer to the same request would fail the
    // comparison as well as a wrong value.
    std::vector<bool> rewarded;
    Game::Ad->ShowRewardedAd("get_gun", [&](bool watched) { rewarded.push_back(watched); });
    EXPECT_EQ(rewarded, std::vector<bool>{false});  // no shell to show it: ends unwatched at once
    engine::Object::Destroy(ad->gameObject());
    StepFrame();
    EXPECT_EQ(Game::Ad, nullptr);
}

TEST_F(AppLovinManagerTest, FailedLoadsRetryWithDoublingDelaysAndEndStatesAreReported) {
    AppLovinManager* manager = engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>();
    // The delay is two to the power of the attempt number, held at 64 seconds: the first failure
    // gives 2, the sixth 64, and the seventh stays at 64 instead of reaching 128.
    for (float expected : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) {
        manager->OnInterstitialFailedEvent("inter");
        EXPECT_FLOAT_EQ(AppLovinManager::RetryDelay(manager->interRetryAttempt), expected);
    }
    EXPECT_TRUE(manager->IsInvoking("LoadInterstitial"));
    // A successful load clears the counter, so the failure after it counts as attempt 1 and not as
    // attempt 8.
    manager->OnInterstitialLoadedEvent("inter");
    manager->OnInterstitialFailedEvent("inter");
    EXPECT_EQ(manager->interRetryAttempt, 1);

    struct AdResults : engine::testing::AnalyticsRecorder {
        std::vector<ApplovinRewardEndState> watched, rewarded;
        void VideoAdsWatch(const std::string&, ApplovinRewardEndState r, bool, const std::string&) override {
            watched.push_back(r);
        }
        void RewardAdsWatch(const std::string&, ApplovinRewardEndState r, bool, const std::string&) override {
            rewarded.push_back(r);
        }
    } recorder;
    // The slot now refers to a local object, so it has to be cleared before the test returns and
    // the recorder is destroyed.
    Game::Analytics = &recorder;
    struct Case {
        bool displayed, clicked;
        ApplovinRewardEndState state;
    };
    // A click outranks a display, since the first case sets both and expects Clicked. The case
    // with neither comes last, so a display flag left over from the earlier rounds would turn its
    // Canceled into Watched.
    for (const Case& c : {Case{true, true, ApplovinRewardEndState::Clicked}, Case{true, false, ApplovinRewardEndState::Watched},
                          Case{false, false, ApplovinRewardEndState::Canceled}}) {
        if (c.displayed) manager->OnInterstitialDisplayedEvent("inter");
        if (c.clicked) manager->OnInterstitialClickEvent("inter");
        manager->OnInterstitialDismissedEvent("inter");
        EXPECT_EQ(recorder.watched.back(), c.state);
        EXPECT_EQ(manager->EndState(), ApplovinRewardEndState::Canceled);  // flags cleared for the next one
    }
    // The reward event has to come before the hidden event, because the hidden event is what sends
    // the report and the reward decides that it says Watched.
    manager->OnRewardedAdReceivedRewardEvent("reward");
    manager->OnRewardedAdHiddenEvent("reward");  // no stored callback: the report alone
    EXPECT_EQ(recorder.rewarded, std::vector<ApplovinRewardEndState>{ApplovinRewardEndState::Watched});
    Game::Analytics = nullptr;
}

TEST_F(AppLovinManagerTest, DebugAdReportsWatchedOnTheNextFrame) {
    auto* dummy = engine::GameObject::Create("Dummy")->AddComponent<Tolvern::DebugDummyAD>();
    EXPECT_EQ(Game::Ad, nullptr);  // it registers nowhere
    EXPECT_FALSE(dummy->IsRewardReady());
    dummy->IsRewardReady(true);
    dummy->IsInterstitialReady(true);
    EXPECT_TRUE(dummy->IsRewardReady());
    EXPECT_TRUE(dummy->IsInterstitialReady());
    std::vector<bool> results;
    dummy->ShowRewardedAd("x", [&](bool watched) { results.push_back(watched); });
    // Changed between two requests of the same frame: the results are true then false, so each
    // request keeps the value that held when it was made.
    dummy->_watched = false;
    dummy->ShowRewardedAd("x", [&](bool watched) { results.push_back(watched); });
    // An exception thrown by a callback must end up in the log and not escape from the frame step.
    dummy->ShowInterstitial("x", [] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(results.empty());
    StepFrame();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(logs().Contains("boom"));
}

}  // namespace
