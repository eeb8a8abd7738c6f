#include "engine/render/Graphics.h"

#include <algorithm>
#include <chrono>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Graphics::forceFullPass = false;

namespace {

constexpr int kMaxShapes = 64;
constexpr int kTile = TexturePair::kTile;

// Scratch state reused by every draw, so a warmed-up draw does not allocate.
struct ClipVertex {
    float x, y;
    Vector3 w;
};

struct Device {
    Rasterizer raster;
    double drawSeconds = 0;
    int drawDepth = 0;
    std::vector<Varyings> vertices;
    std::vector<TexelRect> rects;
    std::vector<std::uint8_t> touched;
    // Tiles where this draw may have left the target unlike the source, and tiles it copied
    // whole from the source.
    std::vector<std::uint8_t> mayDiffer, copiedWhole;
    std::vector<Varyings> runVaryings;
    std::vector<TexelWeights> runWeights;
    // Culled draws: each triangle's texel-space corners, and the texel rectangles of each
    // triangle that some shape can reach (in triangle order).
    std::vector<RasterTriangle> tris;
    std::vector<std::uint8_t> triOk;
    struct Hit {
        int tri;
        TexelRect rect;
    };
    std::vector<Hit> hits;
    // Vertices computed by the current draw (vertexMark == vertexStamp).
    std::vector<unsigned> vertexMark;
    unsigned vertexStamp = 0;
    // Triangle sets of indexed draws: marks, each triangle's first hit, the triangles to draw.
    std::vector<unsigned> triMark;
    unsigned triStamp = 0;
    std::vector<int> hitFirst;  // valid where hitMark == hitStamp
    std::vector<unsigned> hitMark;
    unsigned hitStamp = 0;
    std::vector<int> drawList;
    std::vector<std::uint8_t> liveTiles;
    struct Corners {
        ClipVertex v[3];
    };
    std::vector<Corners> clip;
    std::vector<unsigned> setUpMark;
    unsigned setUpStamp = 0;
    std::vector<RasterTriangle> setUpTris;
    std::vector<std::uint8_t> setUpOk;
    Bounds boxes[kMaxShapes];
    // The tiles [tx0, tx1) x [ty0, ty1) a culled draw may write (a sub-mesh's covered tiles).
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
    // Sweeps of rectangles into rows of segments.
    struct SweepEvent {
        int x, rect;
        bool open;
    };
    std::vector<int> sweepBreaks;
    std::vector<SweepEvent> sweepEvents;
    std::vector<TexelRect> segments;
};

Device& Gpu() {
    static Device d;
    return d;
}


// The texel rectangle of the part of a triangle (or convex polygon) whose world position can lie in box, or false
// when none can. The triangle's world position is affine in texel space, so clipping it by the
// box's six planes gives that part exactly; one texel of margin absorbs rounding.
bool PreimageRect(const ClipVertex* poly, int count, const Bounds& box, int width, int height, TexelRect& out) {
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

bool PairValid(RenderTexture& target, RenderTexture& source) {
    const std::shared_ptr<TexturePair>& p = target.pair();
    if (!p || p != source.pair()) return false;
    if (p->a == &target && p->b == &source)
        return p->versionA == target.version() && p->versionB == source.version();
    if (p->a == &source && p->b == &target)
        return p->versionA == source.version() && p->versionB == target.version();
    return false;
}

bool TileDiffers(const RenderTexture& a, const RenderTexture& b, int tx, int ty) {
    const int w = a.width();
    const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
    const int y0 = ty * kTile, y1 = std::min(a.height(), y0 + kTile);
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        std::size_t off = (static_cast<std::size_t>(y) * w + x0) * 4;
        if (std::memcmp(a.texels() + off, b.texels() + off, bytes) != 0) return true;
    }
    return false;
}

// Bit c set when some texel of the tile has a non-zero channel c.
std::uint8_t TileChannels(const RenderTexture& t, int tx, int ty) {
    const int w = t.width();
    const int x0 = tx * kTile, x1 = std::min(w, x0 + kTile);
    const int y0 = ty * kTile, y1 = std::min(t.height(), y0 + kTile);
    std::uint64_t wide = 0;
    std::uint32_t any = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = t.texels() + (static_cast<std::size_t>(y) * w + x0) * 4;
        int x = 0;
        for (; x + 2 <= x1 - x0; x += 2) {
            std::uint64_t v;
            std::memcpy(&v, row + x * 4, 8);
            wide |= v;
        }
        for (; x < x1 - x0; ++x) {
            std::uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            any |= v;
        }
    }
    any |= static_cast<std::uint32_t>(wide) | static_cast<std::uint32_t>(wide >> 32);
    std::uint8_t bits = 0;
    for (int c = 0; c < 4; ++c)
        if (reinterpret_cast<const std::uint8_t*>(&any)[c]) bits |= static_cast<std::uint8_t>(1u << c);
    return bits;
}

void Establish(RenderTexture& target, RenderTexture& source) {
    std::shared_ptr<TexturePair> p = target.pair();
    if (!p || p != source.pair()) p = std::make_shared<TexturePair>();
    p->a = &target;
    p->b = &source;
    p->tilesX = (target.width() + kTile - 1) / kTile;
    p->tilesY = (target.height() + kTile - 1) / kTile;
    p->dirty.assign(static_cast<std::size_t>(p->tilesX) * p->tilesY, 0);
    for (int ty = 0; ty < p->tilesY; ++ty)
        for (int tx = 0; tx < p->tilesX; ++tx)
            p->dirty[ty * p->tilesX + tx] = TileDiffers(target, source, tx, ty);
    // Found when a draw first needs them (only programs that pass zero values through do).
    p->channelsA.clear();
    p->channelsB.clear();
    p->versionA = target.version();
    p->versionB = source.version();
    target.pair() = p;
    source.pair() = p;
}

// The texture's per-tile channels, empty while not known.
std::vector<std::uint8_t>& ChannelsOf(TexturePair& p, const RenderTexture& t) {
    return p.a == &t ? p.channelsA : p.channelsB;
}

const std::vector<std::uint8_t>& KnownChannels(TexturePair& p, const RenderTexture& t) {
    std::vector<std::uint8_t>& c = ChannelsOf(p, t);
    if (c.empty()) {
        c.resize(p.dirty.size());
        for (int ty = 0; ty < p.tilesY; ++ty)
            for (int tx = 0; tx < p.tilesX; ++tx) c[ty * p.tilesX + tx] = TileChannels(t, tx, ty);
    }
    return c;
}

void RecordVersions(RenderTexture& target, RenderTexture& source) {
    TexturePair& p = *target.pair();
    if (p.a == &target) {
        p.versionA = target.version();
        p.versionB = source.version();
    } else {
        p.versionA = source.version();
        p.versionB = target.version();
    }
}

