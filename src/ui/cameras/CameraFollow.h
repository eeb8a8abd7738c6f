#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "platform/remote/FloatAT.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvern {

// The match camera: follows the player with a smoothed offset, eases its rotation back to its
// resting one and keeps the sound listener beside the player.
class CameraFollow : public engine::Behaviour {
public:
    void EnableFollow() { _enableFollow = true; }
    void DisableFollow() { _enableFollow = false; }
    bool IsFollow() const { return _enableFollow; }
    // The camera follows the object's transform from now on.
    void SetFollowTransform(engine::GameObject* target);
    engine::Transform* FollowTransform() const { return _followTransform; }
    // Makes the remote variable "camera_height_multiplier" (default 0) and applies it now and
    // at every change: the offset goes from _minOffset to _maxOffset with it (not clamped),
    // and the shadow distance is 52 + 13 x the factor.
    void InitATVariables();
    // Re-applies the variable's current value (the argument is not read).
    void OffsetChanged(float);
    engine::Vector3 GetCameraFollowPosition() const;
    engine::Quaternion GetCameraFollowRotation() const { return _defaultRotation; }
    float DefaultShadowDistance() const { return _defaultShadowDistance; }

    engine::Transform* _followTransform = nullptr;
    engine::Transform* _audioListenerTransform = nullptr;
    engine::Vector3 _defaultOffset{0, 18, -12};
    engine::Vector3 _minOffset{0, 18, -12};
    engine::Vector3 _maxOffset{0, 24, -16};
    engine::Quaternion _defaultRotation = engine::Quaternion::identity;
    bool _enableFollow = false;
    float _smoothTime = 0.15f;
    float _maxSpeed = 100;
    engine::Transform* _cameraTransform = nullptr;
    engine::Vector3 _velocity{0, 0, 0};
    float _defaultShadowDistance = 52;

    // The remote variable "camera_height_multiplier", made by InitATVariables.
    FloatAT _offsetFactor;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tolvern
