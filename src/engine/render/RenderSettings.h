#pragma once
// Scene-wide lighting values, kept for the game to set and read back.
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    static inline Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;
};

}  // namespace engine
