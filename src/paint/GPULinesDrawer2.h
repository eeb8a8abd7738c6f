#pragma once
// Draws up to 8 lines of one frame into a paintable's mask in a single pass.
#include "engine/render/CommandBuffer.h"
#include "engine/render/Renderer.h"
#include "paint/BatchCheck.h"
#include "paint/IShapeDrawer.h"
#include "paint/LineShape.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;

class GPULinesDrawer2 : public IShapeDrawer {
public:
    static constexpr int maxLines = 8;

    explicit GPULinesDrawer2(PaintableRenderer* paintable);

    int ShapesToDrawCount() const override { return _lineCount; }
    bool IsHasSpace() const override { return _lineCount < 7; }
    void AddToDraw(const IGPUDrawShape& shape) override;
    void DrawAllShapes() override;
    void Dispose() override {}

    static engine::CommandBuffer& Command();

private:
    PaintableRenderer* _paintable;
    engine::Renderer* _renderer;
    LineShape _lines[maxLines];
    int _lineCount = 0;
    BatchCheck _check;
};

}  // namespace Paint
}  // namespace Tolvern
