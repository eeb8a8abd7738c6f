#pragma once
// Turns a joystick's movement into screen-space and camera-relative world-space events: on
// every change while it moves, and once with zero when it stops.
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class TavrJoystick;

class JoystickEventInit : public engine::Behaviour {
public:
    TavrJoystick* _joystick = nullptr;
    engine::SceneEvent<engine::Vector2> _onMoveScreenSpace;
    engine::SceneEvent<engine::Vector3> _onMoveWorldSpace;

    void Awake() override;
    void Update() override;

private:
    void Raise(engine::Vector2 v);
    engine::Vector2 _oldMovement;
    bool _oldMoveState = false;
};

// Scene markers for keyboard play; they carry no behaviour.
class FightKeyboard : public engine::Behaviour {};
class MoveKeyboard : public engine::Behaviour {};
class SwimKeyboard : public engine::Behaviour {};

}  // namespace Tolvern
