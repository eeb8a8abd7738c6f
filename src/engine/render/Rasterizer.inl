// Template bodies of Rasterizer (included from Rasterizer.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace raster_detail {

constexpr int kSubBits = 8;
constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;

inline std::int64_t Snap(float v) {
    // Large or non-finite inputs would overflow the edge products; clamp far outside any grid.
    if (!(v > -1.0e6f)) return -kSub * 1000000;
    if (!(v < 1.0e6f)) return kSub * 1000000;
    // llround without the library call: a float times 256 plus a half is exact in double (or,
    // for tiny values, still truncates to zero), so truncating it rounds halves away from zero.
    const double x = static_cast<double>(v) * kSub;
    return static_cast<std::int64_t>(x + (x >= 0 ? 0.5 : -0.5));
}

// Edge from a to b evaluated at p; positive on the inner side of a counter-clockwise triangle.
inline std::int64_t EdgeAt(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                           std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule for a counter-clockwise triangle in y-up coordinates: the edge owns texels
// exactly on it when it is a top edge (horizontal, running towards -x) or a left edge (running
// down).
inline bool OwnsTies(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    std::int64_t dx = bx - ax, dy = by - ay;
    return (dy == 0 && dx < 0) || dy < 0;
}

// a / b for a >= 0, b > 0 given invB = 1 / b, exactly: a double estimate put right with integer
// checks (cheaper than a 64-bit division; the estimate is off by a few units at most).
inline std::int64_t DivPositive(std::int64_t a, std::int64_t b, double invB) {
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(a) * invB);
    while (q > 0 && q * b > a) --q;
    while ((q + 1) * b <= a) ++q;
    return q;
}

}  // namespace raster_detail

inline Rasterizer::Setup Rasterizer::Prepare(const RasterTriangle& tri, int width, int height) {
    using namespace raster_detail;
    Setup s{};
    for (int i = 0; i < 3; ++i) {
        s.ax[i] = Snap(tri.x[i]);
        s.ay[i] = Snap(tri.y[i]);
    }
    std::int64_t area = EdgeAt(s.ax[0], s.ay[0], s.ax[1], s.ay[1], s.ax[2], s.ay[2]);
    if (area == 0 || width <= 0 || height <= 0) {
        s.ok = false;
        return s;
    }
    if (area < 0) {
        std::swap(s.ax[1], s.ax[2]);
        std::swap(s.ay[1], s.ay[2]);
        area = -area;
        s.swapped = true;
    }
    s.area = area;
    std::int64_t mnx = std::min({s.ax[0], s.ax[1], s.ax[2]}), mxx = std::max({s.ax[0], s.ax[1], s.ax[2]});
    std::int64_t mny = std::min({s.ay[0], s.ay[1], s.ay[2]}), mxy = std::max({s.ay[0], s.ay[1], s.ay[2]});
    // Conservative texel bounds; the edge tests decide coverage exactly.
    auto floorDiv = [](std::int64_t v) { return v >= 0 ? v / kSub : -((-v + kSub - 1) / kSub); };
    for (int i = 0; i < 3; ++i) {
        const int a = (i + 1) % 3, b = (i + 2) % 3;  // edge opposite vertex i
        const std::int64_t dx = s.ax[b] - s.ax[a], dy = s.ay[b] - s.ay[a];
        s.edgeA[i] = -dy;
        s.edgeB[i] = dx;
        s.edgeC[i] = dy * s.ax[a] - dx * s.ay[a];
        s.bias[i] = OwnsTies(s.ax[a], s.ay[a], s.ax[b], s.ay[b]) ? 0 : 1;
        s.invStep[i] = dy != 0 ? 1.0 / static_cast<double>(-dy * kSub) : 0.0;
    }
    s.invArea = 1.0f / static_cast<float>(area);
    s.minX = static_cast<int>(std::clamp<std::int64_t>(floorDiv(mnx) - 1, 0, width));
    s.minY = static_cast<int>(std::clamp<std::int64_t>(floorDiv(mny) - 1, 0, height));
    s.maxX = static_cast<int>(std::clamp<std::int64_t>(floorDiv(mxx) + 1, -1, width - 1));
    s.maxY = static_cast<int>(std::clamp<std::int64_t>(floorDiv(mxy) + 1, -1, height - 1));
    s.ok = s.minX <= s.maxX && s.minY <= s.maxY;
    return s;
}

