/*
 * Turns one shared xorshift128 state into numbers, points and rotations. Each sampler pulls raw
 * words through NextUInt, maps them to the unit interval and then shapes them so the density is
 * even over its domain. Changing the number or order of draws changes the sequence every later
 * call sees for a given seed.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
constexpr uint32_t kSeedMultiplier = 1812433253u;

// The state cannot come out all zero: if the seed is 0, s1 becomes 1.
Random::State Seeded(int seed) {
    Random::State s;
    s.s0 = static_cast<uint32_t>(seed);
    s.s1 = s.s0 * kSeedMultiplier + 1u;
    s.s2 = s.s1 * kSeedMultiplier + 1u;
    s.s3 = s.s2 * kSeedMultiplier + 1u;
    return s;
}

// [0, 1) with 24 bits, for angles where 2*pi and 0 must not both appear.
double UnitHalfOpen(uint32_t u) {
    return (u >> 8) * (1.0 / 16777216.0);
}
// Dividing the low 23 bits by their largest value, 8388607, makes both 0 and 1 reachable.
double UnitClosed(uint32_t u) {
    return (u & 0x7FFFFFu) / 8388607.0;
}
}  // namespace

Random::State Random::state_ = Seeded(0);

void Random::InitState(int seed) {
    state_ = Seeded(seed);
}
Random::State Random::state() {
    return state_;
}
void Random::SetState(const State& s) {
    state_ = s;
    // An all-zero xorshift state would only ever produce zeros.
    if (state_.s0 == 0 && state_.s1 == 0 && state_.s2 == 0 && state_.s3 == 0) state_ = Seeded(0);
}

uint32_t Random::NextUInt() {
    // xorshift128
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float Random::value() {
    return static_cast<float>(UnitClosed(NextUInt()));
}

float Random::Range(float min, float max) {
    float t = value();
    // Blend form so t = 0 and t = 1 give exactly min and max.
    float r = min * (1.0f - t) + max * t;
    float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
    // Rounding in the blend may land just outside the bounds, and Clamp needs them in ascending
    // order.
    return Mathf::Clamp(r, lo, hi);
}

int Random::Range(int min, int max) {
    // Drawn before the equality test so that an empty range still uses up one draw.
    uint32_t u = NextUInt();
    if (min == max) return min;
    if (min < max) {
        // The subtraction is done in 64 bits: INT_MIN to INT_MAX spans 4294967295, too big for int
        // but not for uint32_t.
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + u % span);
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    // For (7, -20) the span is 27, so results run from 7 down to 7 - 26 = -19.
    return static_cast<int>(static_cast<int64_t>(min) - u % span);
}

Vector2 Random::insideUnitCircle() {
    // Area grows with the radius squared, so the square root spreads points evenly; a quarter of
    // them fall within radius 0.5.
    double r = std::sqrt(UnitClosed(NextUInt()));
    double a = UnitHalfOpen(NextUInt()) * 2.0 * 3.14159265358979323846;
    return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
}

Vector3 Random::onUnitSphere() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z does not crowd the poles.
    double z = UnitClosed(NextUInt()) * 2.0 - 1.0;
    double a = UnitHalfOpen(NextUInt()) * 2.0 * 3.14159265358979323846;
    double rxy = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {static_cast<float>(rxy * std::cos(a)), static_cast<float>(rxy * std::sin(a)),
            static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() {
    Vector3 dir = onUnitSphere();
    // Volume grows with the radius cubed, hence the cube root: one eighth of points fall within
    // 0.5.
    float r = static_cast<float>(std::cbrt(UnitClosed(NextUInt())));
    return dir * r;
}

Quaternion Random::rotation() {
    // Shoemake's uniform quaternion from three uniforms.
    double u1 = UnitClosed(NextUInt());
    double u2 = UnitHalfOpen(NextUInt()) * 2.0 * 3.14159265358979323846;
    double u3 = UnitHalfOpen(NextUInt()) * 2.0 * 3.14159265358979323846;
    double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                                  static_cast<float>(b * std::sin(u3)),
                                  static_cast<float>(b * std::cos(u3))});
}

}  // namespace engine
