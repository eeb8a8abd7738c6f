#pragma once
// A scroll view: drags move its content inside the viewport, and after a drag the content
// glides on with its velocity, slowed by the deceleration rate.
//  - Moves in late update by the unscaled frame time: velocity ·= decelerationRate^dt while not
//    dragged (inertia on), stopping below 1 unit/s; without inertia it stops at the drag's end.
//  - While dragged the velocity follows the drag's speed: lerp(velocity, step / dt, dt · 10).
//  - Clamped movement keeps the content covering the viewport on each scrolled axis (a content
//    smaller than the viewport rests at its start); Unrestricted moves it anywhere.
//  - normalizedPosition per axis: 0 at the content's left/bottom edge on the viewport's, 1 at
//    its right/top; 0 when the content is no larger than the viewport. Setting it moves the
//    content.
//  - onValueChanged(normalizedPosition) once per late update in which the content moved (by a
//    drag, inertia, clamping, code writing its position or normalizedPosition), and in the
//    first late update after it is enabled, so listeners see where the view opens.
// Content and viewport are measured in canvas units from their rectangles, so anchors and
// pivots of either may be anything. A null viewport is the scroll view's own rectangle.
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{0, 0};
    SceneEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = {0, 0}; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Moves the content by a drag of `delta` canvas units (the pointer path ends here).
    void DragBy(Vector2 delta);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content and view edges in canvas units: min and max per axis.
    void Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
    // How far the content must move to cover the view again on the scrolled axes.
    Vector2 ClampOffset() const;
    void Move(Vector2 delta);
    Vector2 ContentPosition() const;

    bool dragging_ = false;
    Vector2 dragStep_{0, 0};      // moved by drags since the last late update
    Vector2 lastPosition_{0, 0};  // content position at the last late update
    bool hasLast_ = false;
};

}  // namespace engine
