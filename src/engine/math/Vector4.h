/*
 * Defines a four-float value type with component-wise arithmetic, approximate equality and
 * conversions to and from the smaller vectors. Widening is implicit and fills the new components
 * with 0, while narrowing must be written out because it drops data. The conversions are inline,
 * so both smaller types have to be complete here.
 */
#pragma once
#include <ostream>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w becomes 0, not 1; code that needs a homogeneous point must pass all four components.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Together with the Vector2 constructor, this lets smaller vectors be passed wherever a
    // Vector4 is expected.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static const Vector4 zero, one;

    // Index 3 and any value outside 0..2 select w; nothing is range-checked.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Includes w, so the length differs from that of the xyz part unless w is 0.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const;
    // "(x, y, ...)" with each component in fixed-point with the given decimals (runtime rounding).
    std::string ToString(int decimals = 2) const;

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Clamps t to 0..1 before blending; w is blended like the other components.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

// Defined outside the struct because its type must be complete first.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

inline Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
inline Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
inline Vector4 operator*(float d, Vector4 a) {
    return a * d;
}
// No zero check; normalized() tests the length before using this.
inline Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
inline bool operator==(Vector4 a, Vector4 b) {
    // The limit matches the smaller vectors: a total distance under about 1e-5 across all four
    // components counts as equal.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
inline bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}
std::ostream& operator<<(std::ostream& os, Vector4 v);

// Placed after operator/, which its body needs to find; lengths up to 1e-5 return zero.
inline Vector4 Vector4::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero;
}

}  // namespace engine
