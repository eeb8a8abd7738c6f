#pragma once
// A camera on a game object: its lens and viewport over the object's pose, the conversions of
// CameraProjection, visibility of renderers and rendering into a target texture.
//
// Every frame's render phase runs the pre-render callbacks of each enabled camera (by depth,
// then creation) and marks each renderer visible when its world bounds met the view of at least
// one of them. Cameras with a target texture also draw into it; without one there is no screen
// to keep, so nothing is drawn.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/render/CameraProjection.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Renderer;
class RenderTexture;

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // --- lens and target
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Rect rect{0, 0, 1, 1};  // viewport rectangle, 0..1 of the target
    float depth = 0.0f;
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    std::shared_ptr<RenderTexture> targetTexture;

    Rect pixelRect() const;
    float aspect() const { return projection().aspect(); }
    CameraProjection projection() const;

    // --- conversions (x, y and eye depth; depth < 0 behind the camera)
    Vector3 WorldToViewportPoint(Vector3 world) const { return projection().WorldToViewportPoint(world); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreenPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 v) const { return projection().ViewportToWorldPoint(v); }
    Vector3 ScreenToWorldPoint(Vector3 s) const { return projection().ScreenToWorldPoint(s); }
    Vector3 ScreenToViewportPoint(Vector3 s) const { return projection().ScreenToViewportPoint(s); }
    Vector3 ViewportToScreenPoint(Vector3 v) const { return projection().ViewportToScreenPoint(v); }
    Ray ScreenPointToRay(Vector3 s) const { return projection().ScreenPointToRay(s); }
    Ray ViewportPointToRay(Vector3 v) const { return projection().ViewportPointToRay(v); }

    // True when the world box can be seen: it lies at least partly inside the view volume.
    bool CanSee(const Bounds& worldBounds) const;

    // Draws the renderers it can see into targetTexture (cleared to backgroundColor first) with
    // each shader's forward colour, nearest surface in front. No target: nothing happens.
    void Render();

    // --- all cameras
    // The first enabled camera (by creation) whose object is tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();  // every camera alive, in creation order
    static int allCamerasCount();                     // enabled ones
    // Raised for each enabled camera just before it renders in the render phase.
    static StaticEvent<Camera*> onPreRender;  // subscribers dropped by Engine::Reset

    // The render phase (the frame loop calls it; tests may too). It works out the visibility of
    // watched renderers (Renderer::AddVisibilityWatcher) and keeps the enabled cameras' views
    // for the others, which decide theirs when read.
    static void RenderAll();
    // Render phases run so far (counts on across engine resets).
    static uint64_t RenderPasses();
    // Whether the renderer, as it is now, meets a view kept by the last render phase.
    static bool SeenAtLastRender(const Renderer& r);

private:
    std::vector<float> depthBuffer_;
};

}  // namespace engine
