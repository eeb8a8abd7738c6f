#pragma once
// A grid of equal cells for the children of its rectangle, filled row by row from the top left
// (or column by column), with a fixed column or row count or as many as fit the width.
//  - Cell i of the active children (sibling order) sits at padding + (column, row) · (cell +
//    spacing); its rectangle is anchored and pivoted at the top left of the parent and sized
//    to the cell (the child's own pivot is kept: its anchored position is moved to match).
//  - Inactive children keep no cell.
//  - Laid out by SetLayout() and again in each late update after the active children changed.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class GridLayoutGroup : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    float paddingLeft = 0;
    float paddingTop = 0;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout();
    int Columns() const;

protected:
    void LateUpdate() override;

private:
    int ActiveChildren() const;
    int laidOut_ = -1;
};

}  // namespace engine
