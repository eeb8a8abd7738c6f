#pragma once
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/ApplovinRewardEndState.h"

namespace engine {
class GameObject;
}
class GDPRDebug;

namespace Tolvern {

// The advertisement manager, shaped after its network's events (load, display, click, hide,
// reward, revenue, retries). No advertising network is linked: readiness answers are fixed, an
// interstitial request reports its completion at once and goes to the channel shell, and a
// rewarded request goes to the shell's rewarded video and always ends: true when it was watched,
// false when it was cancelled or could not be shown.
class AppLovinManager : public engine::Behaviour {
public:
    // The manager, set when it is created; null before.
    static AppLovinManager* Ad;

    // True from construction; offered to the reward buttons.
    bool IsADEnable = true;

    // --- scene settings (no network is linked: kept, not read)
    std::string _sdkKey;
    std::string _InterstitialUnitId;
    std::string _RewardedUnitId;
    std::string _iOSInterID;
    std::string _iOSRewardID;
    std::string _androidInterID;
    std::string _androidRewardID;
    float _showFrequency = 0;
    bool _debug = false;
    engine::GameObject* _gdprField = nullptr;
    GDPRDebug* _gdprDebug = nullptr;

    // Stores the callback (nothing invokes it yet), marks the manager initialised and keeps
    // it across scene loads.
    void Initialize(std::function<void()> onInitialized);
    void SetUserConsent(bool hasUserConsent) {}
    bool IsInitialized() const { return _isInitialized; }

    static bool IsRewardReady() { return true; }
    static bool IsInterstitialReady() { return false; }

    // Before Initialize: nothing, and the callback is not called. After: the callback (when
    // given) runs at once, then the shell is asked for the placement's interstitial.
    void ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete);
    // The shell's rewarded video for the placement: the callback (when given) runs once, with
    // true when the video was watched and false when it was cancelled. Before Initialize, or
    // without a shell, it runs at once with false.
    void ShowRewardedAd(std::function<void(bool)> onRewardComplete, const std::string& placement);
    // Any reachability counts.
    static bool CheckConnection();

    // The network's events, as an advertising-network adapter would call them.
    void OnSdkReady();
    void LoadADs();
    void LoadInterstitial() {}
    void LoadRewardedAd() {}
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    // A failed load is tried again after 2, 4, 8, 16, 32 and then 64 s; a load resets the count.
    void OnInterstitialFailedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
    void OnInterstitialClickEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId);
    // Reported with their end state; the interstitial's stored callback runs after the report,
    // the rewarded one with the watched flag (then it is dropped). Both clear the click and
    // watch flags for the next advertisement.
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId);

    // Clicked, else watched, else cancelled.
    ApplovinRewardEndState EndState() const;
    static float RetryDelay(int attempt);
    int interRetryAttempt = 0;
    int rewardRetryAttempt = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float _time = 0;
    bool _isInitialized = false;
    std::function<void()> _onInitialized;
    std::string _placement;  // set by no operation: the reports carry it empty
    bool _isClicked = false;
    bool _wathed = false;
    std::function<void(bool)> _onRewardComplete;
    std::function<void()> _onInterstitialComplete;
};

}  // namespace Tolvern
