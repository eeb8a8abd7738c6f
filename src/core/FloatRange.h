#pragma once
#include "engine/math/Random.h"

namespace Common {

struct FloatRange {
    float Min = 0;
    float Max = 0;
    // Uniform in [Min, Max], both ends included.
    float RandomValue() const { return engine::Random::Range(Min, Max); }
};

}  // namespace Common