template <class Fn>
void Rasterizer::Span(const Setup& s, int y, int x0, int x1, std::uint64_t bits, Fn& fn) {
    using namespace raster_detail;
    x0 = std::max(x0, s.minX);
    x1 = std::min(x1, s.maxX + 1);
    if (x0 >= x1) return;
    const std::int64_t py = std::int64_t{y} * kSub + kSub / 2;
    const float inv = 1.0f / static_cast<float>(s.area);
    std::int64_t e[3], step[3], bias[3];
    const std::int64_t px0 = std::int64_t{x0} * kSub + kSub / 2;
    for (int i = 0; i < 3; ++i) {
        int a = (i + 1) % 3, b = (i + 2) % 3;  // edge opposite vertex i
        e[i] = EdgeAt(s.ax[a], s.ay[a], s.ax[b], s.ay[b], px0, py);
        step[i] = -(s.ay[b] - s.ay[a]) * kSub;
        bias[i] = OwnsTies(s.ax[a], s.ay[a], s.ax[b], s.ay[b]) ? 0 : 1;
    }
    for (int x = x0; x < x1; ++x) {
        texelsVisited++;
        if (e[0] >= bias[0] && e[1] >= bias[1] && e[2] >= bias[2]) {
            const float w1 = static_cast<float>(e[1]) * inv, w2 = static_cast<float>(e[2]) * inv;
            TexelWeights w{static_cast<float>(e[0]) * inv, s.swapped ? w2 : w1, s.swapped ? w1 : w2};
            fn(x, y, w, bits);
        }
        e[0] += step[0];
        e[1] += step[1];
        e[2] += step[2];
    }
}

