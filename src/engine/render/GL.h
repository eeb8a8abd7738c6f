#pragma once
#include "engine/math/Color.h"

namespace engine {

class GL {
public:
    // Clears RenderTexture::active. The screen (no active target) keeps no texels, so clearing
    // it does nothing. Depth is recorded only.
    static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);
};

}  // namespace engine
