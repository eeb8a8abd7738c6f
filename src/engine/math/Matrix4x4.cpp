#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>

namespace engine {

void Matrix4x4::SetColumn(int i, Vector4 c) {
    m[i * 4] = c.x, m[i * 4 + 1] = c.y, m[i * 4 + 2] = c.z, m[i * 4 + 3] = c.w;
}

void Matrix4x4::SetRow(int i, Vector4 r) {
    m[i] = r.x, m[4 + i] = r.y, m[8 + i] = r.z, m[12 + i] = r.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
              a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
              a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    w = 1.0f / w;
    return r * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {
// Cofactor expansion in double; returns false for a singular matrix.
bool Invert(const float* src, float* dst) {
    double s[16], inv[16];
    for (int i = 0; i < 16; ++i) s[i] = src[i];
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    double det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    if (det == 0.0 || !std::isfinite(det)) return false;
    det = 1.0 / det;
    for (int i = 0; i < 16; ++i) dst[i] = static_cast<float>(inv[i] * det);
    return true;
}
}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    if (!Invert(m, r.m)) return zero;
    return r;
}

float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    double d = 0.0;
    for (int c = 0; c < 4; ++c) {
        // Minor of (0, c).
        double sub[3][3];
        for (int r = 1; r < 4; ++r)
            for (int k = 0, j = 0; k < 4; ++k)
                if (k != c) sub[r - 1][j++] = a(r, k);
        double minor = sub[0][0] * (sub[1][1] * sub[2][2] - sub[1][2] * sub[2][1]) -
                       sub[0][1] * (sub[1][0] * sub[2][2] - sub[1][2] * sub[2][0]) +
                       sub[0][2] * (sub[1][0] * sub[2][1] - sub[1][1] * sub[2][0]);
        d += (c % 2 == 0 ? 1.0 : -1.0) * a(0, c) * minor;
    }
    return static_cast<float>(d);
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 f = MultiplyVector(Vector3::forward), u = MultiplyVector(Vector3::up);
    return Quaternion::LookRotation(f, u);
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    r(0, 0) = (1.0f - (yy + zz)) * s.x;
    r(1, 0) = (xy + wz) * s.x;
    r(2, 0) = (xz - wy) * s.x;
    r(0, 1) = (xy - wz) * s.y;
    r(1, 1) = (1.0f - (xx + zz)) * s.y;
    r(2, 1) = (yz + wx) * s.y;
    r(0, 2) = (xz + wy) * s.z;
    r(1, 2) = (yz - wx) * s.z;
    r(2, 2) = (1.0f - (xx + yy)) * s.z;
    r(0, 3) = p.x;
    r(1, 3) = p.y;
    r(2, 3) = p.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    return TRS(v, Quaternion::identity, Vector3::one);
}
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero, q, Vector3::one);
}
Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return TRS(Vector3::zero, Quaternion::identity, v);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float cotangent = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zNear * zFar / depth;
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    char buf[64];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            std::snprintf(buf, sizeof buf, c ? "\t%.5f" : "%.5f", double(m(r, c)));
            os << buf;
        }
        os << '\n';
    }
    return os;
}

}  // namespace engine
