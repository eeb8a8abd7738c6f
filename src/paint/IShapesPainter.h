/*
 * Defines what a painter offers to its callers: paintables are added and removed, shapes are
 * handed over to be drawn at once or grown over time, and separate calls draw them.
 */
#pragma once
#include "engine/math/Vector3.h"
#include "paint/IGPUDrawShape.h"
#include "paint/SmoothDrawProperties.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;

// Batches the shapes of one kind for every registered paintable.
class IShapesPainter {
public:
    virtual ~IShapesPainter() = default;
    virtual void AddPaintable(PaintableRenderer* paintable) = 0;
    virtual void RemovePaintable(PaintableRenderer* paintable) = 0;
    virtual void CPUDrawVisibleShapes() = 0;
    virtual void GPUDrawShapes() = 0;
    virtual void ClearShapes() = 0;
    virtual void AddShapeToDrawInstant(PaintableRenderer* paintable, const IGPUDrawShape& shape) = 0;
    // The position is passed separately because IGPUDrawShape exposes no data. The delay and
    // smoothProps match what ICPUDrawShape::Clone takes.
    virtual void TryAnimateShapeOrInstant(PaintableRenderer* paintable, engine::Vector3 position,
                                          const IGPUDrawShape& shape, float delay,
                                          SmoothDrawProperties smoothProps) = 0;
};

}  // namespace Paint
}  // namespace Tolvern
