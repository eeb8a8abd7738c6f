#pragma once
#include <functional>
#include <string>

namespace Tolvern {

// Advertisement interface; held in Game::Ad.
class ITolvernAD {
public:
    virtual ~ITolvernAD() = default;
    virtual bool IsRewardReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    // The callback gets true when the video was watched.
    virtual void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardComplete) = 0;
    // The callback may be empty.
    virtual void ShowInterstitial(const std::string& placement,
                                  std::function<void()> onInterstitialComplete) = 0;
};

}  // namespace Tolvern
