/*
 * Fits a plane to the main camera's view, and feeds another camera's picture to a material through
 * a render texture. The plane is computed only on call, so a later change of field of view or
 * screen size needs another UpdateFov. The texture part waits in Update for its flag and works
 * once per raise.
 */
#include "ui/cameras/CameraPlane.h"

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

void CameraPlane::Init() {
    _mainCamera = engine::Camera::main();
    UpdateFov();
}

void CameraPlane::UpdateFov() {
    if (!_mainCamera) return;
    engine::Transform* cam = _mainCamera->transform();
    const float d = _mainCamera->nearClipPlane + 0.0001f;
    engine::Transform* t = transform();
    t->SetPosition(cam->position() + cam->forward() * d);
    t->LookAt(cam->position());
    // LookAt turns the forward axis to the camera; this quarter turn about X brings the up axis,
    // the plane's normal, there instead.
    t->Rotate(90, 0, 0);
    constexpr float kDegToRad = 3.14159265358979f / 180;
    // Full view height at distance d over the plane's 10 units: 60 degrees and d = 0.3001 give
    // 0.3465 / 10 = 0.0347.
    const float h = d * std::tan(_mainCamera->fieldOfView * 0.5f * kDegToRad) * 2 / 10;
    const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    t->SetLocalScale({h * aspect, 1, h});
}

void CameraToPlaneTexture::Update() {
    if (!_init) return;
    engine::Renderer* renderer = gameObject()->GetComponent<engine::Renderer>();
    std::shared_ptr<engine::Material> material = renderer ? renderer->material() : nullptr;
    int w = engine::Screen::width, h = engine::Screen::height;
    if (_useCustomSize) {
        w = width < 2 ? 1 : width;
        // The fraction is cut off: on a 1080 by 2400 screen, width 1 gives 2.22, so 2.
        h = static_cast<int>(static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width) *
                             static_cast<float>(w));
    }
    auto target = std::make_shared<engine::RenderTexture>(w, h, 24);
    if (_camToRender) _camToRender->targetTexture = target;
    if (material) material->SetTexture("_MainTex", target);
    _init = false;
}

}  // namespace Tolvern
