#pragma once
// The index the GPU keeps with each mesh, rebuilt when the mesh's version moves on: per sub-mesh
// its triangles' boxes in object and uv space with a grid over each, and for one target size the
// texels it covers and the triangles that share texels; and the walks of a culled draw over it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/gpu/Device.h"

namespace engine {
namespace gpu {

// A uniform grid of triangle boxes over two axes, for finding the triangles near a box.
struct TriangleGrid {
    float x0 = 0, y0 = 0, sx = 0, sy = 0;
    int nx = 1, ny = 1;
    std::vector<int> start, items;

    // boxes: per triangle lo[dims], hi[dims] (stride 2 * dims floats); ax, ay pick the axes.
    void Build(const std::vector<float>& boxes, int dims, int ax, int ay, int count) {
        float lx = 0, ly = 0, hx = 0, hy = 0;
        bool first = true;
        for (int t = 0; t < count; ++t) {
            const float* b = &boxes[static_cast<std::size_t>(t) * dims * 2];
            if (!(std::isfinite(b[ax]) && std::isfinite(b[ay]) && std::isfinite(b[dims + ax]) &&
                  std::isfinite(b[dims + ay])))
                continue;
            if (first) lx = b[ax], ly = b[ay], hx = b[dims + ax], hy = b[dims + ay], first = false;
            lx = std::min(lx, b[ax]), ly = std::min(ly, b[ay]);
            hx = std::max(hx, b[dims + ax]), hy = std::max(hy, b[dims + ay]);
        }
        const float w = hx - lx, h = hy - ly;
        const double cells = std::max(1, count);
        const double aspect = (w > 0 && h > 0) ? static_cast<double>(w) / h : 1.0;
        nx = std::clamp(static_cast<int>(std::sqrt(cells * aspect)), 1, 256);
        ny = std::clamp(static_cast<int>(std::sqrt(cells / aspect)), 1, 256);
        if (!(w > 0)) nx = 1;
        if (!(h > 0)) ny = 1;
        x0 = lx, y0 = ly;
        sx = w > 0 ? nx / w : 0.0f;
        sy = h > 0 ? ny / h : 0.0f;
        start.assign(static_cast<std::size_t>(nx) * ny + 1, 0);
        auto each = [&](int t, auto&& fn) {
            const float* b = &boxes[static_cast<std::size_t>(t) * dims * 2];
            int cx0, cy0, cx1, cy1;
            Cells(b[ax], b[ay], b[dims + ax], b[dims + ay], cx0, cy0, cx1, cy1);
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx) fn(cy * nx + cx);
        };
        for (int t = 0; t < count; ++t) each(t, [&](int c) { ++start[c + 1]; });
        for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        items.assign(static_cast<std::size_t>(start.back()), 0);
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int t = 0; t < count; ++t) each(t, [&](int c) { items[fill[c]++] = t; });
    }
    // Cells met by [a0, a1] x [b0, b1]; anything not finite spreads to the grid's edge.
    void Cells(float a0, float b0, float a1, float b1, int& cx0, int& cy0, int& cx1, int& cy1) const {
        auto cell = [](float v, float origin, float scale, int n, int fallback) {
            const float f = (v - origin) * scale;
            if (!(f == f)) return fallback;
            return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(n - 1)));
        };
        cx0 = cell(a0, x0, sx, nx, 0);
        cy0 = cell(b0, y0, sy, ny, 0);
        cx1 = cell(a1, x0, sx, nx, nx - 1);
        cy1 = cell(b1, y0, sy, ny, ny - 1);
    }
    template <class Fn>
    void Query(float a0, float b0, float a1, float b1, Fn&& fn) const {
        int cx0, cy0, cx1, cy1;
        Cells(a0, b0, a1, b1, cx0, cy0, cx1, cy1);
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx)
                for (int i = start[cy * nx + cx]; i < start[cy * nx + cx + 1]; ++i) fn(items[i]);
    }
};

// What the GPU keeps of one sub-mesh: its triangles' boxes in object space and in uv space, a
// grid over each, and for one target size the texels the sub-mesh covers and, per triangle,
// the triangles that share texels with it.
struct SubMeshIndex {
    bool built = false;
    int triCount = 0;
    std::vector<float> localBox;  // 6 per triangle
    std::vector<float> uvBox;     // 4 per triangle
    Vector3 localMin, localMax;
    int la = 0, lb = 2;
    TriangleGrid local, uv;
    // For the size (W, H):
    int W = 0, H = 0;
    int wordsPerRow = 0;
    std::vector<std::uint64_t> coverage;
    std::vector<std::uint8_t> coveredTiles;  // tiles holding a covered texel
    int tileX0 = 0, tileY0 = 0, tileX1 = 0, tileY1 = 0;  // the box of those tiles
    std::vector<std::uint8_t> fullTiles;     // tiles whose every texel is covered
    std::vector<int> partnerStart, partners;
    // A flat sub-mesh with one affine uv mapping: for every triangle, the object-space point at
    // texel-space point (X, Y) is mapO + X * mapX + Y * mapY (within rounding), and every texel
    // samples its own source texel. Its texels then take their positions from this one map.
    bool shared = false;
    double mapO[3] = {}, mapX[3] = {}, mapY[3] = {};
    TexelRect covered;  // the box of the covered texels
};

