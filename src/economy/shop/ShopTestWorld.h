/*
 * The test SDK answers InitSdk and Login at once but holds back the result of a video: ShowVideo
 * stores both callbacks in VideoSdkState, and the test calls one when it wants the outcome.
 * ShopWorld registers that SDK for the test channel, builds the services and wallets, and then
 * puts the clock online at a fixed time. The SDK registry, the channel and the clock are static,
 * so TearDown sets them back for the tests that follow.
 */
#pragma once
// For the shop's tests: the wallets, the server clock's state, and a channel SDK whose
// rewarded videos the test watches or cancels.
#include <functional>
#include <memory>
#include <string>

#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/DateTime.h"
#include "platform/AppLovinManager.h"
#include "platform/QNSDKManager.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/BaseSdk.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/GameTime.h"
#include "saves/Save.h"
#include "support/EngineTest.h"

namespace Tolvern::testing {

// Owned by the fixture and only referenced by VideoSdk, so a test can still read it through the
// fixture. Both callbacks are empty until a video is shown, and a second ShowVideo replaces those
// of the first.
struct VideoSdkState {
    bool hasVideo = true;
    int shown = 0;
    std::function<void()> success, fail;
};

class VideoSdk : public Ravlo::BaseSdk {
public:
    explicit VideoSdk(VideoSdkState& s) : s_(s) {}
    void OnCreate() override {}
    void InitSdk(std::function<void()> success, std::function<void()>) override { success(); }
    void Login(std::function<void()> success, std::function<void()>) override { success(); }
    bool HasInters() override { return false; }
    bool HasVideo() override { return s_.hasVideo; }
    void ShowVideo(const std::string&, std::function<void()> success, std::function<void()> fail) override {
        ++s_.shown;
        s_.success = std::move(success);
        s_.fail = std::move(fail);
    }

private:
    VideoSdkState& s_;
};

class ShopWorld : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ravlo::RavloSdk::SetInstanceNull();
        Ravlo::RavloSdk::ClearRegisteredSdks();
        Ravlo::AppConfigAsset::SetChannelForTests(Ravlo::AppChannel::Test);
        // The factory captures the fixture and hands out a reference to its sdk member, so neither
        // may outlive the test.
        Ravlo::RavloSdk::RegisterSdk(Ravlo::AppChannel::Test, [this] { return std::make_unique<VideoSdk>(sdk); });
        auto* services = engine::GameObject::Create("Services");
        services->AddComponent<QNSDKManager>();
        ads = services->AddComponent<AppLovinManager>();
        coins = services->AddComponent<Wallet>();
        coins->Init();
        gems = services->AddComponent<WalletGems>();
        gems->Init();
        StepFrame();
        Online(engine::DateTime(2026, 3, 10, 12, 0, 0));
    }
    void TearDown() override {
        Saves::GameTime::IsConnectedToInternet = false;
        Ravlo::RavloSdk::SetInstanceNull();
        Ravlo::RavloSdk::ClearRegisteredSdks();
        Ravlo::AppConfigAsset::SetChannelForTests(Ravlo::AppChannel::Kov);
        EngineTest::TearDown();
    }
    static void Online(engine::DateTime now) {
        Saves::GameTime::IsConnectedToInternet = true;
        Saves::GameTime::ActualTime = now;
    }
    // One second of the server clock, as the clock itself steps it.
    static void Tick() {
        // The time moves before the event is raised, so listeners already read the new second.
        Saves::GameTime::ActualTime = Saves::GameTime::ActualTime.AddSeconds(1);
        Saves::GameTime::OnTimerTick.Raise();
    }
    // Sets the live wallet and the saved value together, so the two agree whichever one is read.
    // The wallets must exist, so call it after SetUp.
    static void SetBalances(int coinsValue, int gemsValue) {
        Wallet::Instance->SetMoneyAmount(coinsValue);
        Saves::Save::Shop::Money.Save(coinsValue);
        WalletGems::Instance->SetMoneyAmount(gemsValue);
        Saves::Save::Shop::Gems.Save(gemsValue);
    }
    VideoSdkState sdk;
    AppLovinManager* ads = nullptr;
    Wallet* coins = nullptr;
    WalletGems* gems = nullptr;
};

}  // namespace Tolvern::testing
