#pragma once
// The right edge of a UI rectangle relative to its anchors, moved with the left edge held: how
// the hero way's bars grow.
#include "engine/ui/RectTransform.h"

namespace Tolvern {

inline float RightOffset(const engine::RectTransform* rect) { return rect ? rect->offsetMax().x : 0; }

inline void SetRightOffset(engine::RectTransform* rect, float right) {
    if (!rect) return;
    const float d = right - rect->offsetMax().x;
    rect->sizeDelta.x += d;
    rect->anchoredPosition.x += d * rect->pivot.x;
}

}  // namespace Tolvern