struct TriangleIndex : Mesh::Derived {
    unsigned version = 0;
    std::vector<SubMeshIndex> subs;
    std::vector<signed char> indicesValid;  // per sub-mesh: -1 not checked yet, else 0 or 1
};

// The mesh's index for its current version, made empty (nothing built) when missing or old.
TriangleIndex& CurrentIndex(const Mesh& mesh);
// Whether every index of the sub-mesh names a vertex, checked once per mesh version.
bool IndicesValid(const Mesh& mesh, int submesh);
// The sub-mesh's index, built for the target size (W, H).
SubMeshIndex& IndexFor(const Mesh& mesh, int submesh, int W, int H);

// A world box as a box in the mesh's object space, for the object-space grid: first cut to the
// mesh's own world box (so unbounded boxes become finite), then taken through the inverse
// transform, with a margin far above float rounding.
struct ObjectSpaceQuery {
    bool invertible = false;
    Matrix4x4 inv;
    Vector3 worldMin, worldMax;
    float localPad = 0;

    // Without `local` only Cut may be used (the inverse is not made).
    ObjectSpaceQuery(const Matrix4x4& m, const SubMeshIndex& ix, bool local = true) {
        worldMin = worldMax = m.MultiplyPoint3x4(ix.localMin);
        for (int c = 0; c < 8; ++c) {
            const Vector3 p((c & 1) ? ix.localMax.x : ix.localMin.x, (c & 2) ? ix.localMax.y : ix.localMin.y,
                            (c & 4) ? ix.localMax.z : ix.localMin.z);
            const Vector3 w = m.MultiplyPoint3x4(p);
            worldMin = Vector3::Min(worldMin, w);
            worldMax = Vector3::Max(worldMax, w);
        }
        float scale = 1;
        for (int a = 0; a < 3; ++a) scale = std::max({scale, std::fabs(worldMin[a]), std::fabs(worldMax[a])});
        const Vector3 pad = Vector3::one * (scale * 1e-4f);
        worldMin = worldMin - pad;
        worldMax = worldMax + pad;
        if (!local) return;
        inv = m.inverse();
        const Matrix4x4 check = inv * m;
        invertible = true;
        for (int r = 0; r < 4 && invertible; ++r)
            for (int c = 0; c < 4; ++c)
                if (!(std::fabs(check(r, c) - (r == c ? 1.0f : 0.0f)) < 1e-3f)) invertible = false;
        float lscale = 1;
        for (int a = 0; a < 3; ++a)
            lscale = std::max({lscale, std::fabs(ix.localMin[a]), std::fabs(ix.localMax[a])});
        // Rounding of the inverse grows with the world coordinates (a far translation) taken
        // through its scale.
        float invScale = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) invScale = std::max(invScale, std::fabs(inv(r, c)));
        localPad = lscale * 1e-3f + scale * invScale * 1e-4f;
    }
    // False when the box misses the mesh's world box.
    bool Cut(const Bounds& box, Vector3& mn, Vector3& mx) const {
        Vector3 bmn = box.min(), bmx = box.max();
        for (int a = 0; a < 3; ++a) {
            if (!(bmn[a] == bmn[a])) bmn[a] = worldMin[a];  // an unknown limit bounds nothing
            if (!(bmx[a] == bmx[a])) bmx[a] = worldMax[a];
        }
        mn = Vector3::Max(bmn, worldMin);
        mx = Vector3::Min(bmx, worldMax);
        return mn.x <= mx.x && mn.y <= mx.y && mn.z <= mx.z;
    }
    void Local(const Vector3& mn, const Vector3& mx, Vector3& lmn, Vector3& lmx) const {
        lmn = lmx = inv.MultiplyPoint3x4(mn);
        for (int c = 1; c < 8; ++c) {
            const Vector3 l = inv.MultiplyPoint3x4(
                Vector3((c & 1) ? mx.x : mn.x, (c & 2) ? mx.y : mn.y, (c & 4) ? mx.z : mn.z));
            lmn = Vector3::Min(lmn, l);
            lmx = Vector3::Max(lmx, l);
        }
        float size = 0;
        for (int a = 0; a < 3; ++a) size = std::max(size, lmx[a] - lmn[a]);
        const Vector3 pad = Vector3::one * (localPad + size * 1e-3f);
        lmn = lmn - pad;
        lmx = lmx + pad;
    }
};

