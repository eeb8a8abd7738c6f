/*
 * Holds the Vector2 operations that need a square root, trigonometry, text or Vector3. Angles are
 * returned in degrees, and smoothing is handed to the Vector3 version with z at 0.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Vector3.h"
#include "engine/text/MathText.h"

namespace engine {

Vector2::operator Vector3() const {
    return {x, y, 0.0f};
}
Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero;
}

std::string Vector2::ToString(int decimals) const {
    return engine::ToString(*this, "F" + std::to_string(decimals));
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length input has no direction, so the angle is 0 rather than a division by almost
    // nothing.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where the arc cosine would be NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float angle = Angle(from, to);
    // The sign is that of the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, so
    // counter-clockwise is positive with y up.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return angle * sign;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sqDist = d.sqrMagnitude();
    // The zero test also protects the division by dist below. A negative step skips the arrival
    // test and moves away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = Mathf::Sqrt(sqDist);
    return current + d / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
    return v;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    // Expects a unit normal: (1, -1) against (0, 1) gives f = 2 and the result (1, 1).
    float f = -2.0f * Dot(normal, direction);
    return f * normal + direction;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    Vector3 v = currentVelocity;
    Vector3 r = Vector3::SmoothDamp(current, target, v, smoothTime, maxSpeed, deltaTime);
    // The velocity must be copied back, since the next call continues from it.
    currentVelocity = Vector2(v);
    return Vector2(r);
}

std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << v.ToString(5);
}

}  // namespace engine
