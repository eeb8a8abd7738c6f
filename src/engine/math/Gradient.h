#pragma once
// A colour ramp over [0, 1]: colour keys and alpha keys, each sorted by time, evaluated
// separately and combined. Blend interpolates linearly between the two keys around t; Fixed
// takes the first key at or after t. Before the first key the first key holds, after the last
// the last. With no keys of a kind the ramp is white (colour) or opaque (alpha).
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    // Keys are kept sorted by time (stable for equal times).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_{{Color(1, 1, 1, 1), 0}, {Color(1, 1, 1, 1), 1}};
    std::vector<GradientAlphaKey> alphaKeys_{{1, 0}, {1, 1}};
};

}  // namespace engine
