#pragma once
// A texture whose every row is a colour ramp sampled across its width.
#include <memory>

#include "engine/math/Gradient.h"
#include "engine/render/Texture2D.h"

class GradientTexGen {
public:
    // width x height, 32-bit colour with alpha, no mipmaps, bilinear; column x holds the ramp at
    // x / (width - 1). A single column holds the ramp's start.
    static std::unique_ptr<engine::Texture2D> Create(const engine::Gradient& gradient, int width, int height);
};
