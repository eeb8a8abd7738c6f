#pragma once
#include "core/MonoSingleton.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Tolvern {

// The scene's cameras: level (the match camera), loot, menu, UI and present.
class CamerasController : public MonoSingleton<CamerasController> {
public:
    engine::Camera* levelCamera = nullptr;
    engine::Transform* levelCameraTransform = nullptr;
    engine::Camera* lootCamera = nullptr;
    engine::Camera* menuCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* presentCamera = nullptr;

    // The level camera of the single instance, or null when there is none.
    static engine::Camera* GetLevelCamera();
    engine::Transform* GetLevelCameraTransform() const { return levelCameraTransform; }

    void SetCameras(engine::Camera* loot, engine::Camera* menu) {
        lootCamera = loot;
        menuCamera = menu;
    }
    void EnableLevelCamera(bool enable);
    void EnableMenuCamera(bool enable);
    void EnableUICamera(bool enable);
    // On: remembers the intro camera when it shows, else the menu camera when it shows (else
    // the one remembered before), switches it off and the loot-box camera on; off undoes it.
    void EnableLootCamera(bool enable);

private:
    engine::Camera* _previousActiveCamera = nullptr;
};

}  // namespace Tolvern