// The world map of a sub-mesh's shared texel-to-object map under the object's transform.
inline TexelMap SharedMap(const SubMeshIndex& ix, const Matrix4x4& m) {
    TexelMap t;
    for (int r = 0; r < 3; ++r) {
        double o = m(r, 3), x = 0, y = 0;
        for (int c = 0; c < 3; ++c) {
            o += static_cast<double>(m(r, c)) * ix.mapO[c];
            x += static_cast<double>(m(r, c)) * ix.mapX[c];
            y += static_cast<double>(m(r, c)) * ix.mapY[c];
        }
        t.origin[r] = static_cast<float>(o);
        t.dx[r] = static_cast<float>(x);
        t.dy[r] = static_cast<float>(y);
    }
    return t;
}

// fn(y, x0, x1, bits) for each row segment of the union of rects with the union of the bits of
// the rects holding it (rows in order, segments left to right).
template <class Fn>
void ForEachSegment(Device& d, const std::vector<TexelRect>& rects, Fn&& fn) {
    d.sweepBreaks.clear();
    for (const TexelRect& r : rects) {
        if (r.Empty()) continue;
        d.sweepBreaks.push_back(r.y0);
        d.sweepBreaks.push_back(r.y1);
    }
    std::sort(d.sweepBreaks.begin(), d.sweepBreaks.end());
    d.sweepBreaks.erase(std::unique(d.sweepBreaks.begin(), d.sweepBreaks.end()), d.sweepBreaks.end());
    for (std::size_t band = 0; band + 1 < d.sweepBreaks.size(); ++band) {
        const int yA = d.sweepBreaks[band], yB = d.sweepBreaks[band + 1];
        d.sweepEvents.clear();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const TexelRect& r = rects[i];
            if (r.Empty() || yA < r.y0 || yA >= r.y1) continue;
            d.sweepEvents.push_back({r.x0, static_cast<int>(i), true});
            d.sweepEvents.push_back({r.x1, static_cast<int>(i), false});
        }
        if (d.sweepEvents.empty()) continue;
        std::sort(d.sweepEvents.begin(), d.sweepEvents.end(), [](const Device::SweepEvent& a, const Device::SweepEvent& b) {
            return a.x < b.x || (a.x == b.x && !a.open && b.open);
        });
        d.segments.clear();
        int depth = 0;
        std::size_t i = 0;
        while (i < d.sweepEvents.size()) {
            const int x = d.sweepEvents[i].x;
            while (i < d.sweepEvents.size() && d.sweepEvents[i].x == x) {
                depth += d.sweepEvents[i].open ? 1 : -1;
                ++i;
            }
            const int next = i < d.sweepEvents.size() ? d.sweepEvents[i].x : x;
            if (depth > 0 && next > x) {
                // Rects may share bits, so the bits are gathered afresh per segment.
                std::uint64_t bits = 0;
                for (const Device::SweepEvent& e : d.sweepEvents) {
                    const TexelRect& r = rects[static_cast<std::size_t>(e.rect)];
                    if (e.open && r.x0 <= x && r.x1 >= next) bits |= r.bits;
                }
                d.segments.push_back({x, 0, next, 0, bits});
            }
        }
        for (int y = yA; y < yB; ++y)
            for (const TexelRect& seg : d.segments) fn(y, seg.x0, seg.x1, seg.bits);
    }
}

// fn(x, count) for each run of the sub-mesh's covered texels of row y within [x0, x1).
template <class Fn>
void ForEachCoveredRun(const SubMeshIndex& ix, int y, int x0, int x1, Fn&& fn) {
    const std::uint64_t* row = &ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow];
    const int words = ix.wordsPerRow;
    int x = x0;
    while (x < x1) {
        int w = x >> 6;
        std::uint64_t word = row[w] & (~std::uint64_t{0} << (x & 63));
        while (!word) {
            if (++w >= words || w * 64 >= x1) return;
            word = row[w];
        }
        const int start = w * 64 + std::countr_zero(word);
        if (start >= x1) return;
        std::uint64_t gap = ~row[w] & (~std::uint64_t{0} << (start & 63));
        while (!gap) {
            if (++w >= words) break;
            gap = ~row[w];
        }
        const int end = std::min(x1, w >= words ? words * 64 : w * 64 + std::countr_zero(gap));
        fn(start, end - start);
        x = end;
    }
}

}  // namespace gpu
}  // namespace engine
