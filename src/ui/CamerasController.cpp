/*
 * Reads the level camera from the shared instance, null without one.
 */
#include "ui/CamerasController.h"

namespace Tolvern {

engine::Camera* CamerasController::GetLevelCamera() {
    CamerasController* cameras = Instance();
    return cameras ? cameras->levelCamera : nullptr;
}

}  // namespace Tolvern
