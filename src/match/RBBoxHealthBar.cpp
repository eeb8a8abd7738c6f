/*
 * Writes the fill to the bar's material and tilts the bar towards the camera. Without a camera
 * transform, set beforehand or found in OnEnable, LateUpdate leaves the rotation as it is.
 */
#include "match/RBBoxHealthBar.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "ui/CamerasController.h"

namespace Tolvern {

void RBBoxHealthBar::OnEnable() {
    if (_cameraTransform) return;
    if (CamerasController* cameras = CamerasController::Instance()) _cameraTransform = cameras->levelCameraTransform;
}

void RBBoxHealthBar::SetFillAmount(float amount) {
    if (!_meshRenderer) return;
    if (auto material = _meshRenderer->material()) material->SetFloat(kFillAmountId, std::clamp(amount, 0.0f, 1.0f));
}

void RBBoxHealthBar::LateUpdate() {
    if (!_cameraTransform) return;
    engine::Transform* bar = _transform ? _transform : transform();
    const engine::Vector3 toCamera = _cameraTransform->position() - bar->position();
    const float length = toCamera.magnitude();
    // A camera almost on top of the bar gives a zero direction, which avoids dividing by a tiny
    // length.
    const engine::Vector3 direction = length < 1e-5f ? engine::Vector3::zero : toCamera / length;
    float pitch = engine::Quaternion::LookRotation(direction).eulerAngles().x;
    // The cast truncates towards zero: 750 becomes 30, while -30 stays and is lifted to 330 below.
    pitch -= 360.0f * static_cast<float>(static_cast<int>(pitch / 360.0f));
    if (pitch < 0) pitch += 360.0f;
    // Just the pitch follows the camera; yaw and roll are fixed.
    bar->SetRotation(engine::Quaternion::Euler(pitch, 90, 0));
}

}  // namespace Tolvern
