/*
 * Moves the panel along x with a sine ease-out. Show and Hide choose the two ends and the event
 * that closes the slide; Update advances the shared progress from 0 to 1, places the panel, then
 * switches the component off and raises that event.
 */
#include "economy/inventory/ShopMover.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

using TavrinTween::TTween;

void ShopMover::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    SetEnabled(false);
}

void ShopMover::Show() {
    _onAnimationDone = &onShopShow;
    _startPos = 0;
    _targetXpos = -_width;
    _time = 0;
    onShopShow.Raise();
    gameObject()->SetActive(true);
}

void ShopMover::Hide() {
    _onAnimationDone = &onShopHide;
    _startPos = -_width;
    _targetXpos = 0;
    _time = 0;
    onShopHide.Raise();
    gameObject()->SetActive(false);
}

void ShopMover::Update() {
    // Progress is a fraction of the duration: a 0.015 s frame of a 0.3 s slide adds 0.05. A
    // duration of zero or less finishes at once instead of being divided by.
    _time = _moveDuration > 0 ? std::min(_time + engine::Time::deltaTime() / _moveDuration, 1.0f) : 1.0f;
    const float k = engine::Mathf::Clamp01(TTween::OutSine(_time));
    if (_rectTransform) _rectTransform->anchoredPosition = {_startPos + (_targetXpos - _startPos) * k, 0};
    if (_time >= 1) {
        SetEnabled(false);
        if (_onAnimationDone) _onAnimationDone->Raise();
    }
}

}  // namespace Tolvern
