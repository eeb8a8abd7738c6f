#pragma once
// Triangle set-up of a draw: the texel-space corners, the texel box and world map of a triangle,
// the interpolation of its varyings, and the texels a shape's box can reach on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/gpu/Device.h"

namespace engine {
namespace gpu {

// The texel rectangle of the part of a triangle (or convex polygon) whose world position can lie in box, or false
// when none can. The triangle's world position is affine in texel space, so clipping it by the
// box's six planes gives that part exactly; one texel of margin absorbs rounding.
inline bool PreimageRect(const ClipVertex* poly, int count, const Bounds& box, int width, int height, TexelRect& out) {
    ClipVertex bufA[12], bufB[12];  // each plane adds at most one corner to the at most 4 given
    int n = count;
    std::copy(poly, poly + count, bufA);
    ClipVertex* in = bufA;
    ClipVertex* outPoly = bufB;
    Vector3 mn = box.min(), mx = box.max();
    for (int plane = 0; plane < 6 && n > 0; ++plane) {
        int axis = plane / 2;
        bool lower = plane % 2 == 0;
        float limit = lower ? mn[axis] : mx[axis];
        if (!std::isfinite(limit)) continue;
        auto dist = [&](const ClipVertex& v) { return lower ? v.w[axis] - limit : limit - v.w[axis]; };
        bool allIn = true;
        for (int i = 0; i < n && allIn; ++i) allIn = dist(in[i]) >= 0;
        if (allIn) continue;  // the plane cuts nothing off
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % n];
            float da = dist(a), db = dist(b);
            if (da >= 0) outPoly[m++] = a;
            if ((da >= 0) != (db >= 0)) {
                float t = da / (da - db);
                outPoly[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t};
            }
        }
        n = m;
        std::swap(in, outPoly);
    }
    if (n == 0) return false;
    float x0 = in[0].x, x1 = in[0].x, y0 = in[0].y, y1 = in[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, in[i].x);
        x1 = std::max(x1, in[i].x);
        y0 = std::min(y0, in[i].y);
        y1 = std::max(y1, in[i].y);
    }
    auto clampi = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(hi) + 1.0f));
    };
    out.x0 = std::max(0, clampi(std::floor(x0), width) - 1);
    out.y0 = std::max(0, clampi(std::floor(y0), height) - 1);
    out.x1 = std::min(width, clampi(std::ceil(x1), width) + 1);
    out.y1 = std::min(height, clampi(std::ceil(y1), height) + 1);
    return !out.Empty();
}

inline Varyings Interpolate(const Varyings& a, const Varyings& b, const Varyings& c, const TexelWeights& w) {
    Varyings v;
    v.clip = a.clip * w.w0 + b.clip * w.w1 + c.clip * w.w2;
    v.worldPos = a.worldPos * w.w0 + b.worldPos * w.w1 + c.worldPos * w.w2;
    v.worldNormal = a.worldNormal * w.w0 + b.worldNormal * w.w1 + c.worldNormal * w.w2;
    v.uv0 = a.uv0 * w.w0 + b.uv0 * w.w1 + c.uv0 * w.w2;
    v.uv1 = a.uv1 * w.w0 + b.uv1 * w.w1 + c.uv1 * w.w2;
    return v;
}

// The rasteriser moves each vertex onto its 1/256-texel grid. A vertex whose uv0 names the spot
// it is drawn at gets that moved spot as its uv0 too, so a texel centre samples the source at
// that very texel: passing the source through is then exact on any mesh, which is what lets a
// culled draw leave the texels no shape reaches alone.
inline void AlignSampling(Varyings& v, int W, int H) {
    auto align = [](float& uv, float clip, int size) {
        const float at = (clip * 0.5f + 0.5f) * size;
        if (!(std::fabs(uv * size - at) < 1e-3f)) return;
        uv = static_cast<float>(static_cast<double>(raster_detail::Snap(at)) / raster_detail::kSub / size);
    };
    if (v.clip.w != 1.0f) return;
    align(v.uv0.x, v.clip.x, W);
    align(v.uv0.y, v.clip.y, H);
}

