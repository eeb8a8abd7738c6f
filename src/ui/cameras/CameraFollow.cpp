/*
 * Moves the match camera smoothly towards a followed object plus an offset. A remote factor sets
 * that offset and the shadow distance once InitATVariables has run; until then the default offset
 * holds. Update does nothing without a target, the enable flag and the transform cached in Awake.
 */
#include "ui/cameras/CameraFollow.h"

#include <cmath>

#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Tolvern {

void CameraFollow::Awake() {
    _cameraTransform = transform();
}

void CameraFollow::SetFollowTransform(engine::GameObject* target) {
    _followTransform = target ? target->transform() : nullptr;
}

void CameraFollow::InitATVariables() {
    _offsetFactor = FloatAT(0, "camera_height_multiplier", [this](float v) { OffsetChanged(v); });
    OffsetChanged(_offsetFactor);
}

void CameraFollow::OffsetChanged(float) {
    const float v = _offsetFactor.Value();
    // With the default bounds a factor of 0.5 gives the offset (0, 21, -14) and a shadow distance
    // of 58.5.
    _defaultOffset = _minOffset + (_maxOffset - _minOffset) * v;
    _defaultShadowDistance = 52 + 13 * v;
    engine::QualitySettings::shadowDistance = _defaultShadowDistance;
}

engine::Vector3 CameraFollow::GetCameraFollowPosition() const {
    return (_followTransform ? _followTransform->position() : engine::Vector3{0, 0, 0}) + _defaultOffset;
}

void CameraFollow::Update() {
    if (!_enableFollow || !_followTransform || !_cameraTransform) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 target = GetCameraFollowPosition();
    // _velocity carries the smoothing from frame to frame, so it has to persist between calls.
    const engine::Vector3 position =
        engine::Vector3::SmoothDamp(_cameraTransform->position(), target, _velocity, _smoothTime, _maxSpeed, dt);
    const engine::Quaternion rotation = _cameraTransform->rotation();
    // A quaternion and its negative are the same rotation but have a dot of -1; that case enters
    // here, and the fabs below snaps it to the resting value.
    if (engine::Quaternion::Dot(rotation, _defaultRotation) <= 0.999999f) {
        engine::Quaternion eased = engine::Quaternion::Lerp(rotation, _defaultRotation, 20 * dt);
        if (engine::Quaternion::Angle(eased, _defaultRotation) < 0.01f ||
            std::fabs(engine::Quaternion::Dot(eased, _defaultRotation)) > 0.999999f)
            eased = _defaultRotation;
        _cameraTransform->SetRotation(eased);
    }
    _cameraTransform->SetPosition(position);
    // Placed from the player and not from the camera, so it does not lag with the smoothing.
    if (_audioListenerTransform)
        _audioListenerTransform->SetPosition(_followTransform->position() + engine::Vector3{14.4f, 24.6f, 0});
}

}  // namespace Tolvern
