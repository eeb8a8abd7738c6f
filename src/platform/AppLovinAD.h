#pragma once
// The game's advertisement interface: stores itself in Game::Ad when created (the last one made
// wins) and hands each request to the advertisement manager.
#include "engine/scene/Behaviour.h"
#include "platform/ITolvernAD.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvern {

class AppLovinAD : public engine::Behaviour, public ITolvernAD {
public:
    void Awake() override;
    void OnDestroy() override;

    bool IsRewardReady() override;
    bool IsInterstitialReady() override;
    // Without a manager the callback runs at once with false.
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardComplete) override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete) override;
};

// A stand-in for tests and developer scenes: answers what its switches say and reports each show
// on the next frame (watched unless `_watched` is off). Nothing registers it.
class DebugDummyAD : public engine::Behaviour, public ITolvernAD {
public:
    float _timeShowAd = 5;  // kept for the test panel; the shows do not wait for it
    bool _watched = true;
    engine::GameObject* _adTestPanel = nullptr;  // a test panel (scene object), not shown
    engine::Text* _adTestText = nullptr;

    bool IsRewardReady() override { return _isRewardReady; }
    bool IsInterstitialReady() override { return _isInterstitialReady; }
    // The settable side of the two readiness properties (false until set).
    void IsRewardReady(bool value) { _isRewardReady = value; }
    void IsInterstitialReady(bool value) { _isInterstitialReady = value; }
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardComplete) override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onInterstitialComplete) override;

private:
    bool _isRewardReady = false;
    bool _isInterstitialReady = false;
};

}  // namespace Tolvern
