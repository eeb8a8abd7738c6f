#pragma once
// The on-screen joystick knob: a press remembers its point, a drag moves the knob within
// _movementRange of it, a release brings it home. A press without any drag is a tap.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class RectTransform;
}

namespace Tolvern {

class JoyTest;

class TavrJoystick : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    // --- scene values
    float _movementRange = 100;
    JoyTest* _joystickField = nullptr;
    bool _enableClick = false;

    void Init();
    void OnClick(std::function<void()> callback);
    void DisableClick();
    void ToDefault();
    void CheckPositions();

    // The pointer handlers convert the event's screen point into the parent area's local
    // coordinates with its press camera, then act as these do on local points.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void PointerDown(engine::Vector2 localPoint);
    void Drag(engine::Vector2 localPoint);
    void PointerUp();

    bool IsMove = false;
    // Knob offset over _movementRange; length at most 1.
    engine::Vector2 Movement;

    bool IsHold() const { return _isHold; }

private:
    bool LocalPoint(const engine::PointerEventData& e, engine::Vector2* local) const;

    engine::Vector2 _startPos;
    engine::RectTransform* _parentTransform = nullptr;
    engine::RectTransform* _thisTransform = nullptr;
    bool _isDrug = false;
    std::function<void()> _onClick;
    bool _isHold = false;
};

// A held button: touched between pointer down and up.
class TavrButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool IsTouch = false;
    void OnPointerDown(engine::PointerEventData&) override { IsTouch = true; }
    void OnPointerUp(engine::PointerEventData&) override { IsTouch = false; }
    void ToDefault() { IsTouch = false; }
};

}  // namespace Tolvern
