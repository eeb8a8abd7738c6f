/*
 * Polls the joystick every frame and passes its changes on as two events, screen space first;
 * Awake initialises the stick.
 */
#include "characters/Input/JoystickEventInit.h"

#include "characters/TavrJoystick.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

using engine::Vector2;
using engine::Vector3;

void JoystickEventInit::Awake() {
    if (_joystick) _joystick->Init();
}

void JoystickEventInit::Update() {
    if (!_joystick) return;
    // Changes shorter than 1e-5 count as none, so a finger held still raises nothing.
    if (_joystick->IsMove && (_joystick->Movement - _oldMovement).sqrMagnitude() >= 1e-10f) {
        _oldMovement = _joystick->Movement;
        Raise(_oldMovement);
    } else if (!_joystick->IsMove && _oldMoveState) {
        Raise(Vector2(0, 0));
    }
    _oldMoveState = _joystick->IsMove;
}

void JoystickEventInit::Raise(Vector2 v) {
    _onMoveScreenSpace.Invoke(v);
    // Stays zero without a main camera.
    Vector3 w(0, 0, 0);
    if (engine::Camera* cam = engine::Camera::main()) {
        Vector3 d = cam->transform()->rotation() * Vector3(v.x, 0, v.y);
        // Flattening a tilted direction shortens it, so the stick's length is put back afterwards.
        d = Vector3::ProjectOnPlane(d, Vector3::up);
        w = d.normalized() * v.magnitude();
    }
    _onMoveWorldSpace.Invoke(w);
}

}  // namespace Tolvern
