#pragma once
#include <ostream>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// Rotation quaternion. Angles at the API are degrees; Euler order is z, then x, then y
// (R = Ry * Rx * Rz), and +x pitches the forward axis down.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Each axis in [0, 360); x in [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    std::string ToString(int decimals = 5) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations; 0 when they are (nearly) the same.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Normalize(Quaternion q);
    // Linear blend along the shorter arc, normalised; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

inline Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}
// Rotates v by q.
inline Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}
// Same rotation when the dot product exceeds 0.999999 (q and -q compare unequal).
inline bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}
std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine
