#pragma once
// The floating joystick base: it rests at a corner of the canvas and jumps to where a press
// lands, returning on release.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
}

namespace Tolvern {

class TavrJoystick;

enum class JoystickPivot { DownLeft = 0, DownRight = 1 };

class JoyTest : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // --- scene values
    engine::RectTransform* _joystickTransform = nullptr;  // the base
    TavrJoystick* _joystick = nullptr;
    engine::RectTransform* _jostickParent = nullptr;  // presses are converted into its space
    JoystickPivot _pivot = JoystickPivot::DownLeft;
    engine::Vector2 _referenceResolution{1300, 600};
    engine::Vector2 _pivotPosition;  // offset from the chosen corner

    void Awake() override;
    void Start() override;
    // Computes the default position if the base has not started yet.
    void CheckPosition();
    void ToDefault();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Vector2 CanvasSize() const { return _canvasSize; }
    engine::Vector2 DefaultPosition() const { return _defaultPosition; }

private:
    void ComputeDefault();

    engine::RectTransform* _rectTransform = nullptr;
    engine::Vector2 _targetJoystickPosition;
    engine::Vector2 _canvasSize;
    engine::Vector2 _defaultPosition;
    bool _warnedScreen = false;
};

}  // namespace Tolvern
