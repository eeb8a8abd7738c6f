#pragma once
// A UI rectangle, laid out in its parent rectangle. Rules (docs/engine.md, "UI event system"):
//   size = (anchorMax − anchorMin) · parent size + sizeDelta;
//   the pivot sits at parent rect min + lerp(anchorMin, anchorMax, pivot) · parent size +
//   anchoredPosition, in the parent's local space (relative to the parent's pivot);
//   rect() is the own rectangle relative to the own pivot.
// The root of a chain is the rectangle of a screen-space canvas: the screen divided by the
// canvas scale factor, pivot in the middle of the screen.
// One pose (docs/engine.md, "UI pose"): the object's Transform and this rectangle are views of the
// same state. The local position's x and y are the pivot's place in the parent rectangle
// (relative to the parent's pivot), so writing the Transform's local or world position moves the
// anchored position and the reverse; a screen-space root canvas sits at the screen's middle with
// the canvas scale, so world positions of UI objects are screen pixels. Rotation and scale of the
// Transforms apply to what is drawn, to hits and to every child.
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Component {
public:
    RectTransform();
    // Gives the Transforms the UI pose hooks (the rectangle's and the root canvas's views).
    static void InstallPoseHooks();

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
    // Own pivot in the root canvas's local space (origin at the screen's middle, canvas units),
    // through every Transform's pose.
    Vector2 CanvasPosition() const;

    // The drawn rectangle's corners in world space (screen pixels under a screen-space canvas):
    // bottom left, top left, top right, bottom right, as the Transforms pose them.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen bounds of the drawn rectangle (empty when it is drawn with no area, as at
    // scale 0) and the screen point its centre is drawn at.
    Rect DrawnScreenRect() const;
    Vector2 DrawnScreenCentre() const;
    // The layout's part of the local position: the anchor reference point in the parent
    // rectangle (relative to the parent's pivot), to which the anchored position is added.
    Vector2 AnchorReference() const;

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
    // A screen point as a point of the plane of a transform posed by `localToWorld` (screen
    // pixels, a view straight down the z axis); false when the plane is seen edge on or has no
    // area (a zero scale).
    static bool ScreenPointToPlane(const Matrix4x4& localToWorld, Vector2 screenPoint, Vector2* local);
};

}  // namespace engine
