#pragma once
// Canvases, their scaler and raycaster, and the graphics that take hits.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {

class Camera;
class Graphic;
class Sprite;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas();
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Camera* worldCamera = nullptr;

    // From the canvas scaler on the same object, 1 without one.
    float scaleFactor() const;
    // The canvas's size in canvas units: the screen over the scale factor.
    Vector2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera pointer events on this canvas carry: none for overlay canvases.
    Camera* eventCamera() const { return renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera; }
};

// scale = 2^lerp(log2(W / refW), log2(H / refH), match) when scaling with the screen size.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float Scale() const;
};

// A drawn UI element that can take pointer hits while it is a raycast target.
class Graphic : public Behaviour {
public:
    Graphic() { isGraphic_ = true; }
    Color color = Color::white;
    bool raycastTarget = true;
};

// The picture an image shows: either shared with its owner (a sprite made at run time) or a
// plain reference to one an asset keeps alive. Compares with both forms.
class SpriteRef {
public:
    SpriteRef() = default;
    SpriteRef(std::nullptr_t) {}
    SpriteRef(const Sprite* s) : ptr_(s) {}
    template <class S>
    SpriteRef(const std::shared_ptr<S>& s) : owned_(s), ptr_(s.get()) {}
    const Sprite* get() const { return ptr_; }
    const Sprite* operator->() const { return ptr_; }
    const Sprite& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    friend bool operator==(const SpriteRef& a, const SpriteRef& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const SpriteRef& a, const Sprite* b) { return a.ptr_ == b; }
    template <class S>
    friend bool operator==(const SpriteRef& a, const std::shared_ptr<S>& b) { return a.ptr_ == b.get(); }

private:
    std::shared_ptr<const Sprite> owned_;
    const Sprite* ptr_ = nullptr;
};

class Image : public Graphic {
public:
    SpriteRef sprite;
    float fillAmount = 1;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas: later drawn is on top
};

// Finds the graphics of its canvas under a screen point.
class GraphicRaycaster : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Appends every hit graphic of this canvas (enabled, active raycast targets whose
    // rectangle holds the point), walking the canvas's hierarchy in draw order.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // The enabled raycasters, in the order they were enabled; entries of destroyed objects are
    // dropped as they are met.
    static std::vector<Handle<GraphicRaycaster>>& Enabled();

private:
    void Walk(Transform* t, Canvas* canvas, Camera* cam, Vector2 point, int& depth,
              std::vector<RaycastResult>& results) const;
};

}  // namespace engine
