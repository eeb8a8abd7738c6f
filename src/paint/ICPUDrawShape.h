#pragma once
#include "paint/IGPUDrawShape.h"
#include "paint/SmoothDrawProperties.h"

namespace Tolvern {
namespace Paint {

class PaintableRenderer;

// A pooled animator that grows one shape on screen.
class ICPUDrawShape {
public:
    virtual ~ICPUDrawShape() = default;
    virtual void Animate() = 0;
    virtual float DrawTime() const = 0;
    virtual bool IsDrawn() const = 0;
    virtual void SetIsDrawn(bool value) = 0;
    virtual PaintableRenderer* Paintable() const = 0;
    // The shape at its current size; valid until the next Animate or Clone.
    virtual const IGPUDrawShape& GetGpuShape() = 0;
    virtual void Clone(PaintableRenderer* paintable, const IGPUDrawShape& shape, float delay,
                       SmoothDrawProperties properties) = 0;
};

}  // namespace Paint
}  // namespace Tolvern
