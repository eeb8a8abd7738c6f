/*
 * Carries advertisement requests to the QNSDKManager shell once Initialize has run, and turns
 * advertising-network events into reports and callbacks. The show methods answer through the
 * caller's callback, while the event handlers gather click and watch flags until the closing event
 * reads them through EndState, clears them and reports to Game::Analytics. Failed loads schedule
 * another attempt after a growing delay.
 */
#include "platform/AppLovinManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/Game.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "platform/ITolvernAnalytics.h"
#include "platform/QNSDKManager.h"

namespace Tolvern {

AppLovinManager* AppLovinManager::Ad = nullptr;

void AppLovinManager::Awake() {
    Ad = this;
}

void AppLovinManager::OnDestroy() {
    // The static slot must never point at a freed manager.
    if (Ad == this) Ad = nullptr;
}

void AppLovinManager::Update() {
    _time += engine::Time::deltaTime();
}

void AppLovinManager::Initialize(std::function<void()> onInitialized) {
    _onInitialized = std::move(onInitialized);
    _isInitialized = true;
    _time = 0;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AppLovinManager::ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete) {
    if (!_isInitialized) return;
    _onInterstitialComplete = std::move(onInterstitialComplete);
    if (_onInterstitialComplete) _onInterstitialComplete();
    if (QNSDKManager* shell = QNSDKManager::instance.Get()) shell->ShowInterstitial(placement);
}

void AppLovinManager::ShowRewardedAd(std::function<void(bool)> onRewardComplete, const std::string& placement) {
    // Not being initialised and having no shell become the same null pointer, so both end in the
    // single false answer below.
    QNSDKManager* shell = _isInitialized ? QNSDKManager::instance.Get() : nullptr;
    if (!shell) {
        if (onRewardComplete) onRewardComplete(false);
        return;
    }
    // One answer per request, whichever of the shell's two actions comes.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onRewardComplete));
    // Both actions copy this lambda but share one stored callback through the pointer, so the
    // first answer uses it up for both.
    auto finish = [done](bool watched) {
        // The callback is taken out before it is called: a cancel arriving after a watch, or even
        // during the callback, finds it empty and does nothing. A request made without a callback
        // ends the same way.
        if (auto callback = std::exchange(*done, nullptr)) callback(watched);
    };
    shell->ShowReward(placement, [finish] { finish(true); }, [finish] { finish(false); });
}

bool AppLovinManager::CheckConnection() {
    return engine::Reachability::Get() != engine::NetworkReachability::NotReachable;
}

void AppLovinManager::OnSdkReady() {
    if (_onInitialized) _onInitialized();
}
void AppLovinManager::LoadADs() {
    if (_onInitialized) _onInitialized();
}

// The exponent is capped at 6: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 9 is treated
// as 6 and gives 64 s.
float AppLovinManager::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(attempt, 6))); }

void AppLovinManager::OnInterstitialLoadedEvent(const std::string&) { interRetryAttempt = 0; }
void AppLovinManager::OnRewardedAdLoadedEvent(const std::string&) { rewardRetryAttempt = 0; }

void AppLovinManager::OnInterstitialFailedEvent(const std::string&) {
    // Counted before the delay is worked out, so the first retry waits 2 s rather than 1 s.
    ++interRetryAttempt;
    Invoke("LoadInterstitial", [this] { LoadInterstitial(); }, RetryDelay(interRetryAttempt));
}

void AppLovinManager::OnRewardedAdLoadFailedEvent(const std::string&) {
    ++rewardRetryAttempt;
    Invoke("LoadRewardedAd", [this] { LoadRewardedAd(); }, RetryDelay(rewardRetryAttempt));
}

void AppLovinManager::OnInterstitialDisplayedEvent(const std::string&) { _wathed = true; }
void AppLovinManager::OnRewardedAdReceivedRewardEvent(const std::string&) { _wathed = true; }
void AppLovinManager::OnInterstitialClickEvent(const std::string&) { _isClicked = true; }
void AppLovinManager::OnRewardedAdClickedEvent(const std::string&) { _isClicked = true; }

void AppLovinManager::InterstitialFailedToDisplayEvent(const std::string&) {
    if (Game::Analytics) Game::Analytics->VideoAdsStarted("interstitial", false, CheckConnection(), _placement);
}

void AppLovinManager::OnRewardedAdFailedToDisplayEvent(const std::string&) {
    if (Game::Analytics) Game::Analytics->VideoAdsStarted("rewarded", false, CheckConnection(), _placement);
}

ApplovinRewardEndState AppLovinManager::EndState() const {
    // A click outranks the watch flag, so an advertisement both watched and clicked is reported as
    // Clicked.
    if (_isClicked) return ApplovinRewardEndState::Clicked;
    return _wathed ? ApplovinRewardEndState::Watched : ApplovinRewardEndState::Canceled;
}

void AppLovinManager::OnInterstitialDismissedEvent(const std::string&) {
    const ApplovinRewardEndState result = EndState();
    _isClicked = _wathed = false;
    if (Game::Analytics) Game::Analytics->VideoAdsWatch("interstitial", result, CheckConnection(), _placement);
    if (_onInterstitialComplete) _onInterstitialComplete();
}

void AppLovinManager::OnRewardedAdHiddenEvent(const std::string&) {
    const ApplovinRewardEndState result = EndState();
    // Copied before the flags are cleared, and kept apart from the end state: a clicked video
    // reports Clicked, yet the callback must still get true if the reward was received.
    const bool watched = _wathed;
    _isClicked = _wathed = false;
    if (Game::Analytics) Game::Analytics->RewardAdsWatch("rewarded", result, CheckConnection(), _placement);
    _time = 0;
    if (auto callback = std::move(_onRewardComplete)) {
        // A moved-from std::function has an unspecified content, so it is emptied explicitly; a
        // repeated hide event then has no callback to run.
        _onRewardComplete = nullptr;
        callback(watched);
    }
}

}  // namespace Tolvern
