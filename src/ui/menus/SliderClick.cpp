/*
 * Keeps an on/off state and shows it through a knob's pose, a label and a knob picture. Init
 * builds the slide between the two markers and ends in SetEnable, which jumps to the final pose.
 * OnClick flips the state and raises the event without waiting for the slide, while the label and
 * picture change in the finish callback. The WaitCustom runner is handed a raw pointer to the
 * slide, so Init and OnDestroy take it out before the slide is freed.
 */
#include "ui/menus/SliderClick.h"

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/SoundHolder.h"
#include "ui/WaitCustom.h"
#include "ui/localisation/FontLocalization.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {

namespace {
// At 9 a slide takes 1/9 s, so a frame of 1/36 s covers a quarter of it.
constexpr float kSlideSpeed = 9;

engine::Vector3 Anchored(const engine::RectTransform* rect) {
    return rect ? engine::Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0) : engine::Vector3();
}
}  // namespace

void SliderClick::Init(bool isEnabled) {
    WaitCustom* runner = WaitCustom::Instance;
    // A new knob animation replaces the old one: the runner must not keep posing the old one.
    if (runner && _buttonSliderAnimation) runner->Remove(_buttonSliderAnimation.get());
    _buttonSliderAnimation.reset();
    if (_button)
        _buttonSliderAnimation = std::make_unique<ButtonSliderAnimation>(_button, Anchored(_leftButtonPosition),
                                                                         Anchored(_rightButtonPosition));
    SetEnable(isEnabled);
    if (FontLocalization::Instance.Get()) {
        // Removing first keeps a single subscription when Init runs again.
        FontLocalization::OnLocaleChanged.Remove(this, &SliderClick::OnLocaleChanged);
        FontLocalization::OnLocaleChanged.Add(this, &SliderClick::OnLocaleChanged);
        _subscribed = true;
    }
}

void SliderClick::SetEnable(bool on) {
    // Set before RefreshLabel, which reads it.
    _isOn = on;
    RefreshLabel();
    if (_buttonSliderAnimation) {
        // On sits at the left marker: the pose of the end of a backward slide.
        _buttonSliderAnimation->SetIsForwardMove(!on);
        _buttonSliderAnimation->Evaluate(1);
    }
}

void SliderClick::RefreshLabel() {
    if (_text) _text->SetTextAndFont(_isOn ? "on" : "off");
    if (_buttonImage) _buttonImage->sprite = _isOn ? _greenButton : _redButton;
}

void SliderClick::OnClick() {
    if (_soundsHolder) _soundsHolder->PlayTabSound();
    const bool wasOn = _isOn;
    _isOn = !_isOn;
    if (_buttonSliderAnimation) {
        // From on the knob runs forward, left to right; from off it runs backward.
        _buttonSliderAnimation->SetIsForwardMove(wasOn);
        if (WaitCustom* runner = WaitCustom::Instance) {
            // Asked before Play, so it tells whether a slide was already under way.
            const bool running = runner->IsAnimationPlayed(_buttonSliderAnimation.get()) >= 0;
            runner->Play(_buttonSliderAnimation.get(), kSlideSpeed);
            // A restarted slide keeps the callback it was given when it began.
            if (!running)
                runner->OnFinish(_buttonSliderAnimation.get(), [self = engine::Handle<SliderClick>(this)] {
                    // Reads the state when the slide ends, so after two quick taps the last one is
                    // shown.
                    if (SliderClick* s = self.Get()) s->RefreshLabel();
                });
        } else {
            // With no runner to step the slide, the knob jumps to its end pose.
            _buttonSliderAnimation->Evaluate(1);
            RefreshLabel();
        }
    }
    OnSliderChange.Raise(_isOn);
}

void SliderClick::OnDestroy() {
    if (_subscribed) FontLocalization::OnLocaleChanged.Remove(this, &SliderClick::OnLocaleChanged);
    if (WaitCustom* runner = WaitCustom::Instance)
        if (_buttonSliderAnimation) runner->Remove(_buttonSliderAnimation.get());
}

}  // namespace Tolvern
