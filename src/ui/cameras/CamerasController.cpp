/*
 * Switches the scene's cameras on and off, skipping those not assigned. Only the loot camera
 * involves state: it swaps with one remembered camera, so turning it off brings that one back.
 */
#include "ui/cameras/CamerasController.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Tolvern {

engine::Camera* CamerasController::GetLevelCamera() {
    CamerasController* cameras = Instance();
    return cameras ? cameras->levelCamera : nullptr;
}

namespace {
void Switch(engine::Camera* camera, bool enable) {
    if (camera) camera->SetEnabled(enable);
}
bool Shows(const engine::Camera* camera) {
    return camera && camera->enabled() && camera->gameObject()->activeInHierarchy();
}
}  // namespace

void CamerasController::EnableLevelCamera(bool enable) {
    Switch(levelCamera, enable);
}

void CamerasController::EnableMenuCamera(bool enable) {
    Switch(menuCamera, enable);
}

void CamerasController::EnableUICamera(bool enable) {
    Switch(uiCamera, enable);
}

void CamerasController::EnableLootCamera(bool enable) {
    // Only switching on chooses a camera. A repeated call with neither candidate showing keeps the
    // remembered one, so switching off still restores it.
    if (enable) {
        if (Shows(presentCamera))
            _previousActiveCamera = presentCamera;
        else if (Shows(menuCamera))
            _previousActiveCamera = menuCamera;
    }
    Switch(_previousActiveCamera, !enable);
    Switch(lootCamera, enable);
}

}  // namespace Tolvern
