#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace Tolvern {

// A plane 10 units wide (scaled) that exactly fills the main camera's view just beyond its near
// plane, facing it: a backdrop drawn in front of everything.
class CameraPlane : public engine::Behaviour {
public:
    engine::Camera* _mainCamera = nullptr;

    // Takes the scene's main camera, then places and scales the plane.
    void Init();
    // Places and scales the plane for the camera's current field of view and the screen.
    void UpdateFov();
};

// Renders a camera into a texture of the screen's size (or of a custom width with the
// screen's proportions) and shows it as its renderer material's main texture; done on the first
// frame with `_init` set.
class CameraToPlaneTexture : public engine::Behaviour {
public:
    engine::Camera* _camToRender = nullptr;
    bool _init = false;
    int width = 0;
    bool _useCustomSize = false;

protected:
    void Update() override;
};

}  // namespace Tolvern
