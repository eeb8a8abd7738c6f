/*
 * Turns a prompt towards the camera each frame and moves its linear scale towards 1 or 0, easing
 * it only when it is applied to the transform.
 */
#include "ui/tutorial_level/Hint.h"

#include <algorithm>

#include "core/Tween/TTween.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "ui/CamerasController.h"

namespace Tolvern {

void Hint::Awake() {
    if (!_cameraTransform)
        if (engine::Camera* camera = CamerasController::GetLevelCamera()) _cameraTransform = camera->transform();
    _scale = 0;
    transform()->SetLocalScale({0, 0, 0});
}

// The current scale is kept, so switching off halfway through the growth shrinks from there
// without a jump.
void Hint::Enable(bool on) {
    _on = on;
    _scaleOne = on;
    _scaleZero = !on;
}

void Hint::Update() {
    if (_cameraTransform) {
        engine::Vector3 d = _cameraTransform->position() - transform()->position();
        // A camera at the prompt's own position gives no direction, and normalizing so short a
        // vector would divide by nearly zero.
        d = d.magnitude() > 1e-5f ? d.normalized() : engine::Vector3(0, 0, 0);
        _targetRotation = engine::Quaternion::LookRotation(d).eulerAngles();
        // Negating the pitch and turning the yaw by half a circle points the forward axis away
        // from the camera, with no roll.
        transform()->SetEulerAngles({-_targetRotation.x, _targetRotation.y - 180, 0});
    }
    const float dt = engine::Time::unscaledDeltaTime();
    if (_scaleOne) {
        _scale = std::min(_scale + kScaleSpeed * dt, 1.0f);
        if (_scale >= 1) _scaleOne = false;
    } else if (_scaleZero) {
        _scale = std::max(_scale - kScaleSpeed * dt, 0.0f);
        if (_scale <= 0) _scaleZero = false;
    } else {
        return;
    }
    const float k = TavrinTween::TTween::InOutSine(_scale);
    transform()->SetLocalScale({k, k, k});
}

}  // namespace Tolvern
