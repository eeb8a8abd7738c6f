#include "platform/QNSDKManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "core/Game.h"
#include "platform/AppLovinAD.h"
#include "platform/AppLovinManager.h"
#include "platform/sdk/AppConfig.h"
#include "platform/sdk/RavloSdk.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using Ravlo::AppChannel;
using Ravlo::AppConfigAsset;
using Ravlo::RavloSdk;

// What the shell asked of the channel.
struct SdkCalls {
    bool initOk = true, loginOk = true, hasInters = true, hasVideo = true;
    std::function<void()> videoSuccess, videoFail;
    std::vector<std::string> calls;
};

class RecordingSdk : public Ravlo::BaseSdk {
public:
    explicit RecordingSdk(SdkCalls& c) : c_(c) {}
    void OnCreate() override {}
    void InitSdk(std::function<void()> success, std::function<void()> fail) override {
        c_.calls.push_back("init");
        c_.initOk ? success() : fail();
    }
    void Login(std::function<void()> success, std::function<void()> fail) override {
        c_.calls.push_back("login");
        c_.loginOk ? success() : fail();
    }
    bool HasInters() override { return c_.hasInters; }
    bool HasVideo() override { return c_.hasVideo; }
    void ShowVideo(const std::string& scene, std::function<void()> success, std::function<void()> fail) override {
        c_.calls.push_back("video " + scene);
        c_.videoSuccess = std::move(success);
        c_.videoFail = std::move(fail);
    }
    void ShowInters(const std::string& scene, std::function<void()>) override {
        c_.calls.push_back("inters " + scene);
    }
    void ShowBanner(Ravlo::BannerType type) override {
        c_.calls.push_back(type == Ravlo::BannerType::Bottom ? "banner bottom" : "banner top");
    }
    void HideBanner() override { c_.calls.push_back("hide banner"); }

private:
    SdkCalls& c_;
};

class QNSDKManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RavloSdk::SetInstanceNull();
        RavloSdk::ClearRegisteredSdks();
        QNSDKManager::IsInitAA = false;
        AppConfigAsset::SetChannelForTests(AppChannel::Test);
        RavloSdk::RegisterSdk(AppChannel::Test, [this] { return std::make_unique<RecordingSdk>(sdk); });
    }
    void TearDown() override {
        RavloSdk::SetInstanceNull();
        RavloSdk::ClearRegisteredSdks();
        AppConfigAsset::SetChannelForTests(AppChannel::Kov);
        QNSDKManager::IsInitAA = false;
        EngineTest::TearDown();
    }
    QNSDKManager* Shell() {
        auto* shell = engine::GameObject::Create("Shell")->AddComponent<QNSDKManager>();
        StepFrame();  // started
        return shell;
    }
    SdkCalls sdk;
};

// Callers reach the shell through its instance; once the shell is gone the instance reads null.
TEST_F(QNSDKManagerTest, InstanceFollowsTheShellsLife) {
    auto* shell = engine::GameObject::Create("Shell")->AddComponent<QNSDKManager>();
    EXPECT_TRUE(QNSDKManager::instance == shell);
    engine::Object::Destroy(shell->gameObject());
    StepFrame();
    EXPECT_TRUE(QNSDKManager::instance == nullptr);
}

// The asset flag rises only after a successful start-up and login.
TEST_F(QNSDKManagerTest, StartUpReadiesTheAssetsOnlyAfterInitAndLoginSucceed) {
    const struct {
        bool initOk, loginOk;
        std::vector<std::string> calls;
        bool ready;
        const char* log;
    } cases[] = {
        {true, true, {"init", "login"}, true, "登录成功"},
        {true, false, {"init", "login"}, false, "登录失败"},
        {false, true, {"init"}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls.size());
        RavloSdk::SetInstanceNull();
        QNSDKManager::IsInitAA = false;
        sdk = SdkCalls{};
        sdk.initOk = c.initOk;
        sdk.loginOk = c.loginOk;
        logs().Clear();
        QNSDKManager* shell = Shell();
        EXPECT_EQ(sdk.calls, c.calls);
        EXPECT_FALSE(QNSDKManager::IsInitAA);  // the asset system starts asynchronously
        StepFrame();
        EXPECT_EQ(QNSDKManager::IsInitAA, c.ready);
        if (c.log) { EXPECT_TRUE(logs().Contains(c.log)); }
        engine::Object::DestroyImmediate(shell->gameObject());
    }
}

