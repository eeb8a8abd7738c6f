/*
 * Defines the three-float value type used for positions, directions and velocities, with its
 * constants and arithmetic inline. Objects are copied freely and hold no resources. Operations
 * that would divide by a near-zero length return a defined fallback, while the plain division
 * operators do not check. Equality is approximate, as in Vector2.
 */
#pragma once
#include <ostream>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Leaves z at 0, so a pair of numbers lies in the xy plane.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    // Defined below the struct, where the type is complete.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    // Index 0 is x, 1 is y and anything else is z, without a range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Avoids the square root, so prefer it when only comparing lengths; compare it against a
    // squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    // Vectors of magnitude <= 1e-5 normalise to zero.
    Vector3 normalized() const { return Normalize(*this); }
    // Changes this vector in place, unlike the static overload, which returns a new one.
    void Normalize() { *this = Normalize(*this); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }
    // "(x, y, ...)" with each component in fixed-point with the given decimals (runtime rounding).
    std::string ToString(int decimals = 2) const;

    static Vector3 Normalize(Vector3 v);
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs and zero for parallel ones. Order matters: up
    // with forward gives right, and swapping them gives left.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    // Unsigned angle in degrees; 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle from -> to, signed by the rotation sense about axis (clockwise looking along it).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Clamps t to 0..1, so the result stays between a and b; LerpUnclamped does not.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Blends direction along the arc and length linearly, with t clamped to 0..1. Opposite vectors
    // still get a valid path.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // Lands exactly on target once it is within maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // The angle limit is in radians, although Angle reports degrees. Direction and length approach
    // the target separately, each with its own limit.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Component-wise multiplication is offered only under this name; there is no operator for two
    // Vector3 values.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Gives the part of v along onNormal, which may have any length; a near-zero onNormal gives
    // zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Returns v unchanged for a degenerate normal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // The normal must have unit length, because the formula does not divide by its squared length.
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Eases towards target as a damped spring. The caller stores currentVelocity between calls,
    // normally starting from zero, and passes the time since the last call as deltaTime.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime) {
        // An infinite speed limit switches the distance clamp off.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }
};

// Being constexpr and inline, these are ready before any dynamic initialisation, so static objects
// elsewhere can use them.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

inline Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
inline Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
// d = 0 gives infinities or NaN; normalized() is the guarded way to scale to length 1.
inline Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
inline Vector3 Vector3::Normalize(Vector3 v) {
    float m = v.magnitude();
    // The strict comparison also sends a NaN length to zero.
    return m > 1e-5f ? v / m : zero;
}
inline float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
// Approximate: squared distance below 1e-10.
inline bool operator==(Vector3 a, Vector3 b) {
    // The tolerance is absolute, not relative to size, so it means little for large coordinates,
    // where neighbouring floats lie further apart than 1e-5.
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}
inline bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}
std::ostream& operator<<(std::ostream& os, Vector3 v);

}  // namespace engine
