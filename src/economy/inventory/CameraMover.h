#pragma once
// The menu camera's glide between its menu pose and its inventory pose.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tolvern {

// Glides the menu camera between its menu and its inventory pose (local positions).
class CameraMover : public engine::Behaviour {
public:
    engine::Vector3 _defaultPosition{0, 0, 0};
    engine::Vector3 _shopPosition{0, 0, 0};
    float _moveDuration = 0.5f;  // seconds
    engine::Transform* _transform = nullptr;
    engine::Vector3 _startPos{0, 0, 0};
    engine::Vector3 _targetPos{0, 0, 0};
    bool _isMove = false;
    float _time = 0;

    // Each move starts from the stored pose, not from where the camera is.
    void MoveToShop();
    void MoveToDefault();
    bool IsMoving() const { return _isMove; }

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tolvern
