#include "weapons/Parabaloid.h"

#include <cmath>

#include "engine/math/Random.h"

namespace Tolvern::Weapon {

// In double: for a nearly level end the apex position is a difference of nearly equal terms,
// and in float the apex would miss its height by a tenth.
Parabaloid::Curve Parabaloid::Fit(float maxHeight, float heightDiff, float distance) {
    double h = heightDiff;
    if (std::fabs(h) < 0.01) h = 0.01;
    const double D = distance;
    const double top = h > 0 ? maxHeight + h : maxHeight;
    const double v = (2 * D * std::sqrt(top * (top - h)) - 2 * D * top) / (-2 * h);
    const double k = h / (D * D - 2 * v * D);
    return {k, v};
}

float Parabaloid::GetAngle(float maxHeight, float heightDiff, float distance, float) {
    const Curve c = Fit(maxHeight, heightDiff, distance);
    return static_cast<float>(std::atan(2 * c.k * 0.01 - 2 * c.k * c.v) * 180 / 3.1415927);
}

float Parabaloid::GetHeight(float maxHeight, float heightDiff, float distance, float time) {
    const Curve c = Fit(maxHeight, heightDiff, distance);
    const double s = static_cast<double>(distance) * time;
    return static_cast<float>(c.k * s * s - 2 * c.k * c.v * s);
}

Parabaloid::ParabaloidSettings Parabaloid::RangeDestination(ParabaloidSettings settings, float radius) {
    const engine::Vector2 p = engine::Random::insideUnitCircle();
    settings.EndPosition.x += p.x * radius;
    settings.EndPosition.z += p.y * radius;
    return settings;
}

}  // namespace Tolvern::Weapon
