#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "paint/IGPUDrawShape.h"

namespace Tolvern {
namespace Paint {

// A filled circle of paint around a world position, with a soft edge set by Hardness.
struct CircleShape : IGPUDrawShape {
    engine::Vector3 Position;
    float Radius = 0.0f;
    engine::Color Color;
    float Hardness = 0.0f;

    CircleShape() = default;
    CircleShape(engine::Vector3 position, float radius, engine::Color color, float hardness)
        : Position(position), Radius(radius), Color(color), Hardness(hardness) {}

    // Packed size of the fields.
    static constexpr int Size = sizeof(float) * 3 + sizeof(float) + sizeof(float) * 4 + sizeof(float);
};

}  // namespace Paint
}  // namespace Tolvern
