#pragma once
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

private:
    bool _isFollow = false;
    engine::Transform* _followTransform = nullptr;
};

}  // namespace Tolvern
