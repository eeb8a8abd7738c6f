/*
 * Implements the matrix operations that are too large or too rarely needed to inline: element
 * access by row or column, inversion, determinant, decomposition and the projection and placement
 * builders. Translation, rotation, scale and look-at matrices all go through TRS with neutral
 * values for the parts they don't use. The projections instead fill a zeroed matrix entry by
 * entry, so entries not assigned are meant to stay 0. Inversion and determinant work in double and
 * round to float at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>

namespace engine {

// A column is four consecutive floats, whereas SetRow steps by 4 through the array. Neither checks
// i, which must be 0 to 3.
void Matrix4x4::SetColumn(int i, Vector4 c) {
    m[i * 4] = c.x, m[i * 4 + 1] = c.y, m[i * 4 + 2] = c.z, m[i * 4 + 3] = c.w;
}

void Matrix4x4::SetRow(int i, Vector4 r) {
    m[i] = r.x, m[4 + i] = r.y, m[8 + i] = r.z, m[12 + i] = r.w;
}

// Equality is whatever Vector4's != says for each column; isIdentity compares raw floats instead.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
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
    // Working on a double copy limits cancellation error in the three-factor products, and means
    // dst is written only after success.
    double s[16], inv[16];
    for (int i = 0; i < 16; ++i) s[i] = src[i];
    // inv collects the adjugate, the transposed cofactors still to be divided by the determinant.
    // The index pattern doesn't depend on storage order, because the inverse of a transpose is the
    // transpose of the inverse.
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
    // Column 0 of the source times row 0 of the adjugate gives the determinant, reusing cofactors
    // already computed.
    double det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    // The test is for exactly zero, with no tolerance, so a tiny determinant still inverts.
    // Overflowed or NaN determinants count as failure too.
    if (det == 0.0 || !std::isfinite(det)) return false;
    // From here det holds the reciprocal. For a uniform scale of 2, inv[0] is 4 and the
    // determinant 8, giving 0.5.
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
    // Expands along row 0 with alternating signs. j advances only on kept columns, so for c = 1
    // the columns 0, 2 and 3 fill sub's columns 0, 1 and 2.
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

// Exact comparison: rounding residue such as 1e-8 off the diagonal makes this false, though -0
// still equals 0.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

// TRS multiplies each of the first three columns by one scale component, so their lengths give the
// scale back. The sign is lost: a scale of -2 reads as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
}

// MultiplyVector leaves out translation, so the position has no influence on the rebuilt rotation.
Quaternion Matrix4x4::rotation() const {
    Vector3 f = MultiplyVector(Vector3::forward), u = MultiplyVector(Vector3::up);
    return Quaternion::LookRotation(f, u);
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

// Row 3 sets w to -z, so the later divide shrinks distant points. With near 1 and far 3 the z row
// is -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. The planes must differ, and
// aspect and fov must not be 0.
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

// Maps the box linearly to -1..1 with w kept at 1, so no divide is needed. With left 0 and right
// 4, x becomes 0.5 * x - 1. Opposite planes must not coincide.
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

// The result takes local points to world space; a view transform goes the other way and needs the
// inverse.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    // The longest float takes 47 characters with sign and tab, so it fits. Using snprintf also
    // keeps the stream's own precision settings out of the output.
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
