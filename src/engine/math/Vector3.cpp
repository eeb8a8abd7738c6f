/*
 * Implements the longer Vector3 operations, along with the text output of Vector4. The rotating
 * functions build on each other: RotateTowards turns its angle limit into a fraction for Slerp,
 * which uses Angle, Cross and a Quaternion. Near-zero lengths are handled before each normalising
 * division in those paths.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/text/MathText.h"

namespace engine {

std::string Vector3::ToString(int decimals) const {
    return engine::ToString(*this, "F" + std::to_string(decimals));
}
std::string Vector4::ToString(int decimals) const {
    return engine::ToString(*this, "F" + std::to_string(decimals));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Near-zero lengths give angle 0 instead of dividing by almost nothing.
    if (denominator < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    Vector3 c = Cross(from, to);
    // The cross product points along the turn's axis, so its side relative to axis gives the sign:
    // forward to right about up has the cross product up, hence +90.
    return angle * Mathf::Sign(Dot(axis, c));
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude(), mb = b.magnitude();
    // A vector this short has no usable direction to rotate, so the blend is linear.
    if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    // Length is interpolated apart from direction: lengths 1 and 3 at t = 0.5 give 2.
    float length = ma + (mb - ma) * t;
    float angle = Angle(na, nb);
    // For almost parallel vectors the cross product is too small to serve as an axis.
    if (angle < 1e-4f) return LerpUnclamped(na, nb, t).normalized() * length;
    Vector3 axis = Cross(na, nb);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite vectors: any perpendicular axis gives a valid half-turn path.
        axis = Cross(na, Mathf::Abs(na.y) < 0.99f ? up : right);
    }
    return Quaternion::AngleAxis(angle * t, axis) * na * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqDist = d.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = Mathf::Sqrt(sqDist);
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float mc = current.magnitude(), mt = target.magnitude();
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    float newMag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    // Must come before the divisions by mc and mt below; without a direction only the length step
    // applies.
    if (mc < 1e-5f || mt < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta) return target.normalized() * newMag;
    // The share of the full turn allowed in this step: 45 of 90 degrees gives 0.5. A negative
    // limit is clamped to 0 in Slerp, so nothing turns.
    float t = maxRadiansDelta / angle;
    return Slerp(current / mc, target / mt, t).normalized() * newMag;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have any length: (1, 2, 3) onto (0, 0, 2) gives
    // 6 / 4 = 1.5 and so (0, 0, 3).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sq = Dot(planeNormal, planeNormal);
    if (sq < Mathf::Epsilon) return v;
    float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sq, v.y - planeNormal.y * dot / sq, v.z - planeNormal.z * dot / sq};
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    float f = -2.0f * Dot(normal, direction);
    return f * normal + direction;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The lower bound keeps the division for omega finite when smoothTime is 0 or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x) that stays between 0 and 1 for positive x.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the remaining distance is what limits the speed. With an infinite maxSpeed the
    // comparison fails and change stays whole.
    change = ClampMagnitude(change, maxChange);
    // Moves the working target to match the clamped distance; the real one is kept in
    // originalTarget for the arrival test.
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // Uses temp, which was built from the old velocity, so these two lines cannot be swapped.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Passing the target means we arrived: stop there instead of oscillating back.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << v.ToString(5);
}
std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << v.ToString(5);
}

}  // namespace engine
