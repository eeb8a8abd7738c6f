/*
 * Holds one growing line: the target copied from a LineShape, the draw time that drives its
 * growth, and the shape built from both for drawing.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "paint/ICPUDrawShape.h"
#include "paint/LineShape.h"

namespace Tolvern {
namespace Paint {

// Grows a line's radius the way CPUDrawCircle grows a circle.
class CPUDrawLine : public ICPUDrawShape {
public:
    void Animate() override;
    float DrawTime() const override { return _drawTime; }
    bool IsDrawn() const override { return _isDrawn; }
    void SetIsDrawn(bool value) override { _isDrawn = value; }
    PaintableRenderer* Paintable() const override { return _paintable; }
    const IGPUDrawShape& GetGpuShape() override;
    void Clone(PaintableRenderer* paintable, const IGPUDrawShape& shape, float delay,
               SmoothDrawProperties properties) override;

    engine::Vector3 Position;
    engine::Vector3 Position2;
    float Radius = 0.0f;
    // Written by Animate and not by Clone, so it is out of date until the first Animate after a
    // Clone.
    float CurrentRadius = 0.0f;
    float Hardness = 0.0f;
    engine::Color Color;
    SmoothDrawProperties SmoothProperties;
    bool UseY = false;

private:
    PaintableRenderer* _paintable = nullptr;
    float _drawTime = 0.0f;
    bool _isDrawn = false;
    // GetGpuShape returns a reference to this, so its next call overwrites what an earlier caller
    // still holds.
    LineShape _shape;
};

}  // namespace Paint
}  // namespace Tolvern
