#pragma once
// The on/off switch of the settings windows: a knob that slides to the left marker when on and
// to the right marker when off, with a green or red knob picture and a label whose key ends in
// "on" or "off".
#include <memory>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/kit/AnimationKinds.h"
#include "ui/localisation/Locale.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace Tolvern {

class DynamicTextEvent;
class SoundHolder;

class SliderClick : public engine::Behaviour {
public:
    // --- scene values
    engine::RectTransform* _button = nullptr;
    engine::RectTransform* _leftButtonPosition = nullptr;
    engine::RectTransform* _rightButtonPosition = nullptr;
    SoundHolder* _soundsHolder = nullptr;
    engine::Image* _buttonImage = nullptr;
    DynamicTextEvent* _text = nullptr;
    const engine::Sprite* _greenButton = nullptr;
    const engine::Sprite* _redButton = nullptr;

    // Raised with the new state at once when the switch is tapped.
    engine::Event<bool> OnSliderChange;
    bool IsOn() const { return _isOn; }

    // Sets the knob up from the markers and shows the state; may be called again.
    void Init(bool isEnabled);
    // Shows a state without animation or event.
    void SetEnable(bool on);
    // Scene-wired to the switch: flips it with the slide.
    void OnClick();

    ButtonSliderAnimation* Animation() const { return _buttonSliderAnimation.get(); }

protected:
    void OnDestroy() override;

private:
    void RefreshLabel();
    void OnLocaleChanged(Locale) { RefreshLabel(); }

    std::unique_ptr<ButtonSliderAnimation> _buttonSliderAnimation;
    bool _isOn = false;
    bool _subscribed = false;
};

}  // namespace Tolvern
