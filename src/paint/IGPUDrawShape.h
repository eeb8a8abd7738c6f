#pragma once

namespace Tolvern {
namespace Paint {

// Marks the shape values a GPU drawer accepts.
class IGPUDrawShape {
public:
    virtual ~IGPUDrawShape() = default;
};

}  // namespace Paint
}  // namespace Tolvern
