/*
 * Defines a two-float value type that is passed by value throughout, with its arithmetic inline
 * and the heavier operations only declared. Conversion to Vector3 is implicit and conversion back
 * is explicit, so z is dropped only on request. Equality is approximate, which matters wherever
 * these vectors are compared or used as keys.
 */
#pragma once
#include <ostream>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

// A forward declaration is enough, because Vector3 appears below only as a return type and a
// reference.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Declared here and defined after the struct, since a constant of the type's own kind cannot
    // be initialised while the type is still incomplete.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // Index 0 is x and every other index is y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    // Vectors of magnitude <= 1e-5 normalise to zero.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx, y = ny; }
    // "(x, y, ...)" with each component in fixed-point with the given decimals (runtime rounding).
    std::string ToString(int decimals = 2) const;

    // Equals the product of the lengths and the cosine of the angle, so perpendicular vectors give
    // 0.
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // Unsigned, in degrees from 0 to 180; SignedAngle adds the direction of the turn.
    static float Angle(Vector2 from, Vector2 to);
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // Leaves t as given, so values outside 0..1 extrapolate along the line through a and b.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Only shortens: a vector already within maxLength comes back unchanged.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Turns v by 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    // currentVelocity is both input and output; the caller keeps it between steps.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    // Drops z / adds z = 0.
    operator Vector3() const;
    explicit Vector2(const Vector3& v);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
// Multiplies component by component, like Scale; use Dot for the scalar product.
inline Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}
inline Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
inline Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
inline Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
// There is no guard for d = 0, which gives infinities or NaN by the floating-point rules.
inline Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
// Approximate: squared distance below 1e-10.
inline bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    // Components 5e-6 apart give 2.5e-11 and count as equal; 2e-5 apart gives 4e-10 and does not.
    // The relation is not transitive, and a NaN difference compares as unequal.
    return dx * dx + dy * dy < 9.99999944e-11f;
}
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}
std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace engine