// The first index in [i, end) whose flag is set, or end; eight flags at a time.
std::size_t NextSetIn(const std::uint8_t* flags, std::size_t i, std::size_t end) {
    while (i < end && (i & 7)) {
        if (flags[i]) return i;
        ++i;
    }
    while (i + 8 <= end) {
        std::uint64_t word;
        std::memcpy(&word, flags + i, 8);
        if (word) return i + static_cast<std::size_t>(std::countr_zero(word) / 8);
        i += 8;
    }
    while (i < end && !flags[i]) ++i;
    return i;
}

// fn(tile) for each set flag of the tiles [tx0, tx1) x [ty0, ty1), row by row.
template <class Fn>
void ForEachSetTile(const std::vector<std::uint8_t>& flags, int tilesX, int tx0, int ty0, int tx1, int ty1, Fn&& fn) {
    for (int ty = ty0; ty < ty1; ++ty) {
        const std::size_t end = static_cast<std::size_t>(ty) * tilesX + tx1;
        for (std::size_t i = NextSetIn(flags.data(), static_cast<std::size_t>(ty) * tilesX + tx0, end); i < end;
             i = NextSetIn(flags.data(), i + 1, end))
            fn(i);
    }
}

// a[i] &= b[i], eight flags at a time.
void AndFlags(std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Through plain pointers: stores into the flags could alias the vectors' own pointers.
    std::uint8_t* pa = a.data();
    const std::uint8_t* pb = b.data();
    const std::size_t n = a.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, pa + i, 8);
        std::memcpy(&y, pb + i, 8);
        x &= y;
        std::memcpy(pa + i, &x, 8);
    }
    for (; i < n; ++i) pa[i] &= pb[i];
}

void MarkTouched(std::vector<std::uint8_t>& touched, int tilesX, const TexelRect& r) {
    for (int ty = r.y0 / kTile; ty <= (r.y1 - 1) / kTile; ++ty)
        for (int tx = r.x0 / kTile; tx <= (r.x1 - 1) / kTile; ++tx) touched[ty * tilesX + tx] = 1;
}

