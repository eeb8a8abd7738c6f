#pragma once
#include <functional>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The advertisement manager. No advertising network is linked: readiness answers are fixed.
class AppLovinManager : public engine::Behaviour {
public:
    // The manager, set when it is created; null before.
    static AppLovinManager* Ad;

    // True from construction; offered to the reward buttons.
    bool IsADEnable = true;

    // Stores the callback (nothing invokes it yet), marks the manager initialised and keeps
    // it across scene loads.
    void Initialize(std::function<void()> onInitialized);
    void SetUserConsent(bool hasUserConsent) {}
    bool IsInitialized() const { return _isInitialized; }

    static bool IsRewardReady() { return true; }
    static bool IsInterstitialReady() { return false; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float _time = 0;
    bool _isInitialized = false;
    std::function<void()> _onInitialized;
};

}  // namespace Tolvern
