/*
 * Tests canvas points against a mask's rectangle, and fits a rectangle to the preferred size of
 * the text on the same object.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

bool Mask::Contains(Vector2 canvasPoint) const {
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->rect();
    // The rectangle is relative to its pivot, so the point is too from here on; points on the
    // edges count as inside.
    const Vector2 p = canvasPoint - rt->CanvasPosition();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void ContentSizeFitter::SetLayoutNow() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    const Text* text = gameObject()->GetComponent<Text>();
    if (!rt || !text) return;
    if (horizontalFit == FitMode::PreferredSize) rt->sizeDelta.x = text->preferredWidth();
    if (verticalFit == FitMode::PreferredSize) rt->sizeDelta.y = text->preferredHeight();
}

}  // namespace engine
