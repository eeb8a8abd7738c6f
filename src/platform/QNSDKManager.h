#pragma once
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
    // Interstitials stay closed for the first seconds of a run, then open for good.
    float AutoInterstitalAdShowTime = 0;
    bool AutoInterstitalAdShow = false;

    // An interstitial for the placement, when advertisements are on, the start window has
    // passed and the SDK has one; otherwise the request is dropped without a word.
    void ShowInterstitial(const std::string& position);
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
