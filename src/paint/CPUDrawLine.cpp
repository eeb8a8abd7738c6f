/*
 * Grows a line's radius with the two helpers declared in CPUDrawCircle.h, while both end points
 * stay as Clone copied them.
 */
#include "paint/CPUDrawLine.h"

#include "paint/CPUDrawCircle.h"

namespace Tolvern {
namespace Paint {

void CPUDrawLine::Animate() {
    _drawTime = AdvanceDrawTime(_drawTime, SmoothProperties);
    CurrentRadius = GrownRadius(Radius, _drawTime, SmoothProperties);
}

const IGPUDrawShape& CPUDrawLine::GetGpuShape() {
    _shape = LineShape(Position, Position2, CurrentRadius, Color, UseY ? 1 : 0, Hardness);
    return _shape;
}

void CPUDrawLine::Clone(PaintableRenderer* paintable, const IGPUDrawShape& shape, float delay,
                        SmoothDrawProperties properties) {
    const auto* line = dynamic_cast<const LineShape*>(&shape);
    // A shape of another type leaves this object exactly as it was, draw state included.
    if (!line) return;
    Position = line->StartPositions;
    Position2 = line->EndPosition;
    Radius = line->Radius;
    Color = line->Color;
    Hardness = line->Hardness;
    // Kept as a bool here and turned back into 1 or 0 by GetGpuShape.
    UseY = line->UseY > 0;
    _paintable = paintable;
    _isDrawn = false;
    _drawTime = -delay;
    SmoothProperties = properties;
}

}  // namespace Paint
}  // namespace Tolvern