Varyings Interpolate(const Varyings& a, const Varyings& b, const Varyings& c, const TexelWeights& w) {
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
void AlignSampling(Varyings& v, int W, int H) {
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
TexelRect TexelBox(const RasterTriangle& tri, int W, int H) {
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
TexelMap MapOf(const RasterTriangle& tri, const Vector3 world[3]) {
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

bool Meets(const TexelRect& a, const TexelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The flagged tiles of `tiles` within box, as rects of whole runs of tiles per tile row, clipped
// to box, with no shape bits.
void AppendTileRuns(const std::vector<std::uint8_t>& tiles, int tilesX, int tilesY, const TexelRect& box,
                    int W, int H, std::vector<TexelRect>& out) {
    if (box.Empty()) return;
    const int tx0 = box.x0 / kTile, tx1 = std::min(tilesX - 1, (box.x1 - 1) / kTile);
    const int ty0 = box.y0 / kTile, ty1 = std::min(tilesY - 1, (box.y1 - 1) / kTile);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            if (!tiles[ty * tilesX + tx]) continue;
            const int start = tx;
            while (tx + 1 <= tx1 && tiles[ty * tilesX + tx + 1]) ++tx;
            TexelRect r{std::max(box.x0, start * kTile), std::max(box.y0, ty * kTile),
                        std::min({box.x1, (tx + 1) * kTile, W}), std::min({box.y1, (ty + 1) * kTile, H}), 0};
            if (!r.Empty()) out.push_back(r);
        }
}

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
TriangleIndex& CurrentIndex(const Mesh& mesh) {
    std::shared_ptr<Mesh::Derived>& slot = mesh.derived();
    auto* ix = dynamic_cast<TriangleIndex*>(slot.get());
    if (!ix || ix->version != mesh.version()) {
        auto made = std::make_shared<TriangleIndex>();
        made->version = mesh.version();
        made->subs.resize(static_cast<std::size_t>(mesh.subMeshCount()));
        made->indicesValid.assign(static_cast<std::size_t>(mesh.subMeshCount()), -1);
        ix = made.get();
        slot = std::move(made);
    }
    return *ix;
}

// Whether every index of the sub-mesh names a vertex, checked once per mesh version.
bool IndicesValid(const Mesh& mesh, int submesh) {
    signed char& valid = CurrentIndex(mesh).indicesValid[static_cast<std::size_t>(submesh)];
    if (valid < 0) {
        valid = 1;
        const std::size_t count = mesh.vertices().size();
        for (int i : mesh.GetIndices(submesh))
            if (i < 0 || static_cast<std::size_t>(i) >= count) valid = 0;
    }
    return valid != 0;
}

// Texel-space corners of a triangle as the standard vertex stage places them (clip from uv0).
RasterTriangle UvTriangle(const std::vector<Vector2>& uvs, const int* v, int W, int H) {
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
bool InsidesMeet(const std::int64_t* ax, const std::int64_t* ay, const std::int64_t* bx,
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

void BuildSubMesh(SubMeshIndex& ix, const Mesh& mesh, int submesh) {
    const std::vector<int>& idx = mesh.GetIndices(submesh);
    const std::vector<Vector3>& pos = mesh.vertices();
    const std::vector<Vector2>& uvs = mesh.uv();
    ix.triCount = static_cast<int>(idx.size() / 3);
    ix.localBox.assign(static_cast<std::size_t>(ix.triCount) * 6, 0.0f);
    ix.uvBox.assign(static_cast<std::size_t>(ix.triCount) * 4, 0.0f);
    bool first = true;
    for (int t = 0; t < ix.triCount; ++t) {
        Vector3 mn = pos[idx[t * 3]], mx = mn;
        Vector2 umn(0, 0), umx(0, 0);
        for (int k = 0; k < 3; ++k) {
            const int v = idx[t * 3 + k];
            mn = Vector3::Min(mn, pos[v]);
            mx = Vector3::Max(mx, pos[v]);
            const Vector2 uv = static_cast<std::size_t>(v) < uvs.size() ? uvs[v] : Vector2::zero;
            if (k == 0) umn = umx = uv;
            umn = Vector2(std::min(umn.x, uv.x), std::min(umn.y, uv.y));
            umx = Vector2(std::max(umx.x, uv.x), std::max(umx.y, uv.y));
        }
        float* b = &ix.localBox[static_cast<std::size_t>(t) * 6];
        for (int a = 0; a < 3; ++a) b[a] = mn[a], b[3 + a] = mx[a];
        float* u = &ix.uvBox[static_cast<std::size_t>(t) * 4];
        u[0] = umn.x, u[1] = umn.y, u[2] = umx.x, u[3] = umx.y;
        if (first) ix.localMin = mn, ix.localMax = mx, first = false;
        ix.localMin = Vector3::Min(ix.localMin, mn);
        ix.localMax = Vector3::Max(ix.localMax, mx);
    }
    // The object-space grid spans the two widest axes.
    const Vector3 ext = ix.localMax - ix.localMin;
    int narrow = 0;
    for (int a = 1; a < 3; ++a)
        if (ext[a] < ext[narrow]) narrow = a;
    ix.la = narrow == 0 ? 1 : 0;
    ix.lb = narrow == 2 ? 1 : 2;
    ix.local.Build(ix.localBox, 3, ix.la, ix.lb, ix.triCount);
    ix.uv.Build(ix.uvBox, 2, 0, 1, ix.triCount);
    ix.built = true;
    ix.W = ix.H = 0;
}

// Whether the sub-mesh's drawn triangles share one texel-to-object map (see SubMeshIndex::shared):
// the map of its largest triangle (in texels) must place every drawn corner within rounding of
// its position (a millionth of the mesh's size plus 1/256 texel of snapping), and every corner's
// uv0, as the standard vertex stage aligns it, must lie close enough to its snapped spot that
// each texel samples its own source texel (the bound of the per-triangle check in DrawMeshNow).
void FindSharedMap(SubMeshIndex& ix, const Mesh& mesh, int submesh, int W, int H, const std::vector<std::int64_t>& sx,
                   const std::vector<std::int64_t>& sy, const std::vector<std::uint8_t>& drawn) {
    ix.shared = false;
    const std::vector<int>& idx = mesh.GetIndices(submesh);
    const std::vector<Vector3>& pos = mesh.vertices();
    const std::vector<Vector2>& uvs = mesh.uv();
    constexpr double kSub = static_cast<double>(raster_detail::kSub);
    int best = -1;
    double bestDet = 0;
    for (int t = 0; t < ix.triCount; ++t) {
        if (!drawn[t]) continue;
        const std::int64_t* x = &sx[t * 3];
        const std::int64_t* y = &sy[t * 3];
        const double det = std::fabs(static_cast<double>((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0])));
        if (det > bestDet) bestDet = det, best = t;
    }
    if (best < 0) return;
    {
        const std::int64_t* x = &sx[best * 3];
        const std::int64_t* y = &sy[best * 3];
        const double a = (x[1] - x[0]) / kSub, b = (y[1] - y[0]) / kSub, c = (x[2] - x[0]) / kSub,
                     d = (y[2] - y[0]) / kSub;
        const double det = a * d - b * c;
        const Vector3& p0 = pos[idx[best * 3]];
        const Vector3& p1 = pos[idx[best * 3 + 1]];
        const Vector3& p2 = pos[idx[best * 3 + 2]];
        for (int i = 0; i < 3; ++i) {
            const double e1 = static_cast<double>(p1[i]) - p0[i], e2 = static_cast<double>(p2[i]) - p0[i];
            ix.mapX[i] = (d * e1 - b * e2) / det;
            ix.mapY[i] = (a * e2 - c * e1) / det;
            ix.mapO[i] = p0[i] - (x[0] / kSub) * ix.mapX[i] - (y[0] / kSub) * ix.mapY[i];
        }
    }
    double scale = 1, step = 0;
    for (int i = 0; i < 3; ++i) {
        scale = std::max({scale, std::fabs(static_cast<double>(ix.localMin[i])), std::fabs(static_cast<double>(ix.localMax[i]))});
        step = std::max(step, std::fabs(ix.mapX[i]) + std::fabs(ix.mapY[i]));
    }
    const double tolerance = scale * 1e-6 + step / 256.0;
    double uvSize = 1;
    int x0 = W, y0 = H, x1 = 0, y1 = 0;
    for (int t = 0; t < ix.triCount; ++t) {
        if (!drawn[t]) continue;
        for (int k = 0; k < 3; ++k) {
            const int v = idx[t * 3 + k];
            const double X = sx[t * 3 + k] / kSub, Y = sy[t * 3 + k] / kSub;
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(ix.mapO[i] + X * ix.mapX[i] + Y * ix.mapY[i] - pos[v][i]) <= tolerance)) return;
            // uv0 as the standard vertex stage and AlignSampling leave it.
            const Vector2 uv = static_cast<std::size_t>(v) < uvs.size() ? uvs[v] : Vector2::zero;
            Varyings aligned{};
            aligned.clip = Vector4(uv.x * 2.0f - 1.0f, uv.y * 2.0f - 1.0f, 0.0f, 1.0f);
            aligned.uv0 = uv;
            AlignSampling(aligned, W, H);
            const double miss = std::max(std::fabs(static_cast<double>(aligned.uv0.x) * W - X),
                                         std::fabs(static_cast<double>(aligned.uv0.y) * H - Y));
            uvSize = std::max({uvSize, std::fabs(static_cast<double>(aligned.uv0.x)),
                               std::fabs(static_cast<double>(aligned.uv0.y))});
            if (!(miss + 10.0 * std::ldexp(1.0, -24) * std::max(W, H) * uvSize < 1.0 / 1024.0)) return;
        }
    }
    for (int y = 0; y < H; ++y)
        for (int w = 0; w < ix.wordsPerRow; ++w) {
            const std::uint64_t word = ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow + w];
            if (!word) continue;
            x0 = std::min(x0, w * 64 + std::countr_zero(word));
            x1 = std::max(x1, w * 64 + 64 - std::countl_zero(word));
            y0 = std::min(y0, y);
            y1 = std::max(y1, y + 1);
        }
    ix.covered = TexelRect{x0, y0, x1, y1, 0};
    ix.shared = !ix.covered.Empty();
}

void BuildForSize(SubMeshIndex& ix, const Mesh& mesh, int submesh, int W, int H) {
    const std::vector<int>& idx = mesh.GetIndices(submesh);
    const std::vector<Vector2>& uvs = mesh.uv();
    ix.W = W;
    ix.H = H;
    ix.wordsPerRow = (W + 63) / 64;
    ix.coverage.assign(static_cast<std::size_t>(ix.wordsPerRow) * H, 0);
    Rasterizer raster;
    std::vector<std::int64_t> sx(static_cast<std::size_t>(ix.triCount) * 3), sy(sx.size());
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(ix.triCount), 0);
    for (int t = 0; t < ix.triCount; ++t) {
        const RasterTriangle tri = UvTriangle(uvs, &idx[t * 3], W, H);
        for (int k = 0; k < 3; ++k) {
            sx[t * 3 + k] = raster_detail::Snap(tri.x[k]);
            sy[t * 3 + k] = raster_detail::Snap(tri.y[k]);
        }
        raster.DrawRuns(tri, W, H, nullptr, 0,
                        [&](int x0, int y, int count, const TexelWeights*, std::uint64_t) {
                            drawn[t] = 1;
                            std::uint64_t* row = &ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow];
                            for (int x = x0; x < x0 + count; ++x) row[x >> 6] |= std::uint64_t{1} << (x & 63);
                        });
    }
    const int tilesX = (W + kTile - 1) / kTile, tilesY = (H + kTile - 1) / kTile;
    ix.coveredTiles.assign(static_cast<std::size_t>(tilesX) * tilesY, 0);
    for (int y = 0; y < H; ++y)
        for (int w = 0; w < ix.wordsPerRow; ++w) {
            const std::uint64_t word = ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow + w];
            for (int q = 0; q < 4; ++q)
                if ((word >> (q * 16)) & 0xFFFFu) {
                    const int tx = (w * 64 + q * 16) / kTile;
                    if (tx < tilesX) ix.coveredTiles[(y / kTile) * tilesX + tx] = 1;
                }
        }
    ix.tileX0 = tilesX;
    ix.tileY0 = tilesY;
    ix.tileX1 = ix.tileY1 = 0;
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
            if (ix.coveredTiles[static_cast<std::size_t>(ty) * tilesX + tx]) {
                ix.tileX0 = std::min(ix.tileX0, tx);
                ix.tileY0 = std::min(ix.tileY0, ty);
                ix.tileX1 = std::max(ix.tileX1, tx + 1);
                ix.tileY1 = std::max(ix.tileY1, ty + 1);
            }
    if (ix.tileX1 == 0) ix.tileX0 = ix.tileY0 = 0;  // nothing covered
    ix.fullTiles.assign(ix.coveredTiles.size(), 1);
    for (int y = 0; y < H; ++y)
        for (int tx = 0; tx < tilesX; ++tx) {
            const int x0 = tx * kTile, n = std::min(kTile, W - x0);
            const std::uint64_t word = ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow + (x0 >> 6)];
            const std::uint32_t all = (1u << n) - 1u;
            if ((static_cast<std::uint32_t>(word >> (x0 & 63)) & all) != all) ix.fullTiles[(y / kTile) * tilesX + tx] = 0;
        }
    FindSharedMap(ix, mesh, submesh, W, H, sx, sy, drawn);
    ix.partnerStart.assign(static_cast<std::size_t>(ix.triCount) + 1, 0);
    ix.partners.clear();
    std::vector<unsigned> seen(static_cast<std::size_t>(ix.triCount), 0);
    for (int t = 0; t < ix.triCount; ++t) {
        if (drawn[t]) {
            const float* u = &ix.uvBox[static_cast<std::size_t>(t) * 4];
            const float pad = 2.0f / std::min(W, H);
            ix.uv.Query(u[0] - pad, u[1] - pad, u[2] + pad, u[3] + pad, [&](int o) {
                if (o == t || !drawn[o] || seen[o] == static_cast<unsigned>(t) + 1) return;
                seen[o] = static_cast<unsigned>(t) + 1;
                if (InsidesMeet(&sx[t * 3], &sy[t * 3], &sx[o * 3], &sy[o * 3])) ix.partners.push_back(o);
            });
        }
        ix.partnerStart[t + 1] = static_cast<int>(ix.partners.size());
    }
}

