#pragma once
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

// The channel shell: the publisher SDK's start-up, login and advertisement placements.
class QNSDKManager : public engine::Behaviour {
public:
    // The shell's single instance, set when it is created; reads null once it is destroyed.
    static inline engine::Handle<QNSDKManager> instance;
    // Set once the addressable assets are ready (after the SDK start-up and login).
    static inline bool IsInitAA = false;

    // --- scene values
    bool NoAd = false;  // no interstitials and no banner

    bool GameStart = false;
    // Rewarded requests: a cool-down (nothing raises the flag; the timer clears it after 2 s)
    // and the one pending reward and cancel actions, replaced by each request.
    bool showRewardAdCd = false;
    float RewardAdcurrent = 0;
    static inline std::function<void()> RewardAction;
    static inline std::function<void()> onCancel;
    // Interstitials stay closed for the first seconds of a run, then open for good.
    float AutoInterstitalAdShowTime = 0;
    bool AutoInterstitalAdShow = false;

    // An interstitial for the placement, when advertisements are on, the start window has
    // passed and the SDK has one; otherwise the request is dropped without a word.
    void ShowInterstitial(const std::string& position);
    // A rewarded video: logs "激励视频" and keeps the actions; with no video ready, `onCancelAction`
    // runs at once; else the SDK's success runs the pending reward action and its failure the
    // cancel action. The SDK is always told the scene "广告场景名"; `position` and
    // `musicResume` are not used. Nothing at all while the cool-down flag is set.
    void ShowReward(const std::string& position, std::function<void()> onReward, std::function<void()> onCancelAction,
                    std::function<void()> musicResume = nullptr);
    // The rewarded cool-down step of the per-frame update alone.
    void ShowShowReward();
    // `pos` is accepted for the callers' sake; the banner always sits at the bottom.
    void ShowBanner(const std::string& pos);
    // Not gated by NoAd: a banner shown earlier must always be removable.
    void HideBanner();
    void InitAA();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnLoginSuccess();
};

}  // namespace Tolvern
