/*
 * Moves a value towards 0 or 1 a little each frame and, after each step, tells the event first,
 * then the listeners.
 */
#include "ui/Value01PingPong.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Tolvern {

void Value01PingPong::SmoothScaleToZero() {
    _step = -1;
    SetEnabled(true);
}

void Value01PingPong::SmoothScaleToOne() {
    _step = 1;
    SetEnabled(true);
}

void Value01PingPong::SetDefaultScale() {
    _value = 1;
    _step = 0;
    Tell();
}

void Value01PingPong::Tell() {
    OnValueChanged.Invoke(_value);
    for (IOnValueChanged* listener : _listeners)
        if (listener) listener->OnValueChanged(_value);
}

void Value01PingPong::Update() {
    if (_step == 0) return;
    // With _duration 0.1 and a 0.02 s frame, 1 falls to 0.8; the clamp makes the bound exact, so
    // the == tests below can hit.
    _value = engine::Mathf::Clamp01(_value + _step * engine::Time::deltaTime() / _duration);
    Tell();
    if (_step < 0 && _value == 0) {
        SetEnabled(false);
    } else if (_step > 0 && _value == 1) {
        _step = 0;
        SetEnabled(false);
    }
}

}  // namespace Tolvern