SubMeshIndex& IndexFor(const Mesh& mesh, int submesh, int W, int H) {
    SubMeshIndex& sub = CurrentIndex(mesh).subs[static_cast<std::size_t>(submesh)];
    if (!sub.built) BuildSubMesh(sub, mesh, submesh);
    if (sub.W != W || sub.H != H) BuildForSize(sub, mesh, submesh, W, H);
    return sub;
}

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
TexelMap SharedMap(const SubMeshIndex& ix, const Matrix4x4& m) {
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

// A culled draw of an overwrite program with the standard vertex stage, through the mesh's index.
//
// A texel outside every rectangle some shape reaches (on any triangle), outside the dirty tiles
// and outside the live tiles keeps its value in a full pass: every triangle covering it passes
// the source through, and there the source equals the target. So the draw
//  - copies the dirty tiles' covered texels from the source (what a full pass writes there
//    unless a shape reaches them: those are shaded after, and shading reads only the source);
//  - rasterises the triangles with reachable rectangles, the triangles whose insides meet those
//    (stacked or mirrored uvs: the last triangle over a texel decides it), over those rectangles,
//    and every triangle meeting a live tile over the live tiles; in triangle order.
template <class SetUp, class Use, class Shade>
void DrawIndexed(Device& d, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld, int W, int H,
                 int shapeCount, unsigned zeroMask, TexturePair& pair, const RenderTexture& source,
                 std::uint8_t* dst, SetUp& setUp, Use& useTriangle, Shade& shadeRun, bool merged,
                 const TexelMap& sharedMap) {
    SubMeshIndex& ix = IndexFor(mesh, submesh, W, H);
    const int nT = ix.triCount;
    // The draw writes only the tiles its sub-mesh covers: the others keep their texels, their
    // dirty marks and their channels.
    AndFlags(d.touched, ix.coveredTiles);
    // Only the covered tiles' box need be walked for dirty and touched tiles: the draw writes no
    // texel elsewhere, so the marks there stay right.
    d.tx0 = ix.tileX0;
    d.ty0 = ix.tileY0;
    d.tx1 = ix.tileX1;
    d.ty1 = ix.tileY1;
    if (d.triMark.size() < static_cast<std::size_t>(nT)) d.triMark.resize(static_cast<std::size_t>(nT), 0);
    if (d.hitFirst.size() < static_cast<std::size_t>(nT)) {
        d.hitFirst.resize(static_cast<std::size_t>(nT), -1);
        d.hitMark.resize(static_cast<std::size_t>(nT), 0);
    }
    if (++d.hitStamp == 0) {
        std::fill(d.hitMark.begin(), d.hitMark.end(), 0u);
        d.hitStamp = 1;
    }
    // The first hit of triangle t in this draw, or -1.
    auto firstHit = [&](int t) { return d.hitMark[t] == d.hitStamp ? d.hitFirst[t] : -1; };
    auto nextStamp = [&] {
        if (++d.triStamp == 0) {
            std::fill(d.triMark.begin(), d.triMark.end(), 0u);
            d.triStamp = 1;
        }
    };
    // Each triangle's set-up, made once per draw.
    if (d.setUpMark.size() < static_cast<std::size_t>(nT) || d.setUpTris.size() < static_cast<std::size_t>(nT)) {
        d.setUpMark.resize(static_cast<std::size_t>(nT), 0);
        d.setUpTris.resize(static_cast<std::size_t>(nT));
        d.clip.resize(static_cast<std::size_t>(nT));
        d.setUpOk.resize(static_cast<std::size_t>(nT));
    }
    if (++d.setUpStamp == 0) {
        std::fill(d.setUpMark.begin(), d.setUpMark.end(), 0u);
        d.setUpStamp = 1;
    }
    auto triangle = [&](int t) {
        if (d.setUpMark[t] != d.setUpStamp) {
            d.setUpMark[t] = d.setUpStamp;
            d.setUpOk[t] = setUp(static_cast<std::size_t>(t), d.setUpTris[t], d.clip[t].v);
        }
        return d.setUpOk[t] != 0;
    };

    // The dirty tiles' covered texels, from the source.
    const std::uint8_t* src = source.texels();
    auto copyDirtyTiles = [&] {
    ForEachSetTile(pair.dirty, pair.tilesX, d.tx0, d.ty0, d.tx1, d.ty1, [&](std::size_t tile) {
        if (!ix.coveredTiles[tile]) return;
        if (ix.fullTiles[tile]) d.copiedWhole[tile] = 1;  // the tile now equals the source's
        {
            const int tx = static_cast<int>(tile % pair.tilesX), ty = static_cast<int>(tile / pair.tilesX);
            const int x0 = tx * kTile, n = std::min(kTile, W - x0);
            for (int y = ty * kTile; y < std::min(H, (ty + 1) * kTile); ++y) {
                const std::uint64_t word =
                    ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow + (x0 >> 6)];
                std::uint32_t bits = static_cast<std::uint32_t>(word >> (x0 & 63)) & ((1u << n) - 1u);
                const std::size_t row = (static_cast<std::size_t>(y) * W + x0) * 4;
                if (bits == (1u << n) - 1u) {
                    std::memcpy(dst + row, src + row, static_cast<std::size_t>(n) * 4);
                    continue;
                }
                while (bits) {
                    const int a = std::countr_zero(bits);
                    const int len = std::countr_one(bits >> a);
                    std::memcpy(dst + row + a * 4, src + row + a * 4, static_cast<std::size_t>(len) * 4);
                    bits &= ~(((len < 32 ? (1u << len) : 0u) - 1u) << a);
                }
            }
        }
    });
    };

    // A flat sub-mesh whose texels all take one map: any triangle over a texel gives it the same
    // bytes, so each row of the shapes' rectangles is shaded as whole runs of covered texels.
    if (merged) {
        const TexelRect& b = ix.covered;
        auto corner = [&](int X, int Y) {
            return ClipVertex{static_cast<float>(X), static_cast<float>(Y),
                              sharedMap.origin + sharedMap.dx * static_cast<float>(X - sharedMap.ax) +
                                  sharedMap.dy * static_cast<float>(Y - sharedMap.ay)};
        };
        const ClipVertex quad[4] = {corner(b.x0, b.y0), corner(b.x1, b.y0), corner(b.x1, b.y1), corner(b.x0, b.y1)};
        d.rects.clear();
        const ObjectSpaceQuery query(objectToWorld, ix, false);
        for (int s = 0; s < shapeCount; ++s) {
            Vector3 mn, mx;
            if (!query.Cut(d.boxes[s], mn, mx)) continue;  // misses the mesh
            TexelRect r;
            if (!PreimageRect(quad, 4, d.boxes[s], W, H, r)) continue;
            r = {std::max(r.x0, b.x0), std::max(r.y0, b.y0), std::min(r.x1, b.x1), std::min(r.y1, b.y1),
                 std::uint64_t{1} << s};
            if (r.Empty()) continue;
            d.rects.push_back(r);
            MarkTouched(d.touched, pair.tilesX, r);
        }
        copyDirtyTiles();
        ForEachSegment(d, d.rects, [&](int y, int x0, int x1, std::uint64_t bits) {
            ForEachCoveredRun(ix, y, x0, x1, [&](int x, int n) {
                d.raster.texelsVisited += static_cast<std::uint64_t>(n);
                shadeRun(x, y, n, static_cast<const TexelWeights*>(nullptr), static_cast<const RunEdges*>(nullptr), bits);
            });
        });
        return;
    }

    // Each shape's reachable rectangle on each triangle near it.
    d.hits.clear();
    const ObjectSpaceQuery query(objectToWorld, ix);
    for (int s = 0; s < shapeCount; ++s) {
        Vector3 mn, mx;
        if (!query.Cut(d.boxes[s], mn, mx)) continue;
        nextStamp();
        auto consider = [&](int t) {
            if (d.triMark[t] == d.triStamp) return;
            d.triMark[t] = d.triStamp;
            if (!triangle(t)) return;
            TexelRect r;
            if (!PreimageRect(d.clip[t].v, 3, d.boxes[s], W, H, r)) return;
            r.bits = std::uint64_t{1} << s;
            d.hits.push_back({t, r});
        };
        if (query.invertible) {
            Vector3 lmn, lmx;
            query.Local(mn, mx, lmn, lmx);
            ix.local.Query(lmn[ix.la], lmn[ix.lb], lmx[ix.la], lmx[ix.lb], [&](int t) {
                const float* b = &ix.localBox[static_cast<std::size_t>(t) * 6];
                if (b[0] > lmx.x || b[3] < lmn.x || b[1] > lmx.y || b[4] < lmn.y || b[2] > lmx.z ||
                    b[5] < lmn.z)
                    return;
                consider(t);
            });
        } else {
            for (int t = 0; t < nT; ++t) consider(t);
        }
    }
    std::sort(d.hits.begin(), d.hits.end(), [](const Device::Hit& a, const Device::Hit& b) {
        return a.tri < b.tri || (a.tri == b.tri && a.rect.bits < b.rect.bits);
    });
    for (std::size_t i = d.hits.size(); i-- > 0;) {
        d.hitFirst[d.hits[i].tri] = static_cast<int>(i);
        d.hitMark[d.hits[i].tri] = d.hitStamp;
    }
    for (const Device::Hit& h : d.hits) MarkTouched(d.touched, pair.tilesX, h.rect);

    copyDirtyTiles();

    // The triangles to rasterise, in triangle order.
    nextStamp();
    d.drawList.clear();
    auto add = [&](int t) {
        if (d.triMark[t] == d.triStamp) return;
        d.triMark[t] = d.triStamp;
        d.drawList.push_back(t);
    };
    for (std::size_t i = 0; i < d.hits.size(); ++i) {
        if (i > 0 && d.hits[i].tri == d.hits[i - 1].tri) continue;
        const int t = d.hits[i].tri;
        add(t);
        for (int k = ix.partnerStart[t]; k < ix.partnerStart[t + 1]; ++k) add(ix.partners[k]);
    }
    if (zeroMask) {
        const std::vector<std::uint8_t>& channels = KnownChannels(pair, source);
        d.liveTiles.assign(channels.size(), 0);
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (!(channels[i] & zeroMask) || !ix.coveredTiles[i]) continue;
            d.liveTiles[i] = 1;
            const int tx = static_cast<int>(i % pair.tilesX), ty = static_cast<int>(i / pair.tilesX);
            const float u0 = static_cast<float>(tx * kTile - 1) / W,
                        u1 = static_cast<float>((tx + 1) * kTile + 1) / W;
            const float v0 = static_cast<float>(ty * kTile - 1) / H,
                        v1 = static_cast<float>((ty + 1) * kTile + 1) / H;
            ix.uv.Query(u0, v0, u1, v1, [&](int t) {
                const float* u = &ix.uvBox[static_cast<std::size_t>(t) * 4];
                if (u[0] > u1 || u[2] < u0 || u[1] > v1 || u[3] < v0) return;
                add(t);
            });
        }
    }
    std::sort(d.drawList.begin(), d.drawList.end());

    for (int t : d.drawList) {
        if (!triangle(t)) continue;
        const RasterTriangle& tri = d.setUpTris[t];
        const TexelRect box = TexelBox(tri, W, H);
        d.rects.clear();
        if (firstHit(t) >= 0)
            for (std::size_t i = static_cast<std::size_t>(firstHit(t));
                 i < d.hits.size() && d.hits[i].tri == t; ++i)
                d.rects.push_back(d.hits[i].rect);
        for (int k = ix.partnerStart[t]; k < ix.partnerStart[t + 1]; ++k) {
            const int o = ix.partners[k];
            if (firstHit(o) < 0) continue;
            for (std::size_t i = static_cast<std::size_t>(firstHit(o));
                 i < d.hits.size() && d.hits[i].tri == o; ++i)
                if (Meets(d.hits[i].rect, box))
                    d.rects.push_back(
                        {d.hits[i].rect.x0, d.hits[i].rect.y0, d.hits[i].rect.x1, d.hits[i].rect.y1, 0});
        }
        if (zeroMask) AppendTileRuns(d.liveTiles, pair.tilesX, pair.tilesY, box, W, H, d.rects);
        if (d.rects.empty()) continue;
        useTriangle(static_cast<std::size_t>(t), tri);
        d.raster.DrawRunEdges(tri, W, H, d.rects.data(), static_cast<int>(d.rects.size()), shadeRun);
    }
}

}  // namespace

