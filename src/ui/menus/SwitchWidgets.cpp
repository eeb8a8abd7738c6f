/*
 * Passes slider changes on as scene events while keeping an icon or handle picture in step, and
 * tells a tap from a long press or a drag. SwitchValue writes only to the slider; pictures and
 * events are left to the listener added in Awake. The tap detector builds its answer over pointer
 * down, drag, up and click.
 */
#include "ui/menus/SwitchWidgets.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace Tolvern {

void SliderIcon::SetEnableIcon() {
    _isEnable = true;
    if (_image) _image->sprite = _enableSprite;
}

void SliderIcon::SetDisableIcon() {
    _isEnable = false;
    if (_image) _image->sprite = _disableSprite;
}

void LongSlider::Awake() {
    if (_slider) _slider->onValueChanged.AddListener([this](float v) { OnSliderChanged(v); });
}

float LongSlider::Value() const {
    return _slider ? _slider->value() : 0;
}

void LongSlider::SwitchValue() {
    // Compares with exactly 0, so 0.3 goes to 0 and not to 1.
    if (_slider) _slider->SetValue(_slider->value() == 0 ? 1.0f : 0.0f);
}

void LongSlider::OnSliderChanged(float value) {
    if (_sliderIcon) {
        const bool on = value != 0;
        // The icon changes only on a crossing: from 0.2 to 0.7 it stays, yet the event below still
        // goes out.
        if (on && !_sliderIcon->IsEnable()) _sliderIcon->SetEnableIcon();
        if (!on && _sliderIcon->IsEnable()) _sliderIcon->SetDisableIcon();
    }
    _onValueChanged.Invoke(value);
}

void SmallSlider::Awake() {
    if (_slider) _slider->onValueChanged.AddListener([this](float v) { OnValueChanged(v); });
}

bool SmallSlider::Value() const {
    return _slider && _slider->value() >= 0.5f;
}

void SmallSlider::SetValue(bool on) {
    if (_slider) _slider->SetValue(on ? 1.0f : 0.0f);
}

void SmallSlider::SwitchValue() {
    if (_slider) _slider->SetValue(_slider->value() == 1 ? 0.0f : 1.0f);
}

void SmallSlider::OnValueChanged(float value) {
    const bool on = value >= 0.5f;
    // Listeners run before the handle's picture changes.
    _onValueChanged.Invoke(on);
    if (_handle) _handle->sprite = on ? _onHandleSprite : _offHandleSprite;
}

void SliderSwitchField::OnPointerDown(engine::PointerEventData&) {
    _clickTime = engine::Time::time();
    _isDrug = false;
}

void SliderSwitchField::OnDrag(engine::PointerEventData&) {
    _isDrug = true;
}

void SliderSwitchField::OnPointerUp(engine::PointerEventData&) {
    // Released after 0.5 s it is a tap, after 0.8 s it is not; any drag since the press rules it
    // out.
    _isClick = !_isDrug && engine::Time::time() - _clickTime <= kMaxTapSeconds;
}

void SliderSwitchField::OnPointerClick(engine::PointerEventData&) {
    if (_isClick) _onClick.Invoke();
    // Cleared so that one release can raise at most one click.
    _isClick = false;
}

}  // namespace Tolvern
