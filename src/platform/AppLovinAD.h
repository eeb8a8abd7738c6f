#pragma once
// The game's advertisement interface: stores itself in Game::Ad when created (the last one made
// wins) and hands each request to the advertisement manager.
#include "engine/scene/Behaviour.h"
#include "platform/ITolvernAD.h"

namespace Tolvern {

class AppLovinAD : public engine::Behaviour, public ITolvernAD {
public:
    void Awake() override;
    void OnDestroy() override;

    bool IsRewardReady() override;
    bool IsInterstitialReady() override;
    // Without a manager nothing happens and no callback runs.
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardComplete) override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete) override;
};

// A stand-in for tests and developer scenes: answers what its switches say and reports each show
// on the next frame (watched unless `_watched` is off). Nothing registers it.
class DebugDummyAD : public engine::Behaviour, public ITolvernAD {
public:
    bool RewardReady = false;
    bool InterstitialReady = false;
    float _timeShowAd = 5;  // kept for a test panel; the shows do not wait for it
    bool _watched = true;

    bool IsRewardReady() override { return RewardReady; }
    bool IsInterstitialReady() override { return InterstitialReady; }
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardComplete) override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete) override;
};

}  // namespace Tolvern
