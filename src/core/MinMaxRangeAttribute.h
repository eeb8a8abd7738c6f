#pragma once
// Editor slider bounds. No run-time effect.
namespace Common {

struct MinMaxRangeAttribute {
    float Min;
    float Max;
    constexpr MinMaxRangeAttribute(float min, float max) : Min(min), Max(max) {}
};

}  // namespace Common
