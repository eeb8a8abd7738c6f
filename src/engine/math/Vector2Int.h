/*
 * Pairs two ints with exact arithmetic and comparison, converts implicitly to Vector2, and returns
 * from it through a named rounding mode. The std::hash specialisation at the end lets it key
 * unordered containers.
 */
#pragma once
// Integer vectors (grid cells, pixel sizes). Exact equality; usable as hash keys.
#include <cstddef>
#include <functional>
#include <ostream>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Computed in int, so it stays in range while both components lie within -32767..32767.
    int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(x * x + y * y)); }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    // The compiler also derives != from this.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend std::ostream& operator<<(std::ostream& os, Vector2Int v) {
        return os << "(" << v.x << ", " << v.y << ")";
    }
};

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    size_t operator()(engine::Vector2Int v) const noexcept {
        // Packs x into the high 32 bits and y into the low ones. The unsigned cast keeps a
        // negative y from sign-extending over x.
        return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
