#pragma once

namespace Tolvern {
namespace Paint {

// Marks the components that draw a paintable surface.
class IRenderer {
public:
    virtual ~IRenderer() = default;
};

}  // namespace Paint
}  // namespace Tolvern
