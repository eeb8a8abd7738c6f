/*
 * Writes the reward numbers into their texts and runs the timed return of the reward field and
 * next button. SwitchToDefaultRewardField arms a run, Update feeds it frame time, and Step poses
 * both elements until the progress reaches 1, then enables the button and fires _onAnimationDone.
 */
#include "ui/hud/WinStats.h"

#include <algorithm>
#include <string>

#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace Tolvern {

void WinStatsSetter::UpdateUI(int winBonus, int kills, int killBonus, int total) {
    if (_winRewarsText) _winRewarsText->SetText(" <sprite index= 0>" + std::to_string(winBonus));
    if (_killsCountText) _killsCountText->SetText("<sprite index= 0>" + std::to_string(kills));
    if (_killsRewarsText) _killsRewarsText->SetText(" <sprite index= 0>" + std::to_string(killBonus));
    if (_totalRewarsText) _totalRewarsText->SetText(" <sprite index= 0>" + std::to_string(total));
}

namespace UI {

void WinStatsAnimator::SwitchToLootBoxRewardPosition() {
    if (_rewardFieldTransform) _rewardFieldTransform->anchoredPosition = _lootBoxRewardPosition;
}

void WinStatsAnimator::SwitchToDefaultRewardField() {
    // Without this reset a second run would start at 1 and finish in its first step.
    _switchTime = 0;
    _animateFrom = _lootBoxRewardPosition;
    _animateInto = _defaultRewardPosition;
    _isAnimating = true;
}

void WinStatsAnimator::Update() {
    if (_isAnimating) Step(engine::Time::deltaTime());
}

void WinStatsAnimator::Step(float delta) {
    // Progress is capped so that the last pose is exact: at speed 5 a run takes 0.2 s, or four
    // steps of 0.05 s.
    _switchTime = std::min(_switchTime + delta * _animationSpeed, 1.0f);
    if (_rewardFieldTransform) _rewardFieldTransform->anchoredPosition = _animateFrom + (_animateInto - _animateFrom) * _switchTime;
    const float s = TavrinTween::TTween::OutBack(_switchTime, 2);
    if (_nextButtonTransform) _nextButtonTransform->SetLocalScale({s, s, s});
    if (_switchTime < 1) return;
    if (_nextButton) _nextButton->interactable = true;
    // Cleared before the event, so a listener that starts a new run does not have it cancelled
    // here.
    _isAnimating = false;
    _onAnimationDone.Invoke();
}

}  // namespace UI
}  // namespace Tolvern
