#pragma once
// Small switch pieces the settings scenes use as they are: a slider with an on/off icon, a
// two-state slider, the icon itself and a tap detector over a switch.
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Slider;
class Sprite;
}  // namespace engine

namespace Tolvern {

class SliderIcon : public engine::Behaviour {
public:
    engine::Image* _image = nullptr;
    const engine::Sprite* _enableSprite = nullptr;
    const engine::Sprite* _disableSprite = nullptr;

    bool IsEnable() const { return _isEnable; }
    void SetEnableIcon();
    void SetDisableIcon();

private:
    bool _isEnable = true;
};

// The icon shows on while the value is not 0; every change is passed on.
class LongSlider : public engine::Behaviour {
public:
    SliderIcon* _sliderIcon = nullptr;
    engine::Slider* _slider = nullptr;
    engine::SceneEvent<float> _onValueChanged;

    float Value() const;
    // 1 from 0, else 0.
    void SwitchValue();

protected:
    void Awake() override;

private:
    void OnSliderChanged(float value);
};

// On at 0.5 and above.
class SmallSlider : public engine::Behaviour {
public:
    engine::Slider* _slider = nullptr;
    const engine::Sprite* _onHandleSprite = nullptr;
    const engine::Sprite* _offHandleSprite = nullptr;
    engine::Image* _handle = nullptr;
    engine::SceneEvent<bool> _onValueChanged;

    bool Value() const;
    void SetValue(bool on);
    // 0 from 1, else 1.
    void SwitchValue();
    void OnValueChanged(float value);

protected:
    void Awake() override;
};

// A tap (no drag, at most 0.7 s) over a switch raises _onClick; a press or a drag does not.
class SliderSwitchField : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IDragHandler,
                          public engine::IPointerClickHandler {
public:
    static constexpr float kMaxTapSeconds = 0.7f;
    engine::SceneEvent<> _onClick;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    float _clickTime = 0;
    bool _isDrug = false;
    bool _isClick = false;
};

}  // namespace Tolvern
