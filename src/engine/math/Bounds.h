#pragma once
#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box as centre and half-size (serialised as m_Center / m_Extent).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full edge lengths.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMin(Vector3 v) { SetMinMax(v, max()); }
    void SetMax(Vector3 v) { SetMinMax(min(), v); }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    // Faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the full size by amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // Nearest point on or in the box; a point inside comes back unchanged.
    Vector3 ClosestPoint(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
    }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend std::ostream& operator<<(std::ostream& os, const Bounds& b) {
        return os << "Center: " << b.center << ", Extents: " << b.extents;
    }
};

}  // namespace engine
