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
    float m[16] = {};  // m[col * 4 + row]

    constexpr Matrix4x4() = default;
    // Columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void SetColumn(int i, Vector4 c);
    void SetRow(int i, Vector4 r);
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

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

}  // namespace engine
