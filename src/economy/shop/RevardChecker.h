#pragma once
// The guard of an advertisement shop card: the card waits, with its loading mark, until an
// advertisement is ready, and is blocked while the advertisement counter has no free slot.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"

namespace Tolvern {

class RewardShowCounter;
class RewardCounterTimerView;
class ShopCardView;

class RevardChecker : public engine::Behaviour {
public:
    RewardShowCounter* _rewardShowCounter = nullptr;
    ShopCardView* _shopCardView = nullptr;
    RewardCounterTimerView* _rewardCounterTimerView = nullptr;  // optional
    bool _isADSLoading = false;

    // Starts the readiness check again (the +5 gems card does after its advertisement).
    void PrepareADSStartCoroutine();
    void OnRewardCounterActive();
    void OnRewardCounterBlock();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::IEnumerator PrepareADS();
    engine::Coroutine _routine;
    engine::EventToken _active = 0, _block = 0;
    bool _subscribed = false;
};

}  // namespace Tolvern
