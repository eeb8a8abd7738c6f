/*
 * Moves the content by writing its anchoredPosition, from drags and from the velocity they leave
 * behind. A drag moves the content at once and adds the distance to dragStep_; LateUpdate later
 * turns that sum into velocity, or glides when no drag is on, then clamps and reports a changed
 * position. Bounds supplies the edges that the normalized position and the clamping are both
 * worked out from. It and Move use content unchecked, so their callers test it for null first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

Vector2 ScrollRect::ContentPosition() const { return content ? content->anchoredPosition : Vector2(0, 0); }

namespace {

// A rectangle's own rect relative to its pivot when its size does not depend on its parent.
bool OwnRect(const RectTransform* r, Vector2& min, Vector2& size) {
    if (r->anchorMin.x != r->anchorMax.x || r->anchorMin.y != r->anchorMax.y) return false;
    size = r->sizeDelta;
    min = Vector2(-size.x * r->pivot.x, -size.y * r->pivot.y);
    return true;
}

}  // namespace

// The two paths answer in different spaces, the view's own or the root canvas's, so only
// differences between the four results mean anything to a caller.
void ScrollRect::Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const {
    RectTransform* view = View();
    // The usual set-up, content right under a fixed-size view: measured in the view's space
    // without walking up to the canvas.
    Vector2 vMin, vSize;
    if (view && content->transform()->parent() == view->transform() && OwnRect(view, vMin, vSize)) {
        const Vector2 aMin = content->anchorMin, aMax = content->anchorMax, pivot = content->pivot;
        const Vector2 size(vSize.x * (aMax.x - aMin.x) + content->sizeDelta.x,
                           vSize.y * (aMax.y - aMin.y) + content->sizeDelta.y);
        // With a view 200 wide and pivot 0.5, vMin.x is -100. Content with x anchors 0 to 1, pivot
        // 0 and sizeDelta 100 is 300 wide with its anchor at -100; an anchoredPosition of -30 puts
        // its edges at -130 and 170.
        const Vector2 anchor(vMin.x + vSize.x * (aMin.x + (aMax.x - aMin.x) * pivot.x),
                             vMin.y + vSize.y * (aMin.y + (aMax.y - aMin.y) * pivot.y));
        const Vector2 at = anchor + content->anchoredPosition;
        contentMin = Vector2(at.x - size.x * pivot.x, at.y - size.y * pivot.y);
        contentMax = contentMin + size;
        viewMin = vMin;
        viewMax = vMin + vSize;
        return;
    }
    const Rect c = content->rect();
    const Vector2 cp = content->CanvasPosition();
    contentMin = cp + Vector2(c.xMin(), c.yMin());
    contentMax = cp + Vector2(c.xMax(), c.yMax());
    // Without a view the content's own edges stand in, which makes the scroll range and the clamp
    // offset zero.
    if (!view) {
        viewMin = contentMin;
        viewMax = contentMax;
        return;
    }
    const Rect v = view->rect();
    const Vector2 vp = view->CanvasPosition();
    viewMin = vp + Vector2(v.xMin(), v.yMin());
    viewMax = vp + Vector2(v.xMax(), v.yMax());
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    Vector2 result{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        // Edges -130 to 170 in a view from -100 to 100 leave a range of 100 and give 30 / 100 =
        // 0.3. The test also keeps a zero range out of the division.
        result[axis] = range <= 0 ? 0.0f : (vMin[axis] - cMin[axis]) / range;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    if (!content) return;
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    Vector2 delta{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
        if (range <= 0) continue;
        // The content's left edge must sit `value · range` before the view's.
        const float wantMin = vMin[axis] - value[axis] * range;
        // From -130, a value of 1 wants the left edge at -100 - 100 = -200, a delta of -70. Values
        // outside 0 to 1 are accepted here; under Clamped movement the next LateUpdate pulls a
        // scrolled axis back.
        delta[axis] = wantMin - cMin[axis];
    }
    content->anchoredPosition += delta;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

Vector2 ScrollRect::ClampOffset() const {
    if (!content || movementType != MovementType::Clamped) return {0, 0};
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    Vector2 offset{0, 0};
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float contentSize = cMax[axis] - cMin[axis];
        const float viewSize = vMax[axis] - vMin[axis];
        if (contentSize <= viewSize) {
            // Too small to scroll: it rests at the view's start (left, or top for vertical).
            offset[axis] = axis == 0 ? vMin[axis] - cMin[axis] : vMax[axis] - cMax[axis];
        } else if (cMin[axis] > vMin[axis]) {
            // The content is larger than the view here, so a gap can be open at one end only and
            // one correction closes it.
            offset[axis] = vMin[axis] - cMin[axis];
        } else if (cMax[axis] < vMax[axis]) {
            offset[axis] = vMax[axis] - cMax[axis];
        }
    }
    return offset;
}

void ScrollRect::Move(Vector2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->anchoredPosition += delta;
}

void ScrollRect::OnEnable() {
    hasLast_ = false;
    velocity = {0, 0};
    dragging_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!content) return;
    dragging_ = true;
    velocity = {0, 0};
    dragStep_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const Canvas* canvas = content ? content->canvas() : nullptr;
    const float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // At a scale factor of 2, a delta of 10 moves the content 5 units.
    DragBy(eventData.delta / (scale > 0 ? scale : 1.0f));
}

void ScrollRect::DragBy(Vector2 delta) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    const Vector2 before = content->anchoredPosition;
    Move(delta);
    const Vector2 clamp = ClampOffset();
    if (clamp.x != 0 || clamp.y != 0) content->anchoredPosition += clamp;
    // Measured after clamping, so pushing against an edge builds no speed: a drag of 30 with 10
    // left to go adds 10.
    dragStep_ += content->anchoredPosition - before;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        if (inertia && dt > 0) {
            const Vector2 speed = dragStep_ / dt;
            // At dt 0.02 a step of 6 is a speed of 300, and velocity goes from 0 to 60. Frames
            // without drag movement blend towards 0, so holding still before release weakens the
            // glide.
            velocity = Vector2::Lerp(velocity, speed, dt * 10);
        }
    } else if (velocity.x != 0 || velocity.y != 0) {
        if (inertia && dt > 0) {
            // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
            // 1000 is 135 after one second.
            const float k = std::pow(decelerationRate, dt);
            velocity = velocity * k;
            if (std::fabs(velocity.x) < 1) velocity.x = 0;
            if (std::fabs(velocity.y) < 1) velocity.y = 0;
            Move(velocity * dt);
        } else {
            velocity = {0, 0};
        }
    }
    // Cleared once the velocity has used it, or the same movement would count again next frame.
    dragStep_ = {0, 0};
    const Vector2 clamp = ClampOffset();
    if (clamp.x != 0 || clamp.y != 0) {
        content->anchoredPosition += clamp;
        // Only the axis that hit an edge stops; the other glides on.
        if (clamp.x != 0) velocity.x = 0;
        if (clamp.y != 0) velocity.y = 0;
    }
    const Vector2 now = content->anchoredPosition;
    // The position was read before the call, so a listener that moves the content causes another
    // event in the next late update.
    if (!hasLast_ || now.x != lastPosition_.x || now.y != lastPosition_.y) onValueChanged.Invoke(normalizedPosition());
    lastPosition_ = now;
    hasLast_ = true;
}

}  // namespace engine
