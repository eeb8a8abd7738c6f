/*
 * Stores a rectangle as a corner plus a size and derives its edges on demand. The size may be
 * negative; the edge getters sort the two ends, and Contains and Overlaps build on them. Setters
 * write the raw fields, so what stays fixed depends on the one used: SetSize keeps the corner,
 * SetCenter the size.
 */
#pragma once
#include <ostream>

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned 2D rectangle: position (x, y) of the minimum corner and a size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // The arguments are not sorted, so swapped ones give a negative size.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static const Rect zero;

    // With x = 5 and width = -2, xMin is 3 and xMax is 5.
    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }
    // Moving one edge keeps the opposite edge in place.
    void SetXMin(float v) {
        // The far edge must be read before x changes. From x = 2 and width = 3, SetXMin(4) keeps
        // the edge at 5 and leaves width 1.
        float m = x + width;
        x = v;
        width = m - x;
    }
    void SetYMin(float v) {
        float m = y + height;
        y = v;
        height = m - y;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    void SetPosition(Vector2 p) { x = p.x, y = p.y; }
    void SetSize(Vector2 s) { width = s.x, height = s.y; }
    void SetCenter(Vector2 c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }

    // Half-open: the minimum edges are inside, the maximum edges are not.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean that rectangles sharing only an edge or corner do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Point at normalised coordinates (0,0) = min corner, (1,1) = max corner.
    static Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
    }
    static Vector2 PointToNormalized(const Rect& r, Vector2 p) {
        return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
    }

    // Compares raw fields exactly, so two rectangles covering the same area with opposite width
    // signs are unequal.
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend std::ostream& operator<<(std::ostream& os, const Rect& r) {
        return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
    }
};

// Defined outside the class because Rect is incomplete within its own body; inline allows the
// header in several source files.
inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
