#include "engine/math/Mathf.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Passing the target means we arrived: stop there instead of oscillating back.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v += 1;
    return static_cast<int>(v);  // 2^31 wraps to INT_MIN, as an int shift would
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int upper = NextPowerOfTwo(value);
    if (upper == value) return value;
    int lower = static_cast<int>(static_cast<uint32_t>(upper) >> 1);
    if (upper <= 0) return lower;  // above 2^30 the next power does not fit
    // Ties go up.
    return (value - lower) < (upper - value) ? lower : upper;
}

}  // namespace engine
