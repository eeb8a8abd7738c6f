/*
 * Grows a circle from its start size: Clone copies the target circle and restarts the clock,
 * Animate turns the new draw time into CurrentRadius, and GetGpuShape packs that radius for
 * drawing, so Animate has to run between the other two.
 */
#include "paint/CPUDrawCircle.h"

#include "engine/time/Time.h"

namespace Tolvern {
namespace Paint {

// min/max as the game's maths library has them: a NaN draw time (0 / 0) settles at 1.
float AdvanceDrawTime(float drawTime, const SmoothDrawProperties& p) {
    float next = drawTime + engine::Time::deltaTime() / p.SmoothDuration;
    return next < 1.0f ? next : 1.0f;
}

float GrownRadius(float radius, float drawTime, const SmoothDrawProperties& p) {
    float t = drawTime > 0.0f ? drawTime : 0.0f;
    // Radius 10 with StartScale 0.4 gives 4 at draw time 0, 7 at 0.5 and 10 at 1.
    return radius - radius * (1.0f - p.StartScale) * (1.0f - t);
}

void CPUDrawCircle::Animate() {
    _drawTime = AdvanceDrawTime(_drawTime, SmoothProperties);
    CurrentRadius = GrownRadius(Radius, _drawTime, SmoothProperties);
}

const IGPUDrawShape& CPUDrawCircle::GetGpuShape() {
    _shape = CircleShape(Position, CurrentRadius, Color, Hardness);
    return _shape;
}

void CPUDrawCircle::Clone(PaintableRenderer* paintable, const IGPUDrawShape& shape, float delay,
                          SmoothDrawProperties properties) {
    const auto* circle = dynamic_cast<const CircleShape*>(&shape);
    if (!circle) return;
    Position = circle->Position;
    Radius = circle->Radius;
    Color = circle->Color;
    Hardness = circle->Hardness;
    _paintable = paintable;
    _isDrawn = false;
    // Below zero the draw time is the delay, during which GrownRadius holds the start size.
    _drawTime = -delay;
    SmoothProperties = properties;
}

}  // namespace Paint
}  // namespace Tolvern
