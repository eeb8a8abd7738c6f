#pragma once
// An on-screen joystick knob: a press, then drags, then the release. Positions are in the
// joystick area's local coordinates (the pointer events convert screen points into them).
// Movement is the knob's offset from the press point over its travel radius, length at most 1;
// IsMove is true from the first drag of a press until its release. A press released without
// any drag is a tap, and calls the tap handler while tapping is enabled.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class TavrJoystick : public engine::Behaviour {
public:
    float _movementRange = 100;  // template
    bool _enableClick = false;
    engine::Vector2 _startPos;
    bool IsMove = false;
    engine::Vector2 Movement;
    bool _isDrug = false;
    std::function<void()> _onClick;
    bool _isHold = false;

    void Init() { Movement = engine::Vector2(); }
    void OnClick(std::function<void()> callback) {
        _onClick = std::move(callback);
        _enableClick = true;
    }
    void DisableClick() {
        _onClick = nullptr;
        _enableClick = false;
    }
    void ToDefault();

    void PointerDown(engine::Vector2 localPoint);
    void Drag(engine::Vector2 localPoint);
    void PointerUp();
};

}  // namespace Tolvern
