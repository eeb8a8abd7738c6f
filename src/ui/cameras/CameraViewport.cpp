#include "ui/cameras/CameraViewport.h"

#include "engine/render/Camera.h"
#include "ui/cameras/CamerasController.h"

namespace Tolvern {

bool CameraViewport::IsPointInViewport(engine::Vector3 point) {
    engine::Camera* camera = CamerasController::GetLevelCamera();
    if (!camera) return false;
    engine::Vector3 v = camera->WorldToViewportPoint(point);
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

}  // namespace Tolvern
