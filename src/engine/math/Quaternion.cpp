/*
 * Builds quaternions from angles, axes and direction pairs, reads them back as Euler angles, and
 * blends between them. Constructed and blended results mostly pass through Normalize, because the
 * rotation formulas assume unit length. Blending first flips one input if the dot product is
 * negative, since q and -q are the same rotation but lie on opposite arcs. Slerp and RotateTowards
 * both end in SlerpUnclamped, which hands nearly equal inputs to LerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/text/MathText.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292f;  // the factor Euler uses

// Rotation matrix (row-major 3x3) to quaternion; the matrix must be orthonormal.
Quaternion FromMatrix(const float m[3][3]) {
    float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m[2][1] - m[1][2]) / s;
        q.y = (m[0][2] - m[2][0]) / s;
        q.z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = Mathf::Sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q.w = (m[2][1] - m[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        float s = Mathf::Sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q.w = (m[0][2] - m[2][0]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        float s = Mathf::Sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q.w = (m[1][0] - m[0][1]) / s;
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}

// Shifts by one turn at most, which is enough for the asin and atan2 results passed in: -90
// becomes 270.
float WrapDegrees(double deg) {
    float d = static_cast<float>(deg);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360.0f, so this second test is needed to
    // keep the result below 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * kDegToRad * 0.5f, hy = y * kDegToRad * 0.5f, hz = z * kDegToRad * 0.5f;
    Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    // The rightmost factor acts on a vector first, giving roll, then pitch, then yaw.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Work in double on the normalised quaternion so that read-back of whole angles is stable.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vector3::zero;
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m20 = 2.0 * (qx * qz - qw * qy);
    const double rad2deg = 180.0 / 3.14159265358979323846;
    // For Ry * Rx * Rz, m12 is -sin(x). Rounding can push it just past 1, where asin would return
    // NaN, hence the clamp.
    double sx = -m12;
    if (sx > 1.0) sx = 1.0;
    if (sx < -1.0) sx = -1.0;
    double ex = std::asin(sx), ey, ez;
    // Within about 0.06 degrees of vertical, cos(x) nearly vanishes from all four atan2 inputs
    // below, leaving yaw and roll undefined. The other branch reads Euler(90, 30, 20) back as
    // about (90, 10, 0).
    if (std::fabs(sx) < 0.9999995) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share an axis, put it all in yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * rad2deg), WrapDegrees(ey * rad2deg), WrapDegrees(ez * rad2deg)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    // Forward is kept exactly and upwards is only a hint: u is recomputed from f and r, so the
    // three columns stay orthonormal as FromMatrix requires.
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        // Forward parallel to up: the shortest turn from +z still gives a valid frame.
        return FromToRotation(Vector3::forward, f);
    }
    Vector3 u = Vector3::Cross(f, r);
    float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors have no unique turning axis and their cross product vanishes. Any
        // perpendicular will do; the 0.9 test avoids crossing a with an axis almost parallel to
        // it.
        Vector3 axis = Vector3::Cross(Mathf::Abs(a.x) < 0.9f ? Vector3::right : Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion times 2 * cos(angle / 2). Normalizing removes that factor without any
    // trigonometry.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Abs(Dot(a, b));
    // Rotations less than about 0.16 degrees apart count as equal, which RotateTowards relies on
    // to finish on its target.
    if (dot > 0.999999f) return 0.0f;
    return Mathf::Acos(Mathf::Min(dot, 1.0f)) * 2.0f * 57.29578f;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        // Nearly parallel: sin(theta) is too small to divide by.
        return LerpUnclamped(a, b, t);
    }
    float theta = Mathf::Acos(cosTheta);
    float sinTheta = Mathf::Sin(theta);
    // The weights keep angular speed constant in t. Outside [0, 1] they extrapolate: t = 2 from 0
    // to 90 degrees of yaw gives 180.
    float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    float wb = Mathf::Sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and returns the target itself rather than a blend.
    if (angle == 0.0f) return to;
    // The fraction is capped only at 1: a 30 degree step over 90 gives t = 1/3, while a negative
    // step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString(int decimals) const {
    return engine::ToString(*this, "F" + std::to_string(decimals));
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << q.ToString();
}

}  // namespace engine
