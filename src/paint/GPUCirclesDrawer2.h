#pragma once
// Draws up to 32 circles of one frame into a paintable's mask in a single pass, with the
// circle material made for exactly that many circles.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Renderer.h"
#include "paint/BatchCheck.h"
#include "paint/IShapeDrawer.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;

class GPUCirclesDrawer2 : public IShapeDrawer {
public:
    static constexpr int maxCircles = 32;

    explicit GPUCirclesDrawer2(PaintableRenderer* paintable);

    int ShapesToDrawCount() const override { return _circleCount; }
    // Growing shapes leave the last slot to instant ones.
    bool IsHasSpace() const override { return _circleCount <= 30; }
    void AddToDraw(const IGPUDrawShape& shape) override;
    void DrawAllShapes() override;
    void Dispose() override {}

    static engine::CommandBuffer& Command();
    // Makes room in a batch material for what a batch of `count` circles sets in it, so that
    // the first batch of that size allocates nothing (set-up).
    static void PrepareMaterial(engine::Material& material, int count);

private:
    PaintableRenderer* _paintable;
    engine::Renderer* _renderer;
    engine::Vector3 _circlePositions[maxCircles];
    float _circleRadiuses[maxCircles] = {};
    engine::Color _circleColors[maxCircles];
    float _circleHardness[maxCircles] = {};
    int _circleCount = 0;
    BatchCheck _check;
};

}  // namespace Paint
}  // namespace Tolvern
