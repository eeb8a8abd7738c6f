/*
 * Keeps a card's availability in step with two conditions, taken in turn: an advertisement is
 * loaded, then the counter has a free slot. Enabling subscribes to the counter and starts a
 * coroutine that waits for the first condition. Counter events are ignored during that wait, and
 * the coroutine reads the counter itself at the end, so a change in between isn't lost.
 */
#include "economy/shop/RevardChecker.h"

#include "economy/shop/MainShop.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/scene/GameObject.h"
#include "platform/AppLovinManager.h"

namespace Tolvern {

void RevardChecker::OnEnable() {
    if (_rewardShowCounter && !_subscribed) {
        _active = _rewardShowCounter->OnActivateReward.Add([this] { OnRewardCounterActive(); });
        _block = _rewardShowCounter->OnBlockReward.Add([this] { OnRewardCounterBlock(); });
        _subscribed = true;
    }
    PrepareADSStartCoroutine();
}

// Leaves the card available and without its loading mark, so a wait cut short here can't leave it
// blocked.
void RevardChecker::OnDisable() {
    if (_routine) StopCoroutine(_routine);
    _routine = {};
    _isADSLoading = false;
    if (_shopCardView) {
        _shopCardView->LoadingImageActive(false);
        _shopCardView->SetIsAvaliable(true);
    }
    if (_subscribed && _rewardShowCounter) {
        _rewardShowCounter->OnActivateReward.Remove(_active);
        _rewardShowCounter->OnBlockReward.Remove(_block);
    }
    _subscribed = false;
}

void RevardChecker::PrepareADSStartCoroutine() {
    if (!isActiveAndEnabled()) return;
    // Stops the earlier wait first, so two coroutines never change the same card.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(PrepareADS());
}

engine::IEnumerator RevardChecker::PrepareADS() {
    _isADSLoading = true;
    if (_shopCardView) {
        _shopCardView->LoadingImageActive(true);
        _shopCardView->SetIsAvaliable(false);
    }
    while (!AppLovinManager::IsRewardReady()) co_yield engine::WaitForFixedUpdate{};
    _isADSLoading = false;
    if (_shopCardView) _shopCardView->LoadingImageActive(false);
    // A card is only offered while the counter has a free slot: when all are blocked by now, the
    // card stays blocked (with its countdown) until the next slot frees.
    if (_rewardShowCounter && !_rewardShowCounter->IsCanWatchReward())
        OnRewardCounterBlock();
    else
        OnRewardCounterActive();
}

void RevardChecker::OnRewardCounterActive() {
    if (_isADSLoading) return;
    if (_shopCardView) _shopCardView->SetIsAvaliable(true);
    if (_rewardCounterTimerView) _rewardCounterTimerView->gameObject()->SetActive(false);
}

void RevardChecker::OnRewardCounterBlock() {
    if (_isADSLoading) return;
    if (_shopCardView) _shopCardView->SetIsAvaliable(false);
    if (_rewardCounterTimerView) {
        _rewardCounterTimerView->gameObject()->SetActive(true);
        // Called after the timer object is switched on, so the countdown is refreshed as it
        // appears.
        _rewardCounterTimerView->OnTimer();
    }
}

}  // namespace Tolvern