template <bool Edges, class Fn>
void Rasterizer::RunSpan(const Setup& s, int y, int x0, int x1, std::uint64_t bits, Fn& fn) {
    using namespace raster_detail;
    x0 = std::max(x0, s.minX);
    x1 = std::min(x1, s.maxX + 1);
    if (x0 >= x1) return;
    texelsVisited += static_cast<std::uint64_t>(x1 - x0);
    const std::int64_t py = std::int64_t{y} * kSub + kSub / 2;
    const std::int64_t px0 = std::int64_t{x0} * kSub + kSub / 2;
    std::int64_t e[3], step[3];
    // A triangle is convex, so a row's covered texels are one interval; each edge bounds it on one
    // side, found exactly in integers: texel x0 + k is inside edge i when e + k * step >= bias.
    std::int64_t lo = 0, hi = x1 - x0;  // covered offsets [lo, hi)
    for (int i = 0; i < 3; ++i) {
        e[i] = s.edgeA[i] * px0 + s.edgeB[i] * py + s.edgeC[i];
        step[i] = s.edgeA[i] * kSub;
        const std::int64_t need = s.bias[i] - e[i];  // k * step >= need
        if (step[i] == 0) {
            if (need > 0) return;
        } else if (step[i] > 0) {
            if (need > 0) lo = std::max(lo, DivPositive(need + step[i] - 1, step[i], s.invStep[i]));
        } else {
            if (need > 0) return;
            // largest k with k * step >= need, plus one
            hi = std::min(hi, DivPositive(-need, -step[i], -s.invStep[i]) + 1);
        }
    }
    if (lo >= hi) return;
    const int count = static_cast<int>(hi - lo);
    const float inv = s.invArea;
    std::int64_t e0 = e[0] + lo * step[0], e1 = e[1] + lo * step[1], e2 = e[2] + lo * step[2];
    if (s.swapped) std::swap(e1, e2), std::swap(step[1], step[2]);
    // When the edge values stay well inside 32 bits over the whole run (they move linearly, so
    // both ends tell), the loop runs in 32-bit lanes the compiler can widen; the conversion to
    // float rounds the same integer either way, so the weights are the same.
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    constexpr int kWideRun = 16;
    constexpr std::int64_t kExact = std::int64_t{1} << 52;  // integers below this are exact doubles, as are their sums
    auto narrow = [&](std::int64_t v, std::int64_t st) {
        const std::int64_t last = v + (count - 1) * st;
        return v > -kNarrow && v < kNarrow && last > -kNarrow && last < kNarrow;
    };
    if (narrow(e0, step[0]) && narrow(e1, step[1]) && narrow(e2, step[2])) {
        if constexpr (Edges) {
            const RunEdges edges{{static_cast<std::int32_t>(e0), static_cast<std::int32_t>(e1), static_cast<std::int32_t>(e2)},
                                 {static_cast<std::int32_t>(step[0]), static_cast<std::int32_t>(step[1]),
                                  static_cast<std::int32_t>(step[2])},
                                 inv};
            fn(x0 + static_cast<int>(lo), y, count, static_cast<const TexelWeights*>(nullptr), &edges, bits);
            return;
        }
        run_.resize(static_cast<std::size_t>(count));
        TexelWeights* out = run_.data();
        const std::int32_t a0 = static_cast<std::int32_t>(e0), a1 = static_cast<std::int32_t>(e1),
                           a2 = static_cast<std::int32_t>(e2);
        const std::int32_t s0 = static_cast<std::int32_t>(step[0]), s1 = static_cast<std::int32_t>(step[1]),
                           s2 = static_cast<std::int32_t>(step[2]);
        for (int k = 0; k < count; ++k)
            out[k] = TexelWeights{static_cast<float>(a0 + k * s0) * inv, static_cast<float>(a1 + k * s1) * inv,
                                  static_cast<float>(a2 + k * s2) * inv};
    } else if (std::abs(e0) < kExact && std::abs(e0 + (count - 1) * step[0]) < kExact && std::abs(e1) < kExact &&
               std::abs(e1 + (count - 1) * step[1]) < kExact && std::abs(e2) < kExact &&
               std::abs(e2 + (count - 1) * step[2]) < kExact) {
        // Large targets: the edge values pass 32 bits but stay exact in doubles, and rounding the
        // exact double to float rounds the same integer as the 64-bit conversion, without its
        // serial scalar conversions. Long runs go out as double edges; short ones (small
        // triangles) are filled here, as a stage's set-up of double lanes costs more than the fill.
        if (Edges && count >= kWideRun) {
            RunEdges edges{{0, 0, 0}, {0, 0, 0}, inv};
            edges.wide = true;
            const std::int64_t v[3] = {e0, e1, e2};
            for (int i = 0; i < 3; ++i) {
                edges.d[i] = static_cast<double>(v[i]);
                edges.dstep[i] = static_cast<double>(step[i]);
            }
            if constexpr (Edges)
                fn(x0 + static_cast<int>(lo), y, count, static_cast<const TexelWeights*>(nullptr), &edges, bits);
            return;
        }
        run_.resize(static_cast<std::size_t>(count));
        TexelWeights* out = run_.data();
        const double d0 = static_cast<double>(e0), d1 = static_cast<double>(e1), d2 = static_cast<double>(e2);
        const double t0 = static_cast<double>(step[0]), t1 = static_cast<double>(step[1]),
                     t2 = static_cast<double>(step[2]);
        for (int k = 0; k < count; ++k) {
            const double kk = k;
            out[k] = TexelWeights{static_cast<float>(d0 + kk * t0) * inv, static_cast<float>(d1 + kk * t1) * inv,
                                  static_cast<float>(d2 + kk * t2) * inv};
        }
    } else {
        run_.resize(static_cast<std::size_t>(count));
        TexelWeights* out = run_.data();
        for (int k = 0; k < count; ++k) {
            out[k] = TexelWeights{static_cast<float>(e0) * inv, static_cast<float>(e1) * inv,
                                  static_cast<float>(e2) * inv};
            e0 += step[0];
            e1 += step[1];
            e2 += step[2];
        }
    }
    const TexelWeights* out = run_.data();
    if constexpr (Edges)
        fn(x0 + static_cast<int>(lo), y, count, out, static_cast<const RunEdges*>(nullptr), bits);
    else
        fn(x0 + static_cast<int>(lo), y, count, out, bits);
}

