#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "paint/CircleShape.h"
#include "paint/ICPUDrawShape.h"

namespace Tolvern {
namespace Paint {

// Grows a circle from StartScale of its radius: it waits `delay` grow durations at the start
// size, then reaches full size linearly over SmoothDuration seconds of scaled time.
class CPUDrawCircle : public ICPUDrawShape {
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
    float CurrentRadius = 0.0f;
    float Hardness = 0.0f;
    engine::Color Color;
    SmoothDrawProperties SmoothProperties;

private:
    PaintableRenderer* _paintable = nullptr;
    float _drawTime = 0.0f;
    bool _isDrawn = false;
    CircleShape _shape;
};

// Growth shared by the animators: the next draw time and the radius it gives.
float AdvanceDrawTime(float drawTime, const SmoothDrawProperties& p);
float GrownRadius(float radius, float drawTime, const SmoothDrawProperties& p);

}  // namespace Paint
}  // namespace Tolvern