TEST_F(QNSDKManagerTest, InterstitialsWaitForTheStartWindowAndPassTheLabelOn) {
    QNSDKManager* shell = Shell();
    sdk.calls.clear();
    StepFrames(180);  // 3 s
    shell->ShowInterstitial("shop");
    EXPECT_TRUE(sdk.calls.empty());
    StepFrames(120);  // 5 s
    shell->ShowInterstitial("shop");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"inters shop"}));

    sdk.calls.clear();
    sdk.hasInters = false;
    shell->ShowInterstitial("setting");
    EXPECT_TRUE(sdk.calls.empty());
}

// With advertisements off nothing is shown, yet a banner can still be hidden.
TEST_F(QNSDKManagerTest, NoAdBlocksInterstitialsAndBannerButNotHiding) {
    QNSDKManager* shell = Shell();
    StepFrames(300);
    sdk.calls.clear();
    shell->ShowBanner("menu");
    shell->HideBanner();
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"banner bottom", "hide banner"}));

    sdk.calls.clear();
    shell->NoAd = true;
    shell->ShowInterstitial("shop");
    shell->ShowBanner("menu");
    shell->HideBanner();
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"hide banner"}));
}

// Rewarded videos: the cancel runs at once without a video; the SDK's answer goes to the actions
// of the latest request; the SDK always hears the fixed scene name.
TEST_F(QNSDKManagerTest, RewardedVideoRunsTheLatestRequestsActions) {
    QNSDKManager* shell = Shell();
    std::vector<std::string> got;
    sdk.hasVideo = false;
    shell->ShowReward("open lootbox", [&] { got.push_back("reward 1"); }, [&] { got.push_back("cancel 1"); });
    EXPECT_EQ(got, std::vector<std::string>{"cancel 1"});
    EXPECT_TRUE(logs().Contains("激励视频"));

    sdk.hasVideo = true;
    shell->ShowReward("get_gun", [&] { got.push_back("reward 2"); }, [&] { got.push_back("cancel 2"); });
    shell->ShowReward("try_weapon", [&] { got.push_back("reward 3"); }, [&] { got.push_back("cancel 3"); });
    EXPECT_EQ(sdk.calls.back(), "video 广告场景名");
    sdk.videoSuccess();  // the first shown video reports: the latest actions run
    EXPECT_EQ(got.back(), "reward 3");
    sdk.videoFail();
    EXPECT_EQ(got.back(), "cancel 3");
    EXPECT_EQ(got.size(), 3u);

    // While the cool-down flag is set nothing runs; the timer clears it after 2 s.
    shell->showRewardAdCd = true;
    shell->ShowReward("x", [&] { got.push_back("reward 4"); }, [&] { got.push_back("cancel 4"); });
    EXPECT_EQ(got.size(), 3u);
    StepFrames(130);
    EXPECT_FALSE(shell->showRewardAdCd);
}

// A rewarded video asked through the advertisement facade goes to the shell and always ends:
// watched, cancelled, or none to show.
TEST_F(QNSDKManagerTest, RewardedVideoThroughTheAdvertisementFacadeAlwaysAnswers) {
    Shell();
    auto* manager = engine::GameObject::Create("Ads")->AddComponent<AppLovinManager>();
    manager->gameObject()->AddComponent<AppLovinAD>();
    manager->Initialize(nullptr);
    std::vector<bool> got;
    auto ask = [&] { Game::Ad->ShowRewardedAd("get_gun", [&](bool watched) { got.push_back(watched); }); };
    ask();
    EXPECT_EQ(sdk.calls.back(), "video 广告场景名");
    EXPECT_TRUE(got.empty());
    sdk.videoSuccess();
    sdk.videoSuccess();  // a repeated report answers no second time
    ask();
    sdk.videoFail();
    sdk.hasVideo = false;
    ask();
    EXPECT_EQ(got, (std::vector<bool>{true, false, false}));
}

}  // namespace
