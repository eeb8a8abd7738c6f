#pragma once
#include "paint/IGPUDrawShape.h"

namespace Tolvern {
namespace Paint {

// Collects one paintable's shapes of a frame and draws them in one pass.
class IShapeDrawer {
public:
    virtual ~IShapeDrawer() = default;
    virtual int ShapesToDrawCount() const = 0;
    virtual bool IsHasSpace() const = 0;
    virtual void AddToDraw(const IGPUDrawShape& shape) = 0;
    virtual void DrawAllShapes() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Paint
}  // namespace Tolvern
