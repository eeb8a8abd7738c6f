/*
 * Computes where the joystick base rests on the canvas and moves it between that place and the
 * press point. Start, or an earlier CheckPosition, has to compute the default first, because
 * ToDefault and a release only reuse the stored position.
 */
#include "characters/Input/JoyTest.h"

#include "engine/log/Debug.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tolvern {

using engine::Vector2;

void JoyTest::Awake() { _rectTransform = gameObject()->GetComponent<engine::RectTransform>(); }

void JoyTest::Start() { ComputeDefault(); }

void JoyTest::CheckPosition() {
    // A zero size marks a default not computed yet, so after a try without a screen size the next
    // call tries again.
    if (_canvasSize == Vector2(0, 0)) ComputeDefault();
}

// The canvas is the reference width over the screen's aspect; a screen without a size keeps the
// last good canvas size.
void JoyTest::ComputeDefault() {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    if (w > 0 && h > 0) {
        _canvasSize = Vector2(_referenceResolution.x, _referenceResolution.x / (w / h));
    } else if (!_warnedScreen) {
        _warnedScreen = true;
        engine::Debug::LogWarning("JoyTest: the screen has no size, keeping the last canvas size");
    }
    // Positions count from the canvas centre, so a corner is half the size away. The right corner
    // adds the x offset: on a 1300 × 600 canvas (-200, 150) gives (450, -150), while the left
    // corner needs +200 to move inwards.
    switch (_pivot) {
        case JoystickPivot::DownRight:
            _defaultPosition = Vector2(_canvasSize.x / 2 + _pivotPosition.x, -(_canvasSize.y / 2 - _pivotPosition.y));
            break;
        case JoystickPivot::DownLeft:
            _defaultPosition = Vector2(-(_canvasSize.x / 2 - _pivotPosition.x), -(_canvasSize.y / 2 - _pivotPosition.y));
            break;
        default:
            _defaultPosition = Vector2(0, 0);
    }
    if (_joystickTransform) _joystickTransform->anchoredPosition = _defaultPosition;
}

void JoyTest::ToDefault() {
    if (_joystickTransform) _joystickTransform->anchoredPosition = _defaultPosition;
}

void JoyTest::OnPointerDown(engine::PointerEventData& eventData) {
    Vector2 p;
    // If the point cannot be converted, the base stays where it is.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_jostickParent, eventData.position,
                                                                        eventData.pressEventCamera, &p)) {
        _targetJoystickPosition = p;
        if (_joystickTransform) _joystickTransform->anchoredPosition = p;
    }
}

void JoyTest::OnPointerUp(engine::PointerEventData&) { ToDefault(); }

}  // namespace Tolvern
