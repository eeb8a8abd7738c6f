/*
 * Show and Hide only reset a shared clock, raise one flag and clear the other, so the latest call
 * wins. Update then moves the clock from 0 to 1 and writes the scale. On reaching 1 it drops the
 * flag and idles until the next call.
 */
#include "ui/kit/ButtonAnimator.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace Tolvern {

void ButtonAnimator::Awake() {
    _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    _button = gameObject()->GetComponent<engine::Button>();
}

void ButtonAnimator::Show() {
    _scaleTime = 0;
    _isShow = true;
    _isHide = false;
}

void ButtonAnimator::Hide() {
    _scaleTime = 0;
    if (_button) _button->interactable = false;
    _isShow = false;
    _isHide = true;
}

void ButtonAnimator::Update() {
    if (!_isShow && !_isHide) return;
    // The clamp makes the clock land on exactly 1, which the equality tests below rely on. At 0.2
    // s, a 0.05 s frame adds 0.25.
    _scaleTime = std::min(_scaleTime + engine::Time::deltaTime() / _scaleDuration, 1.0f);
    engine::Transform* t = transform();
    if (_isShow) {
        const float k = TavrinTween::TTween::OutBack(_scaleTime, 1.2f);
        t->SetLocalScale({k, k, k});
        if (_scaleTime == 1) {
            if (_button) _button->interactable = true;
            _isShow = false;
        }
    } else {
        const float k = 1 - TavrinTween::TTween::InBack(_scaleTime, 1.2f);
        t->SetLocalScale({k, k, k});
        if (_scaleTime == 1) _isHide = false;
    }
}

}  // namespace Tolvern
