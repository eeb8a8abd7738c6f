#include "characters/TavrJoystick.h"

namespace Tolvern {

void TavrJoystick::ToDefault() {
    IsMove = false;
    _isDrug = false;
    _isHold = false;
    Movement = engine::Vector2();
}

void TavrJoystick::PointerDown(engine::Vector2 localPoint) {
    _startPos = localPoint;
    _isHold = true;
}

void TavrJoystick::Drag(engine::Vector2 localPoint) {
    if (!_isHold) return;
    if (!_isDrug)
        IsMove = true;
    else if (!IsMove)
        return;  // the drag was reset meanwhile (ToDefault)
    _isDrug = true;
    engine::Vector2 offset = localPoint - _startPos;
    if (offset.magnitude() > _movementRange) offset = offset.normalized() * _movementRange;
    Movement = offset / _movementRange;
}

void TavrJoystick::PointerUp() {
    if (!_isHold) return;
    _isHold = false;
    IsMove = false;
    Movement = engine::Vector2();
    if (!_isDrug && _enableClick && _onClick) _onClick();
    _isDrug = false;
}

}  // namespace Tolvern
