/*
 * Holds three ints with exact comparison and component-wise sums. It widens implicitly to Vector3
 * and comes back only through an explicit choice of rounding, and the hash at the end allows its
 * use as a key.
 */
#pragma once
// Integer vectors (grid cells, pixel sizes). Exact equality; usable as hash keys.
#include <cstddef>
#include <functional>
#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    // Floats hold whole numbers exactly only up to 2^24, so larger components may be rounded.
    operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    // Rounds towards negative infinity, so -0.5 lands in cell -1 and not in cell 0.
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend std::ostream& operator<<(std::ostream& os, Vector3Int v) {
        return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    }
};

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
    size_t operator()(engine::Vector3Int v) const noexcept {
        size_t h = std::hash<int>()(v.x);
        // Multiplying between components makes their order count; overflow of size_t simply wraps.
        h = h * 31 + std::hash<int>()(v.y);
        return h * 31 + std::hash<int>()(v.z);
    }
};