std::uint64_t Graphics::texelsVisited() {
    return Gpu().raster.texelsVisited;
}
double Graphics::drawSeconds() {
    return Gpu().drawSeconds;
}
void Graphics::ResetStats() {
    Gpu().raster.ResetCounter();
    Gpu().drawSeconds = 0;
}

namespace {
// Times the outermost draw only.
struct DrawTimer {
    Device& d = Gpu();
    std::chrono::steady_clock::time_point start;
    DrawTimer() {
        if (d.drawDepth++ == 0) start = std::chrono::steady_clock::now();
    }
    ~DrawTimer() {
        if (--d.drawDepth == 0) d.drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};
}  // namespace

void Graphics::DrawMeshNow(RenderTexture& target, const Mesh& mesh, int submesh,
                           const Matrix4x4& objectToWorld, const Material& material,
                           const MaterialPropertyBlock* block) {
    DrawTimer timer;
    Shader* shader = material.shader();
    if (shader == nullptr) return;
    if (submesh < 0 || submesh >= mesh.subMeshCount()) {
        Debug::LogWarning("DrawRenderer: sub-mesh " + std::to_string(submesh) + " does not exist on mesh '" +
                          mesh.name + "'");
        return;
    }
    if (mesh.GetTopology(submesh) != MeshTopology::Triangles) return;
    target.EnsureCreated();
    const int W = target.width(), H = target.height();
    if (W == 0 || H == 0) return;

    static const int kMainTex = Shader::PropertyToID("_MainTex");
    Device& d = Gpu();
    ShaderProgram& program = shader->program();
    MaterialView view(material, block);
    program.Bind(view);
    const BlendState& blend = shader->blend();
    const bool overwrite = blend.srcColor == BlendFactor::One && blend.dstColor == BlendFactor::Zero &&
                           blend.srcAlpha == BlendFactor::One && blend.dstAlpha == BlendFactor::Zero &&
                           blend.colorOp == BlendOp::Add && blend.alphaOp == BlendOp::Add &&
                           blend.writeMask == ColorWriteMask::All;

    // Culling set-up.
    const int shapeCount = program.Coverage(d.boxes, kMaxShapes);
    const unsigned zeroMask = shapeCount >= 0 ? program.PassThroughWhereZero() & 15u : 0u;
    RenderTexture* source = dynamic_cast<RenderTexture*>(view.GetTexture(kMainTex));
    const bool pairable = shapeCount >= 0 && shapeCount <= kMaxShapes && blend.KeepsEqualTexels() &&
                          source != nullptr && source != &target && source->IsCreated() &&
                          source->width() == W && source->height() == H;
    const bool cull = pairable && !forceFullPass && PairValid(target, *source);
    TexturePair* pair = cull ? target.pair().get() : nullptr;
    const std::vector<int>& idx = mesh.GetIndices(submesh);
    const std::size_t triCount = idx.size() / 3;
    const std::vector<Vector3>& pos = mesh.vertices();
    if (!IndicesValid(mesh, submesh)) {
        Debug::LogError("DrawRenderer: mesh '" + mesh.name + "' has indices past its vertices; not drawn");
        return;
    }
    if (cull) {
        d.touched.assign(pair->dirty.begin(), pair->dirty.end());
        d.mayDiffer.assign(pair->dirty.size(), 0);
        d.copiedWhole.assign(pair->dirty.size(), 0);
        d.tx0 = d.ty0 = 0;
        d.tx1 = pair->tilesX;
        d.ty1 = pair->tilesY;
        if (zeroMask) {
            const std::vector<std::uint8_t>& live = KnownChannels(*pair, *source);
            for (std::size_t i = 0; i < live.size(); ++i)
                if (live[i] & zeroMask) d.touched[i] = 1;
        }
    }

    // Vertex stage: every vertex, or (indexed draws) only those of the triangles visited.
    const auto& nrm = mesh.normals();
    const auto& uv0 = mesh.uv();
    const auto& uv1 = mesh.uv2();
    const bool indexed = cull && overwrite && program.standardVertexStage();
    // A flat sub-mesh with one uv mapping gives all its texels one world map (and, to texel stages
    // reading only worldPos and uv0, the texel's centre as uv0), in full and culled passes alike;
    // culled draws of such stages then shade whole rows of covered texels.
    const SubMeshIndex* sub = pairable && program.standardVertexStage() ? &IndexFor(mesh, submesh, W, H) : nullptr;
    const bool sharedSub = sub && sub->shared;
    const bool lean = !program.texelStageNeedsAllVaryings();
    const TexelMap sharedMap = sharedSub ? SharedMap(*sub, objectToWorld) : TexelMap{};
    d.vertices.resize(pos.size());
    if (d.vertexMark.size() < pos.size()) d.vertexMark.resize(pos.size(), 0);
    if (++d.vertexStamp == 0) {
        std::fill(d.vertexMark.begin(), d.vertexMark.end(), 0u);
        d.vertexStamp = 1;
    }
    auto vertex = [&](int i) -> const Varyings& {
        if (d.vertexMark[i] != d.vertexStamp) {
            const std::size_t k = static_cast<std::size_t>(i);
            VertexInput in{pos[k], k < nrm.size() ? nrm[k] : Vector3::zero,
                           k < uv0.size() ? uv0[k] : Vector2::zero, k < uv1.size() ? uv1[k] : Vector2::zero,
                           &objectToWorld};
            d.vertices[k] = program.Vertex(in);
            AlignSampling(d.vertices[k], W, H);
            d.vertexMark[i] = d.vertexStamp;
        }
        return d.vertices[i];
    };
    if (!indexed)
        for (std::size_t i = 0; i < pos.size(); ++i) vertex(static_cast<int>(i));
    auto setUp = [&](std::size_t t, RasterTriangle& tri, ClipVertex* cv) {
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const Varyings& v = vertex(idx[t * 3 + k]);
            float w = v.clip.w;
            if (!(w > 0.0f)) ok = false;
            tri.x[k] = (v.clip.x / w * 0.5f + 0.5f) * W;
            tri.y[k] = (v.clip.y / w * 0.5f + 0.5f) * H;
            if (cv) cv[k] = {tri.x[k], tri.y[k], v.worldPos};
        }
        return ok;
    };

