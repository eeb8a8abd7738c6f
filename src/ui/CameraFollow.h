#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvern {

// The match camera's follower of the player.
class CameraFollow : public engine::Behaviour {
public:
    void EnableFollow() { _isFollow = true; }
    void DisableFollow() { _isFollow = false; }
    bool IsFollow() const { return _isFollow; }
    // The camera follows the object's transform from now on.
    void SetFollowTransform(engine::GameObject* target);
    engine::Transform* FollowTransform() const { return _followTransform; }
    // Reads the remote variable "camera_height_multiplier" (default 0): the offset goes from
    // _minOffset to _maxOffset with it, and the shadow distance is 52 + 13 x the factor.
    void InitATVariables();

    engine::Vector3 _minOffset{0, 18, -12};
    engine::Vector3 _maxOffset{0, 24, -16};
    engine::Vector3 _offset{0, 18, -12};

private:
    bool _isFollow = false;
    engine::Transform* _followTransform = nullptr;
};

}  // namespace Tolvern
