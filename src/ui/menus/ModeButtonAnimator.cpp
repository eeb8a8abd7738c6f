/*
 * Plays a scale animation each time the object is enabled. OnEnable locks the button and sets the
 * clock to minus the delay, Update runs it up to 1, and the end unlocks the button before raising
 * _onAnimationDone.
 */
#include "ui/menus/ModeButtonAnimator.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace Tolvern {

void ModeButtonAnimator::OnEnable() {
    if (_button) _button->interactable = false;
    _time = -_delay;
    Apply();
    _running = true;
}

void ModeButtonAnimator::Apply() {
    // A negative time (the delay) eases as 0.
    const float k = TavrinTween::TTween::OutBack(std::max(_time, 0.0f), 5);
    engine::Transform* t = _rect ? _rect->transform() : transform();
    t->SetLocalScale(_startScale + (_endScale - _startScale) * k);
}

void ModeButtonAnimator::Update() {
    if (!_running) return;
    const float dt = engine::Time::deltaTime();
    // Below 0 the clock runs in plain seconds, so the speed does not shorten the delay: a delay of
    // 0.5 at speed 4 takes about 0.5 + 0.25 = 0.75 s.
    _time = std::min(_time + dt * (_time < 0 ? 1.0f : _animationSpeed), 1.0f);
    Apply();
    if (_time >= 1) {
        _running = false;
        if (_button) _button->interactable = true;
        _onAnimationDone.Invoke();
    }
}

}  // namespace Tolvern
