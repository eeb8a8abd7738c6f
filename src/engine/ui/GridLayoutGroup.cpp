/*
 * Places an object's active children in equal cells by writing their anchors, size and anchored
 * position. LateUpdate compares the number of active children with the number at the last
 * SetLayout and lays out again when they differ. A new cell size, spacing or sibling order leaves
 * that number alone, so it needs a direct call to SetLayout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ActiveChildren() const {
    int n = 0;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

int GridLayoutGroup::Columns() const {
    const int n = std::max(1, ActiveChildren());
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        // Rounded up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible: break;
    }
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    const float width = rect ? rect->rect().width - paddingLeft : cellSize.x;
    // The last column needs no gap after it, so one spacing is added to the width: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3.
    const int fit = static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::SetLayout() {
    const int columns = Columns();
    const int n = ActiveChildren();
    const int rows = std::max(1, (n + columns - 1) / columns);
    Transform* t = transform();
    int index = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        const int column = startAxis == Axis::Horizontal ? index % columns : index / rows;
        const int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
        // Counted before the rectangle check, so an active child without a rectangle still uses up
        // a cell.
        ++index;
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->sizeDelta = cellSize;
        const float left = paddingLeft + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Y points up from the parent's top edge, so rows go negative: a 100 × 100 cell at left 0,
        // top 0 with a centred pivot lands at (50, -50).
        rect->anchoredPosition = {left + cellSize.x * rect->pivot.x, -top - cellSize.y * (1 - rect->pivot.y)};
    }
    laidOut_ = n;
}

void GridLayoutGroup::LateUpdate() {
    if (ActiveChildren() != laidOut_) SetLayout();
}

}  // namespace engine