    std::uint8_t* dst = target.mutableTexels();
    // Texels no shape can reach get the source texel unchanged (the shader's promise). When the
    // surface maps the texel onto the same texel of the source, copy it instead of shading: a
    // shaded pass-through at a texel centre gives the same bytes. Not for programs that also
    // change texels by their values (those get every visited texel shaded).
    const bool copyPassThrough = cull && overwrite && zeroMask == 0;
    const std::uint8_t* srcTexels = pairable ? source->texels() : nullptr;
    constexpr float kCentre = 1.0f / 1024.0f;
    const std::uint64_t allShapes = ~std::uint64_t{0};
    const Varyings *va = nullptr, *vb = nullptr, *vc = nullptr;
    Vector3 corners[3];
    TexelMap map;
    bool sameTriangle = false;  // every texel of the triangle samples its own source texel
    // One row's run of covered texels with the same shape bits, of the triangle va, vb, vc.
    auto shadeRun = [&](int x0, int y, int count, const TexelWeights* ws, const RunEdges* edges,
                        std::uint64_t bits) {
        const std::size_t off = (static_cast<std::size_t>(y) * W + x0) * 4;
        std::uint8_t* out = dst + off;
        // Where the surface maps the run's texels onto the same texels of the source. The
        // mapping is affine along the row, so checking both ends covers the run.
        const std::uint8_t* same = nullptr;
        if (sameTriangle) {
            same = srcTexels + off;
        } else if (srcTexels) {
            auto atCentre = [&](int i) {
                const TexelWeights w = ws ? ws[i] : edges->At(i);
                Vector2 uv = va->uv0 * w.w0 + vb->uv0 * w.w1 + vc->uv0 * w.w2;
                float sx = uv.x * W - (x0 + i + 0.5f), sy = uv.y * H - (y + 0.5f);
                return sx < kCentre && sx > -kCentre && sy < kCentre && sy > -kCentre;
            };
            if (atCentre(0) && atCentre(count - 1)) same = srcTexels + off;
        }
        if (same && copyPassThrough && bits == 0) {
            std::memcpy(out, same, static_cast<std::size_t>(count) * 4);
            return;
        }
        // Tiles the run may leave unlike the source; the others need no comparison after the draw.
        auto mayDiffer = [&] {
            if (!cull) return;
            std::uint8_t* row = d.mayDiffer.data() + static_cast<std::size_t>(y / kTile) * pair->tilesX;
            for (int tx = x0 / kTile; tx <= (x0 + count - 1) / kTile; ++tx) row[tx] = 1;
        };
        const std::uint64_t shapes = cull ? bits : allShapes;
        if (cull && y + 2 < H) {
            // Culled runs come row by row over each shape's rectangle, a texture row apart in
            // memory: fetch the texels two rows on, which the next runs will most likely read
            // and write (a hint only, it never faults).
            const std::size_t ahead = static_cast<std::size_t>(W) * 8, last = static_cast<std::size_t>(count - 1) * 4;
            __builtin_prefetch(out + ahead, 1);
            __builtin_prefetch(out + ahead + last, 1);
            if (srcTexels) {
                __builtin_prefetch(srcTexels + off + ahead);
                __builtin_prefetch(srcTexels + off + ahead + last);
            }
        }
        if (overwrite) {
            const TexelRun run{ws, corners, count, shapes, same, out, edges, x0, y, W, H, &map};
            if (program.FragmentBytes(run)) {
                if (run.changed > 0 ||
                    (run.changed < 0 && (!same || std::memcmp(out, same, static_cast<std::size_t>(count) * 4) != 0)))
                    mayDiffer();
                return;
            }
        }
        mayDiffer();
        d.runVaryings.resize(static_cast<std::size_t>(count));
        Varyings* vs = d.runVaryings.data();
        if (lean && sharedSub) {
            // Runs of a shared map may span triangles (and come without weights).
            for (int i = 0; i < count; ++i) {
                vs[i].uv0 = Vector2((x0 + i + 0.5f) / W, (y + 0.5f) / H);
                vs[i].worldPos = map.At(x0 + i, y);
            }
        } else {
            if (!ws) {
                d.runWeights.resize(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i) d.runWeights[i] = edges->At(i);
                ws = d.runWeights.data();
            }
            const Varyings &a = *va, &b = *vb, &c = *vc;
            for (int i = 0; i < count; ++i) {
                const TexelWeights& w = ws[i];
                if (lean) {
                    vs[i].uv0 = a.uv0 * w.w0 + b.uv0 * w.w1 + c.uv0 * w.w2;
                } else {
                    vs[i] = Interpolate(a, b, c, w);
                }
                vs[i].worldPos = map.At(x0 + i, y);
            }
        }
        for (int i = 0; i < count; ++i) {
            Color src = program.Fragment(vs[i], shapes);
            std::uint8_t* p = out + static_cast<std::size_t>(i) * 4;
            if (!overwrite) {
                constexpr float k = 1.0f / 255.0f;
                src = blend.Apply(src, Color(p[0] * k, p[1] * k, p[2] * k, p[3] * k));
            }
            p[0] = Texture::ToUnorm8(src.r);
            p[1] = Texture::ToUnorm8(src.g);
            p[2] = Texture::ToUnorm8(src.b);
            p[3] = Texture::ToUnorm8(src.a);
        }
    };
    auto useTriangle = [&](std::size_t t, const RasterTriangle& tri) {
        va = &d.vertices[idx[t * 3]];
        vb = &d.vertices[idx[t * 3 + 1]];
        vc = &d.vertices[idx[t * 3 + 2]];
        corners[0] = va->worldPos;
        corners[1] = vb->worldPos;
        corners[2] = vc->worldPos;
        if (sharedSub) {
            map = sharedMap;
            sameTriangle = true;  // checked for every corner with the index
            return;
        }
        map = MapOf(tri, corners);
        // Fragment samples the source at its interpolated uv0, which lies within the corners'
        // largest miss (uv0 against the snapped corner, in texels) of the texel's centre, plus the
        // float rounding of the weights, the sums and the sampler's scaling (under 8 units in the
        // last place of the uvs' size, in texels); within 1/1024 texel the sampler reads the
        // texel itself, so copying it is exact. Else each run checks its own ends.
        sameTriangle = false;
        if (srcTexels) {
            const Varyings* v[3] = {va, vb, vc};
            double miss = 0, size = 1;
            for (int k = 0; k < 3; ++k) {
                const double tx = static_cast<double>(raster_detail::Snap(tri.x[k])) / raster_detail::kSub;
                const double ty = static_cast<double>(raster_detail::Snap(tri.y[k])) / raster_detail::kSub;
                miss = std::max({miss, std::fabs(static_cast<double>(v[k]->uv0.x) * W - tx),
                                 std::fabs(static_cast<double>(v[k]->uv0.y) * H - ty)});
                size = std::max({size, std::fabs(static_cast<double>(v[k]->uv0.x)),
                                 std::fabs(static_cast<double>(v[k]->uv0.y))});
            }
            const double rounding = 10.0 * std::ldexp(1.0, -24) * std::max(W, H) * size;
            sameTriangle = miss + rounding < 1.0 / 1024.0;
        }
    };

