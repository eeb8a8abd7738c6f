#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

// Drag-to-turn for the showcase model; released, it eases back to its rest rotation (the
// menu's or the shop's).
class MenuCharacterRotator : public engine::Behaviour {
public:
    engine::Transform* _transfrom = nullptr;
    engine::Quaternion _defaultRotation;
    engine::Vector3 _inMenuRotation{0, 0, 0};  // scene values, degrees
    engine::Vector3 _inShopRotation{0, 0, 0};
    engine::Quaternion _shopRotation;
    engine::Quaternion _menuRotation;
    bool _isRotateByPlayer = false;

    void OnStartRotate() { _isRotateByPlayer = true; }
    void OnCharacterTouch() { _isRotateByPlayer = true; }
    void OnStopRotate() { _isRotateByPlayer = false; }
    void OnCharacterRelease() { _isRotateByPlayer = false; }
    // Turns by `offset` degrees of yaw.
    void OnRotate(float offset);
    void SetMenuRotation() { _defaultRotation = _menuRotation; }
    void SetShopRotation() { _defaultRotation = _shopRotation; }

    void Awake() override;
    void Update() override;
};

}  // namespace Tolvern