template <class SpanFn>
void Rasterizer::Walk(const Setup& s, const TexelRect* rects, int rectCount, SpanFn&& span) {
    if (rects == nullptr) {
        for (int y = s.minY; y <= s.maxY; ++y) span(y, s.minX, s.maxX + 1, std::uint64_t{0});
        return;
    }
    if (rectCount == 1) {
        const TexelRect& r = rects[0];
        for (int y = std::max(r.y0, s.minY); y < std::min(r.y1, s.maxY + 1); ++y) span(y, r.x0, r.x1, r.bits);
        return;
    }
    // The rects crossing a row change only at their top and bottom rows: sweep each band of
    // rows between those once into segments of constant bits, then walk its rows.
    breaks_.clear();
    for (int i = 0; i < rectCount; ++i) {
        const TexelRect& r = rects[i];
        if (r.Empty() || r.x1 <= s.minX || r.x0 > s.maxX || r.y1 <= s.minY || r.y0 > s.maxY) continue;
        breaks_.push_back(std::max(r.y0, s.minY));
        breaks_.push_back(std::min(r.y1, s.maxY + 1));
    }
    std::sort(breaks_.begin(), breaks_.end());
    breaks_.erase(std::unique(breaks_.begin(), breaks_.end()), breaks_.end());
    for (std::size_t band = 0; band + 1 < breaks_.size(); ++band) {
        const int yA = breaks_[band], yB = breaks_[band + 1];
        events_.clear();
        for (int i = 0; i < rectCount; ++i) {
            const TexelRect& r = rects[i];
            if (r.Empty() || yA < r.y0 || yA >= r.y1 || r.x1 <= s.minX || r.x0 > s.maxX) continue;
            events_.push_back({r.x0, i, true});
            events_.push_back({r.x1, i, false});
        }
        if (events_.empty()) continue;
        std::sort(events_.begin(), events_.end(),
                  [](const Event& a, const Event& b) { return a.x < b.x || (a.x == b.x && !a.open && b.open); });
        segments_.clear();
        int depth = 0;
        std::uint64_t bits = 0;
        std::size_t i = 0;
        while (i < events_.size()) {
            int x = events_[i].x;
            while (i < events_.size() && events_[i].x == x) {
                const Event& ev = events_[i];
                depth += ev.open ? 1 : -1;
                // Each rect's bits are its own (see Draw), so closing one may clear them.
                if (ev.open) bits |= rects[ev.rect].bits;
                else bits &= ~rects[ev.rect].bits;
                ++i;
            }
            int next = i < events_.size() ? events_[i].x : x;
            if (depth > 0 && next > x) segments_.push_back({x, next, bits});
        }
        for (int y = yA; y < yB; ++y)
            for (const Segment& seg : segments_) span(y, seg.x0, seg.x1, seg.bits);
    }
}

template <class Fn>
void Rasterizer::Draw(const RasterTriangle& tri, int width, int height, const TexelRect* rects,
                      int rectCount, Fn&& fn) {
    Setup s = Prepare(tri, width, height);
    if (!s.ok) return;
    Walk(s, rects, rectCount, [&](int y, int x0, int x1, std::uint64_t bits) { Span(s, y, x0, x1, bits, fn); });
}

template <class Fn>
void Rasterizer::DrawRuns(const RasterTriangle& tri, int width, int height, const TexelRect* rects,
                          int rectCount, Fn&& fn) {
    Setup s = Prepare(tri, width, height);
    if (!s.ok) return;
    Walk(s, rects, rectCount, [&](int y, int x0, int x1, std::uint64_t bits) { RunSpan<false>(s, y, x0, x1, bits, fn); });
}

template <class Fn>
void Rasterizer::DrawRunEdges(const RasterTriangle& tri, int width, int height, const TexelRect* rects,
                              int rectCount, Fn&& fn) {
    Setup s = Prepare(tri, width, height);
    if (!s.ok) return;
    Walk(s, rects, rectCount, [&](int y, int x0, int x1, std::uint64_t bits) { RunSpan<true>(s, y, x0, x1, bits, fn); });
}

}  // namespace engine