    if (!cull) {
        for (std::size_t t = 0; t < triCount; ++t) {
            RasterTriangle tri;
            if (!setUp(t, tri, nullptr)) continue;
            useTriangle(t, tri);
            d.raster.DrawRunEdges(tri, W, H, nullptr, 0, shadeRun);
        }
    } else if (indexed) {
        if (sharedSub) {
            // The runs' world boxes for the stages' shape filters: the covered box's corners.
            const TexelRect& b = sub->covered;
            corners[0] = sharedMap.At(b.x0, b.y0);
            corners[1] = sharedMap.At(b.x1, b.y0);
            corners[2] = sharedMap.At(b.x0, b.y1);
            map = sharedMap;
            sameTriangle = true;
        }
        DrawIndexed(d, mesh, submesh, objectToWorld, W, H, shapeCount, zeroMask, *pair, *source, dst, setUp,
                    useTriangle, shadeRun, sharedSub && lean && zeroMask == 0, sharedMap);
    } else {
        // Any other culled draw. Where triangles share texels (mirrored or stacked UVs), the last
        // one to cover a texel decides it in a full pass, even when only an earlier one meets a
        // shape; so every triangle visits every tile the draw may change (the dirty tiles, the
        // tiles any shape reaches on any triangle, the live tiles), and its own reachable
        // rectangles carry the shapes' bits.
        d.tris.resize(triCount);
        d.triOk.assign(triCount, 0);
        d.hits.clear();
        for (std::size_t t = 0; t < triCount; ++t) {
            ClipVertex cv[3];
            if (!setUp(t, d.tris[t], cv)) continue;
            d.triOk[t] = 1;
            for (int s = 0; s < shapeCount; ++s) {
                TexelRect r;
                if (!PreimageRect(cv, 3, d.boxes[s], W, H, r)) continue;
                r.bits = std::uint64_t{1} << s;
                d.hits.push_back({static_cast<int>(t), r});
                MarkTouched(d.touched, pair->tilesX, r);
            }
        }
        std::size_t nextHit = 0;
        for (std::size_t t = 0; t < triCount; ++t) {
            if (!d.triOk[t]) continue;
            const RasterTriangle& tri = d.tris[t];
            d.rects.clear();
            while (nextHit < d.hits.size() && d.hits[nextHit].tri == static_cast<int>(t))
                d.rects.push_back(d.hits[nextHit++].rect);
            AppendTileRuns(d.touched, pair->tilesX, pair->tilesY, TexelBox(tri, W, H), W, H, d.rects);
            if (d.rects.empty()) continue;
            useTriangle(t, tri);
            d.raster.DrawRunEdges(tri, W, H, d.rects.data(), static_cast<int>(d.rects.size()), shadeRun);
        }
    }
    target.Touch();

