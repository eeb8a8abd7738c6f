/*
 * Brings up the publisher SDK in a chain, each step started by the success of the one before: SDK
 * start-up, login, then the addressable assets together with the cloud data request. A failed step
 * ends the chain, and IsInitAA stays false. Once running, the per-frame update drives two timers,
 * one for the rewarded cool-down and one for the opening interstitial window, which the show
 * methods consult before calling the SDK.
 */
#include "platform/QNSDKManager.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Addressables.h"
#include "engine/time/Time.h"
#include "platform/sdk/RavloSdk.h"
#include "saves/RemoteDataController.h"

namespace Tolvern {

namespace {
constexpr float kInterstitialWindowSeconds = 4;
}

void QNSDKManager::Awake() {
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void QNSDKManager::Start() {
    GameStart = true;
    // The login answer may come after the shell is destroyed; the handle then reads null and the
    // answer is dropped, where a captured raw pointer would dangle.
    engine::Handle<QNSDKManager> self = this;
    Ravlo::RavloSdk::Instance()->InitSdk(
        [self] {
            Ravlo::RavloSdk::Instance()->Login(
                [self] {
                    if (self) self->OnLoginSuccess();
                },
                [] { engine::Debug::Log("登录失败"); });
        },
        [] {});
}

void QNSDKManager::OnLoginSuccess() {
    engine::Debug::Log("登录成功");
    InitAA();
    if (Saves::RemoteDataController* remote = Saves::RemoteDataController::Instance()) remote->GetCloudData();
}

void QNSDKManager::InitAA() {
    engine::Addressables::InitializeAsync()->OnCompleted([](engine::AddressableOperation&) {
        engine::Debug::Log("Addressables初始化完成");
        // The flag is static and the callback captures nothing, so completion does not depend on
        // the shell still existing.
        IsInitAA = true;
    });
}

void QNSDKManager::Update() {
    ShowShowReward();
    if (GameStart && !AutoInterstitalAdShow) {
        if (AutoInterstitalAdShowTime <= kInterstitialWindowSeconds)
            AutoInterstitalAdShowTime += engine::Time::deltaTime();
        else
            AutoInterstitalAdShow = true;
    }
}

void QNSDKManager::ShowInterstitial(const std::string& position) {
    if (NoAd || !AutoInterstitalAdShow) return;
    if (!Ravlo::RavloSdk::Instance()->GetIntersFlag()) return;
    engine::Debug::Log("展示插屏");
    Ravlo::RavloSdk::Instance()->ShowInters(position, nullptr);
}

void QNSDKManager::ShowShowReward() {
    if (RewardAdcurrent < 2) {
        RewardAdcurrent += engine::Time::deltaTime();
    } else {
        RewardAdcurrent = 2;
        showRewardAdCd = false;
    }
}

void QNSDKManager::ShowReward(const std::string&, std::function<void()> onReward,
                              std::function<void()> onCancelAction, std::function<void()>) {
    if (showRewardAdCd) return;
    RewardAdcurrent = 0;
    RewardAction = std::move(onReward);
    onCancel = std::move(onCancelAction);
    engine::Debug::Log("激励视频");
    auto cancel = [] {
        // Called through a copy, because the action may itself request another video and so
        // replace onCancel while it is running.
        if (auto fn = onCancel) fn();
    };
    if (!Ravlo::RavloSdk::Instance()->GetVideoFlag()) {
        cancel();
        return;
    }
    Ravlo::RavloSdk::Instance()->ShowVideo(
        "广告场景名",
        [] {
            if (auto fn = RewardAction) fn();
        },
        cancel);
}

void QNSDKManager::ShowBanner(const std::string&) {
    if (NoAd) return;
    engine::Debug::Log("显示banner");
    Ravlo::RavloSdk::Instance()->ShowBanner(Ravlo::BannerType::Bottom);
}

void QNSDKManager::HideBanner() {
    engine::Debug::Log("隐藏banner");
    Ravlo::RavloSdk::Instance()->HideBanner();
}

}  // namespace Tolvern