// Texel rectangle of the texels a triangle may cover (its bounding box with a texel of margin).
inline TexelRect TexelBox(const RasterTriangle& tri, int W, int H) {
    auto lo = [](float a, float b, float c, int size) {
        float v = std::floor(std::min({a, b, c})) - 1;
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    auto hi = [](float a, float b, float c, int size) {
        float v = std::floor(std::max({a, b, c})) + 2;
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    TexelRect r;
    r.x0 = lo(tri.x[0], tri.x[1], tri.x[2], W);
    r.x1 = hi(tri.x[0], tri.x[1], tri.x[2], W);
    r.y0 = lo(tri.y[0], tri.y[1], tri.y[2], H);
    r.y1 = hi(tri.y[0], tri.y[1], tri.y[2], H);
    if (!(r.x0 <= r.x1)) r.x1 = r.x0;  // NaN corners
    if (!(r.y0 <= r.y1)) r.y1 = r.y0;
    return r;
}

// The triangle's texel-to-world map (see TexelMap), solved in doubles from the rasteriser's
// snapped corners and the world corners. A triangle with no area covers no texel; its map is
// then its first corner.
inline TexelMap MapOf(const RasterTriangle& tri, const Vector3 world[3]) {
    double tx[3], ty[3];
    for (int k = 0; k < 3; ++k) {
        tx[k] = static_cast<double>(raster_detail::Snap(tri.x[k])) / raster_detail::kSub;
        ty[k] = static_cast<double>(raster_detail::Snap(tri.y[k])) / raster_detail::kSub;
    }
    TexelMap m;
    m.ax = static_cast<int>(std::floor(tx[0]));
    m.ay = static_cast<int>(std::floor(ty[0]));
    const double a = tx[1] - tx[0], b = ty[1] - ty[0], c = tx[2] - tx[0], d = ty[2] - ty[0];
    const double det = a * d - b * c;
    if (det == 0) {
        m.origin = world[0];
        return m;
    }
    const double ox = m.ax - tx[0], oy = m.ay - ty[0];
    for (int i = 0; i < 3; ++i) {
        const double w0 = world[0][i], e1 = static_cast<double>(world[1][i]) - w0,
                     e2 = static_cast<double>(world[2][i]) - w0;
        const double ux = (d * e1 - b * e2) / det, uy = (a * e2 - c * e1) / det;
        m.dx[i] = static_cast<float>(ux);
        m.dy[i] = static_cast<float>(uy);
        m.origin[i] = static_cast<float>(w0 + ox * ux + oy * uy);
    }
    return m;
}

// Texel-space corners of a triangle as the standard vertex stage places them (clip from uv0).
inline RasterTriangle UvTriangle(const std::vector<Vector2>& uvs, const int* v, int W, int H) {
    RasterTriangle tri;
    for (int k = 0; k < 3; ++k) {
        const Vector2 uv = static_cast<std::size_t>(v[k]) < uvs.size() ? uvs[v[k]] : Vector2::zero;
        const float cx = uv.x * 2.0f - 1.0f, cy = uv.y * 2.0f - 1.0f;
        tri.x[k] = (cx / 1.0f * 0.5f + 0.5f) * W;
        tri.y[k] = (cy / 1.0f * 0.5f + 0.5f) * H;
    }
    return tri;
}

// Whether two triangles' insides meet (snapped to the rasteriser's grid, in integers): no edge
// direction of either separates them, touching counting as apart. Triangles that only touch
// cannot both cover a texel (the fill rule gives a shared edge's texels to one of them).
inline bool InsidesMeet(const std::int64_t* ax, const std::int64_t* ay, const std::int64_t* bx,
                 const std::int64_t* by) {
    auto separates = [&](const std::int64_t* px, const std::int64_t* py) {
        for (int e = 0; e < 3; ++e) {
            const std::int64_t nx = -(py[(e + 1) % 3] - py[e]), ny = px[(e + 1) % 3] - px[e];
            std::int64_t amin = INT64_MAX, amax = INT64_MIN, bmin = INT64_MAX, bmax = INT64_MIN;
            for (int k = 0; k < 3; ++k) {
                const std::int64_t pa = nx * ax[k] + ny * ay[k], pb = nx * bx[k] + ny * by[k];
                amin = std::min(amin, pa), amax = std::max(amax, pa);
                bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
            }
            if (amax <= bmin || bmax <= amin) return true;
        }
        return false;
    };
    return !separates(ax, ay) && !separates(bx, by);
}

}  // namespace gpu
}  // namespace engine
