/*
 * Reduces pointer events to points in the parent rectangle, from which PointerDown, Drag and
 * PointerUp work out the knob's place and the Movement vector. Init has to run first, since it
 * finds both rectangles. The three steps share _startPos, _isHold and _isDrug: a drag or release
 * without a held press does nothing.
 */
#include "characters/TavrJoystick.h"

#include "characters/Input/JoyTest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

using engine::RectTransform;
using engine::Vector2;

void TavrJoystick::Init() {
    _parentTransform = nullptr;
    // Takes the nearest ancestor that has a RectTransform; plain transforms in between are
    // skipped.
    for (engine::Transform* p = transform()->parent(); p && !_parentTransform; p = p->parent())
        _parentTransform = p->gameObject()->GetComponent<RectTransform>();
    _thisTransform = gameObject()->GetComponent<RectTransform>();
    Movement = Vector2(0, 0);
}

void TavrJoystick::OnClick(std::function<void()> callback) {
    _onClick = std::move(callback);
    _enableClick = true;
}

void TavrJoystick::DisableClick() {
    _onClick = nullptr;
    _enableClick = false;
}

void TavrJoystick::ToDefault() {
    if (_thisTransform) _thisTransform->anchoredPosition = Vector2(0, 0);
    if (_joystickField) _joystickField->ToDefault();
    IsMove = _isDrug = _isHold = false;
    Movement = Vector2(0, 0);
}

void TavrJoystick::CheckPositions() {
    if (_joystickField) _joystickField->CheckPosition();
}

bool TavrJoystick::LocalPoint(const engine::PointerEventData& e, Vector2* local) const {
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_parentTransform, e.position,
                                                                           e.pressEventCamera, local);
}

void TavrJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    // Starts from the last press point, so a conversion that fails without writing still gives the
    // press a usable point.
    Vector2 p = _startPos;
    LocalPoint(eventData, &p);
    PointerDown(p);
}

void TavrJoystick::PointerDown(Vector2 localPoint) {
    _startPos = localPoint;
    _isHold = true;
}

void TavrJoystick::OnDrag(engine::PointerEventData& eventData) {
    Vector2 p;
    if (!LocalPoint(eventData, &p)) return;
    Drag(p);
}

void TavrJoystick::Drag(Vector2 p) {
    if (!_isHold) return;
    if (!_isDrug) IsMove = true;
    else if (!IsMove) return;  // the drag was reset meanwhile (ToDefault)
    _isDrug = true;
    Vector2 offset = p - _startPos;
    // Shortens the offset but keeps its direction: with a range of 100, (300, 400) has length 500
    // and becomes (60, 80), so Movement is (0.6, 0.8).
    if (offset.magnitude() > _movementRange) offset = offset.normalized() * _movementRange;
    if (_thisTransform) _thisTransform->anchoredPosition = _startPos + offset;
    Movement = _movementRange > 0 ? offset / _movementRange : Vector2(0, 0);
}

void TavrJoystick::OnPointerUp(engine::PointerEventData&) { PointerUp(); }

void TavrJoystick::PointerUp() {
    if (!_isHold) return;
    _isHold = false;
    if (_thisTransform) _thisTransform->anchoredPosition = Vector2(0, 0);
    IsMove = false;
    Movement = Vector2(0, 0);
    // Tested before _isDrug is cleared below, as that flag tells a tap from a drag. IsMove and
    // Movement are already reset when the callback runs.
    if (!_isDrug && _enableClick && _onClick) _onClick();
    _isDrug = false;
}

}  // namespace Tolvern
