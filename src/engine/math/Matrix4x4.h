/*
 * Defines the matrix type that carries points and directions between spaces, with the frequently
 * used products and the TRS builder inline. TRS turns a position, rotation and scale into one
 * matrix, operator* chains matrices, and the Multiply functions apply the result to vectors.
 * Because vectors are columns, the right-hand matrix of a product acts first. Indices are not
 * range-checked in the accessors, so callers must keep rows and columns within 0 to 3.
 */
#pragma once
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix acting on column vectors (p' = M * p), stored column-major.
// Projection helpers use the OpenGL clip convention: view space looks down -z and
// clip-space z runs from -1 (near) to 1 (far).
struct Matrix4x4 {
    // Starts as all zeros, not identity. TRS and the projection builders assign only the entries
    // they need and rely on the rest being 0.
    float m[16] = {};  // m[col * 4 + row]

    constexpr Matrix4x4() = default;
    // Columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow at the end.
    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Takes the row first although storage is by column, so (0, 3) is m[12], the x translation.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void SetColumn(int i, Vector4 c);
    void SetRow(int i, Vector4 r);
    // The translation is the top of the last column, where TRS puts it.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // A singular matrix inverts to zero.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Rotation of an orthogonal (possibly scaled) TRS matrix.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform; ignores the projective row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    // Scale applies first, then rotation, then translation, so the position itself is neither
    // scaled nor rotated.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something at from, facing to.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

// (a * b) * v equals a * (b * v), so a parent's matrix goes on the left of its child's. The result
// is built in a separate object, which lets it be assigned back to either operand.
inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
}

inline Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Treats p as having w = 1. For an affine matrix the computed w is 1 and the divide changes
// nothing; where w comes out as 0 the result is not finite.
inline Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
              a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
              a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    w = 1.0f / w;
    return r * w;
}

// Gives the same result as MultiplyPoint when the last row is 0, 0, 0, 1, without the divide.
inline Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

inline Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

inline Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // The doubled products are the standard quaternion-to-matrix terms and assume q has unit
    // length; otherwise the matrix is not a pure rotation times scale.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Each column is a rotated axis times its own scale component. For 90 degrees about z, zz and
    // wz are both 1, so column 0 becomes (0, 1, 0): the x axis turns onto y.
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
    // Keeps w at 1 for points, which makes the matrix affine.
    r(3, 3) = 1.0f;
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

// constexpr makes these constant-initialized, so other static initializers can use them whatever
// the initialization order.
inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

}  // namespace engine
