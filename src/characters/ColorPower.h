/*
 * Pairs a colour with a strength as a plain value, white at power 0 by default; SetChange replaces
 * both together.
 */
#pragma once
#include "engine/math/Color.h"

namespace Tolvern {

// A glow: colour and power.
struct ColorPower {
    engine::Color Color = engine::Color::white;
    float Power = 0;
    ColorPower() = default;
    ColorPower(engine::Color color, float power) : Color(color), Power(power) {}
    void SetChange(engine::Color color, float power) {
        Color = color;
        Power = power;
    }
};

}  // namespace Tolvern
