#pragma once
// Float helpers with the reference engine's semantics. Transcendental functions compute in
// double and round the result to float, so results do not depend on the float libm.
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

// Float -> int conversion the way the game's runtime does it on our targets: truncation toward
// zero, and INT_MIN for NaN, infinities and anything outside the int range (C++ leaves those
// undefined, so every cast of a computed float goes through here).
inline int ToInt32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
    return static_cast<int>(v);
}
inline int ToInt32(float v) {
    return ToInt32(static_cast<double>(v));
}
inline int64_t ToInt64(double v) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(v);
}

// Round to nearest, ties to even, independent of the FPU rounding mode.
inline double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 57.29578f;
    // Smallest positive denormal, as the reference defines it.
    static constexpr float Epsilon = 1.401298e-45f;

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Pow(float f, float p) {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    // 2^p; exact for whole p, which the easing curves rely on.
    static float Exp2(float p) { return static_cast<float>(std::exp2(static_cast<double>(p))); }
    static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float p) {
        return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
    }
    static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Of several values; an empty list gives 0.
    static float Min(std::initializer_list<float> values) {
        return Fold(values, [](float a, float b) { return Min(a, b); });
    }
    static float Max(std::initializer_list<float> values) {
        return Fold(values, [](float a, float b) { return Max(a, b); });
    }
    static int Min(std::initializer_list<int> values) {
        return Fold(values, [](int a, int b) { return Min(a, b); });
    }
    static int Max(std::initializer_list<int> values) {
        return Fold(values, [](int a, int b) { return Max(a, b); });
    }
    // Sign(0) is 1, as in the reference.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }
    static float Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }
    // Half to even: Round(2.5) = 2, Round(3.5) = 4.
    static float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
    static int FloorToInt(float f) { return ToInt32(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return ToInt32(std::ceil(static_cast<double>(f))); }
    static int RoundToInt(float f) { return ToInt32(RoundHalfEven(f)); }

    static float Clamp(float v, float min, float max) {
        if (v < min) return min;
        if (v > max) return max;
        return v;
    }
    static int Clamp(int v, int min, int max) {
        if (v < min) return min;
        if (v > max) return max;
        return v;
    }
    static float Clamp01(float v) {
        if (v < 0.0f) return 0.0f;
        if (v > 1.0f) return 1.0f;
        return v;
    }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    static float InverseLerp(float a, float b, float value) {
        if (a != b) return Clamp01((value - a) / (b - a));
        return 0.0f;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Wraps t into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // Lands exactly on target once it is within maxDelta.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        target = current + delta;
        return MoveTowards(current, target, maxDelta);
    }
    // Critically damped spring towards target; never overshoots.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

private:
    template <typename T, typename F>
    static T Fold(std::initializer_list<T> values, F pick) {
        if (values.size() == 0) return T{};
        T r = *values.begin();
        for (T v : values) r = pick(r, v);
        return r;
    }
};

}  // namespace engine
