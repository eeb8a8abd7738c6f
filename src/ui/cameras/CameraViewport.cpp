/*
 * Projects a world point with the level camera; depth is tested too, since a point behind can
 * still map into 0..1.
 */
#include "ui/cameras/CameraViewport.h"

#include "engine/render/Camera.h"
#include "ui/cameras/CamerasController.h"

namespace Tolvern {

bool CameraViewport::IsPointInViewport(engine::Vector3 point) {
    engine::Camera* camera = CamerasController::GetLevelCamera();
    if (!camera) return false;
    engine::Vector3 v = camera->WorldToViewportPoint(point);
    return IsInRange01(v.x) && IsInRange01(v.y) && IsMoreThan0(v.z);
}

}  // namespace Tolvern
