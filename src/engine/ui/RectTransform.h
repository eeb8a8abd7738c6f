#pragma once
// A UI rectangle, laid out in its parent rectangle. Rules (docs/engine.md, "UI event system"):
//   size = (anchorMax − anchorMin) · parent size + sizeDelta;
//   the pivot sits at parent rect min + lerp(anchorMin, anchorMax, pivot) · parent size +
//   anchoredPosition, in the parent's local space (relative to the parent's pivot);
//   rect() is the own rectangle relative to the own pivot.
// The root of a chain is the rectangle of a screen-space canvas: the screen divided by the
// canvas scale factor, pivot in the middle of the screen. UI rectangles are axis-aligned: the
// transforms' rotation and scale below the canvas are not applied.
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2(1, 1) - pivot); }

    Rect rect() const;
    // The parent rectangle this one is laid out in (null at the root of the chain).
    RectTransform* parentRect() const;
    // The canvas this rectangle belongs to (the nearest one up the hierarchy, itself included).
    Canvas* canvas() const;
    // Own pivot in the canvas's local space (origin at the screen's middle, canvas units).
    Vector2 CanvasPosition() const;

    // Size changes: in the canvas and layout phase (11) of each frame, a rectangle that has
    // listeners and is active compares its size with the size seen at the last check (or when
    // the first listener came) and, when it differs, calls every listener in the order they
    // came. A change made while inactive is heard in the first frame active again.
    int AddDimensionsChangeListener(std::function<void()> fn);
    void RemoveDimensionsChangeListener(int token);
    static void CheckDimensionsAll();
    static void InstallFrameHook();

private:
    friend class RectTransformUtility;
    // rect() and CanvasPosition() together, in one walk of the chain; false for a chain too
    // deep for it (the two are then worked out level by level).
    bool Layout(Rect* ownRect, Vector2* canvasPosition) const;
    Rect RectByLevels() const;
    Vector2 CanvasPositionByLevels() const;

    std::vector<std::pair<int, std::function<void()>>> dimensionListeners_;
    Vector2 lastSize_;
    int nextListenerToken_ = 1;
};

class RectTransformUtility {
public:
    // Screen pixel → local point of `rect`, relative to its pivot. A null camera is the overlay
    // case; a screen-space camera canvas fills its camera's view, so the same mapping holds.
    // False for rectangles outside any screen-space canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2* localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
};

}  // namespace engine