    if (cull) {
        // Untouched tiles keep their texels, so their marks stay right.
        std::vector<std::uint8_t>& live = ChannelsOf(*pair, target);
        const std::vector<std::uint8_t>& sourceLive = ChannelsOf(*pair, *source);
        ForEachSetTile(d.touched, pair->tilesX, d.tx0, d.ty0, d.tx1, d.ty1, [&](std::size_t i) {
            const int tx = static_cast<int>(i % pair->tilesX), ty = static_cast<int>(i / pair->tilesX);
            // A tile equal to the source before the draw, or copied whole from it, stays equal
            // unless a run there changed a texel (copies of the source change nothing).
            pair->dirty[i] = ((pair->dirty[i] && !d.copiedWhole[i]) || d.mayDiffer[i]) &&
                             TileDiffers(target, *source, tx, ty);
            if (!live.empty())
                live[i] = pair->dirty[i] || sourceLive.empty() ? TileChannels(target, tx, ty) : sourceLive[i];
        });
        RecordVersions(target, *source);
    } else if (pairable) {
        Establish(target, *source);
    }
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    DrawTimer timer;
    RenderTexture* targetTex = nullptr;
    for (const CommandBuffer::Command& cmd : buffer.commands()) {
        switch (cmd.kind) {
            case CommandBuffer::Kind::SetRenderTarget:
                targetTex = cmd.target;
                break;
            case CommandBuffer::Kind::ClearRenderTarget:
                if (targetTex && cmd.clearColor) targetTex->Clear(cmd.color);
                break;
            case CommandBuffer::Kind::DrawRenderer: {
                auto skip = [&](CommandBuffer::Skip cause, const char* why) {
                    if (buffer.FirstSkip(cause))
                        Debug::LogError("Command buffer \"" + buffer.name + "\": draw skipped, " + why);
                };
                if (!targetTex) {
                    skip(CommandBuffer::Skip::NoTarget, "no render target is set");
                    break;
                }
                if (!cmd.renderer) {
                    skip(CommandBuffer::Skip::NoRenderer, "it has no renderer");
                    break;
                }
                if (!cmd.material) {
                    skip(CommandBuffer::Skip::NoMaterial, "it has no material");
                    break;
                }
                const Mesh* mesh = cmd.renderer->meshForDrawing();
                if (!mesh) {
                    skip(CommandBuffer::Skip::NoMesh, "its renderer has no mesh");
                    break;
                }
                DrawMeshNow(*targetTex, *mesh, cmd.submesh, cmd.renderer->localToWorldMatrix(), *cmd.material,
                            cmd.renderer->propertyBlockForDrawing());
                break;
            }
        }
    }
}

}  // namespace engine
