#pragma once
// Vector and transform operations used throughout aiming, turrets, bots and level set-up.
#include <cmath>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class CustomExtentions {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Vector4 = engine::Vector4;

    static Vector3 IgnoreY(Vector3 v) { return {v.x, 0, v.z}; }
    static Vector3 IgnoreX(Vector3 v) { return {0, v.y, v.z}; }
    static Vector3 IgnoreZ(Vector3 v) { return {v.x, v.y, 0}; }
    static Vector3 ChangeY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 ChangeZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector3 AddX(Vector3 v, float d) { return {v.x + d, v.y, v.z}; }
    static Vector3 AddY(Vector3 v, float d) { return {v.x, v.y + d, v.z}; }
    static Vector3 AddZ(Vector3 v, float d) { return {v.x, v.y, v.z + d}; }
    // A 2-D vector laid on the ground plane.
    static Vector3 ToVector3(Vector2 p) { return {p.x, 0, p.y}; }
    static Vector4 AddW(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    static int ToInt(bool b) { return b ? 1 : 0; }

    // Each component drawn from [c - range, c + range] (x, then y, then z: three draws of the
    // global random source), then normalised; a result of length 1e-5 or less becomes zero.
    static Vector3 RandomizeDirection(Vector3 direction, float range) {
        float x = engine::Random::Range(direction.x - range, direction.x + range);
        float y = engine::Random::Range(direction.y - range, direction.y + range);
        float z = engine::Random::Range(direction.z - range, direction.z + range);
        float length = std::sqrt(x * x + y * y + z * z);
        if (length > 1e-5f) return {x / length, y / length, z / length};
        return {0, 0, 0};
    }
};
