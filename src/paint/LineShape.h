#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "paint/IGPUDrawShape.h"

namespace Tolvern {
namespace Paint {

// A thick line of paint (a capsule around the segment); UseY 1 measures in 3D, 0 in the ground
// plane only.
struct LineShape : IGPUDrawShape {
    engine::Vector3 StartPositions;
    engine::Vector3 EndPosition;
    float Radius = 0.0f;
    engine::Color Color;
    std::int32_t UseY = 0;
    float Hardness = 0.0f;

    LineShape() = default;
    LineShape(engine::Vector3 start, engine::Vector3 end, float radius, engine::Color color, std::int32_t useY,
              float hardness)
        : StartPositions(start), EndPosition(end), Radius(radius), Color(color), UseY(useY), Hardness(hardness) {}

    static constexpr int Size =
        sizeof(float) * 3 * 2 + sizeof(float) + sizeof(float) * 4 + sizeof(std::int32_t) + sizeof(float);
};

}  // namespace Paint
}  // namespace Tolvern
