/*
 * Builds and caches, on the mesh itself, the lookup data that culled draws use: which texels and
 * tiles a sub-mesh covers, grids over its triangles' boxes, triangles that overlap in uv space,
 * and whether one map serves them all. Control enters through CurrentIndex, which drops everything
 * when the mesh's version changes. IndexFor then fills a sub-mesh in two layers, one that depends
 * on the mesh alone and one for a target size. IndicesValid must have returned true before
 * IndexFor runs, because the builders read vertices through the indices without a range check.
 */
#include "engine/render/gpu/MeshIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gpu/TileFlags.h"
#include "engine/render/gpu/TriangleSetUp.h"

namespace engine {
namespace gpu {

// A version change replaces the whole index, so references taken from the old one, including those
// returned by IndexFor, must not be kept across a change to the mesh.
TriangleIndex& CurrentIndex(const Mesh& mesh) {
    std::shared_ptr<Mesh::Derived>& slot = mesh.derived();
    // This is the slot's only writer, so what it holds is a triangle index.
    auto* ix = static_cast<TriangleIndex*>(slot.get());
    if (!ix || ix->version != mesh.version()) {
        auto made = std::make_shared<TriangleIndex>();
        made->version = mesh.version();
        made->subs.resize(static_cast<std::size_t>(mesh.subMeshCount()));
        // -1 means not checked yet; IndicesValid turns it into 0 or 1 on first use.
        made->indicesValid.assign(static_cast<std::size_t>(mesh.subMeshCount()), -1);
        ix = made.get();
        // The raw pointer taken above stays good, as the move only hands ownership of the same
        // object to the slot.
        slot = std::move(made);
    }
    return *ix;
}

// The indices are scanned once per mesh version and the answer is cached per sub-mesh. An empty
// sub-mesh counts as valid.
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

namespace {

// Fills the layer that holds for every target size. Indices left over after the last whole
// triangle are ignored by the division by 3.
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
            // Seeding from the first corner keeps the initial (0, 0) out of the box; uvs of 0.5 to
            // 0.7 would otherwise give a box starting at 0.
            if (k == 0) umn = umx = uv;
            umn = Vector2(std::min(umn.x, uv.x), std::min(umn.y, uv.y));
            umx = Vector2(std::max(umx.x, uv.x), std::max(umx.y, uv.y));
        }
        float* b = &ix.localBox[static_cast<std::size_t>(t) * 6];
        // Each box is stored as its minimum corner followed by its maximum, 6 floats here and 4
        // for the uv box.
        for (int a = 0; a < 3; ++a) b[a] = mn[a], b[3 + a] = mx[a];
        float* u = &ix.uvBox[static_cast<std::size_t>(t) * 4];
        u[0] = umn.x, u[1] = umn.y, u[2] = umx.x, u[3] = umx.y;
        if (first) ix.localMin = mn, ix.localMax = mx, first = false;
        ix.localMin = Vector3::Min(ix.localMin, mn);
        ix.localMax = Vector3::Max(ix.localMax, mx);
    }
    // The object-space grid spans the two widest axes.
    const Vector3 ext = ix.localMax - ix.localMin;
    // On a tie the lower axis counts as narrow. Extents of (4, 0.1, 4) give narrow = 1, so the
    // grid uses axes 0 and 2.
    int narrow = 0;
    for (int a = 1; a < 3; ++a)
        if (ext[a] < ext[narrow]) narrow = a;
    ix.la = narrow == 0 ? 1 : 0;
    ix.lb = narrow == 2 ? 1 : 2;
    ix.local.Build(ix.localBox, 3, ix.la, ix.lb, ix.triCount);
    ix.uv.Build(ix.uvBox, 2, 0, 1, ix.triCount);
    ix.built = true;
    // A size of zero matches no real target, so IndexFor goes on to BuildForSize after this.
    ix.W = ix.H = 0;
}

// Whether the sub-mesh's drawn triangles share one texel-to-object map (see SubMeshIndex::shared):
// the map of its largest triangle (in texels) must place every drawn corner within rounding of
// its position (a millionth of the mesh's size plus 1/256 texel of snapping), and every corner's
// uv0, as the standard vertex stage aligns it, must lie close enough to its snapped spot that
// each texel samples its own source texel (the bound of the per-triangle check in DrawMeshNow).
void FindSharedMap(SubMeshIndex& ix, const Mesh& mesh, int submesh, int W, int H, const std::vector<std::int64_t>& sx,
                   const std::vector<std::int64_t>& sy, const std::vector<std::uint8_t>& drawn) {
    // Cleared first, so each early return below leaves the sub-mesh without a shared map.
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
        // Twice the triangle's area in snapped units. The strict comparison with a start of 0
        // means a triangle without area is never chosen, which would make the division by det
        // below meaningless.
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
            // Solves e1 = a * mapX + b * mapY and e2 = c * mapX + d * mapY, so mapX and mapY are
            // the object-space steps per texel along x and y. With texel corners (0,0), (4,0),
            // (0,2), det is 8; e1 = 8 gives mapX = 2 * 8 / 8 = 2, and e2 = 6 gives mapY = 4 * 6 /
            // 8 = 3.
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
    // As scale starts at 1, a mesh smaller than one unit still gets a millionth of a unit of
    // slack.
    const double tolerance = scale * 1e-6 + step / 256.0;
    double uvSize = 1;
    int x0 = W, y0 = H, x1 = 0, y1 = 0;
    for (int t = 0; t < ix.triCount; ++t) {
        if (!drawn[t]) continue;
        for (int k = 0; k < 3; ++k) {
            const int v = idx[t * 3 + k];
            const double X = sx[t * 3 + k] / kSub, Y = sy[t * 3 + k] / kSub;
            // Written as a negated <= so that a NaN position or map also rejects the sharing.
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(ix.mapO[i] + X * ix.mapX[i] + Y * ix.mapY[i] - pos[v][i]) <= tolerance)) return;
            // uv0 as the standard vertex stage and AlignSampling leave it.
            const Vector2 uv = static_cast<std::size_t>(v) < uvs.size() ? uvs[v] : Vector2::zero;
            Varyings aligned{};
            // Undone by the draw's own set-up: uv 0.75 becomes clip 0.5, and 0.5 * 0.5 + 0.5 is
            // 0.75 again.
            aligned.clip = Vector4(uv.x * 2.0f - 1.0f, uv.y * 2.0f - 1.0f, 0.0f, 1.0f);
            aligned.uv0 = uv;
            AlignSampling(aligned, W, H);
            const double miss = std::max(std::fabs(static_cast<double>(aligned.uv0.x) * W - X),
                                         std::fabs(static_cast<double>(aligned.uv0.y) * H - Y));
            uvSize = std::max({uvSize, std::fabs(static_cast<double>(aligned.uv0.x)),
                               std::fabs(static_cast<double>(aligned.uv0.y))});
            // The rounding term alone limits the target size. At 1024 texels and uvSize 1 it is
            // about 0.00061, leaving some 0.00037 for the miss; from 1639 texels on the longer
            // side it exceeds 1/1024, so no map is shared.
            if (!(miss + 10.0 * std::ldexp(1.0, -24) * std::max(W, H) * uvSize < 1.0 / 1024.0)) return;
        }
    }
    for (int y = 0; y < H; ++y)
        for (int w = 0; w < ix.wordsPerRow; ++w) {
            const std::uint64_t word = ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow + w];
            if (!word) continue;
            // The lowest set bit is the leftmost texel, and x1 is exclusive. Bits 3 to 5 of word 1
            // give x0 = 64 + 3 = 67 and x1 = 128 - 58 = 70.
            x0 = std::min(x0, w * 64 + std::countr_zero(word));
            x1 = std::max(x1, w * 64 + 64 - std::countl_zero(word));
            y0 = std::min(y0, y);
            y1 = std::max(y1, y + 1);
        }
    ix.covered = TexelRect{x0, y0, x1, y1, 0};
    ix.shared = !ix.covered.Empty();
}

// Fills the layer that depends on the target size, replacing that of the previous size. It needs
// the triangle count, uv boxes and uv grid from BuildSubMesh.
void BuildForSize(SubMeshIndex& ix, const Mesh& mesh, int submesh, int W, int H) {
    const std::vector<int>& idx = mesh.GetIndices(submesh);
    const std::vector<Vector2>& uvs = mesh.uv();
    ix.W = W;
    ix.H = H;
    // One bit per texel, with each row rounded up to whole words: a width of 100 takes 2 words.
    ix.wordsPerRow = (W + 63) / 64;
    ix.coverage.assign(static_cast<std::size_t>(ix.wordsPerRow) * H, 0);
    Rasterizer raster;
    std::vector<std::int64_t> sx(static_cast<std::size_t>(ix.triCount) * 3), sy(sx.size());
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(ix.triCount), 0);
    for (int t = 0; t < ix.triCount; ++t) {
        const RasterTriangle tri = UvTriangle(uvs, &idx[t * 3], W, H);
        for (int k = 0; k < 3; ++k) {
            // The snapped corners are kept for FindSharedMap and InsidesMeet, so both judge the
            // same positions.
            sx[t * 3 + k] = raster_detail::Snap(tri.x[k]);
            sy[t * 3 + k] = raster_detail::Snap(tri.y[k]);
        }
        raster.DrawRuns(tri, W, H, nullptr, 0,
                        [&](int x0, int y, int count, const TexelWeights*, std::uint64_t) {
                            // Set only when a run is reported; a triangle that covers no texel
                            // takes no part in the shared map or the partner lists.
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
            // Each group of 16 texels is credited to the tile holding its first texel, which is
            // right only while kTile is a multiple of 16.
            for (int q = 0; q < 4; ++q)
                if ((word >> (q * 16)) & 0xFFFFu) {
                    const int tx = (w * 64 + q * 16) / kTile;
                    if (tx < tilesX) ix.coveredTiles[(y / kTile) * tilesX + tx] = 1;
                }
        }
    // The bounds start inverted so the first covered tile sets them all; the upper ones are
    // exclusive.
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
    // Tiles start as full, and any row with a gap clears its tile. Rows past the bottom edge are
    // not visited, so a cut-off tile needs only the rows it has.
    ix.fullTiles.assign(ix.coveredTiles.size(), 1);
    for (int y = 0; y < H; ++y)
        for (int tx = 0; tx < tilesX; ++tx) {
            const int x0 = tx * kTile, n = std::min(kTile, W - x0);
            const std::uint64_t word = ix.coverage[static_cast<std::size_t>(y) * ix.wordsPerRow + (x0 >> 6)];
            // At the right edge only the n texels inside the target must be covered. The shift
            // needs n below 32, and reading a single word needs a tile that does not straddle two.
            const std::uint32_t all = (1u << n) - 1u;
            if ((static_cast<std::uint32_t>(word >> (x0 & 63)) & all) != all) ix.fullTiles[(y / kTile) * tilesX + tx] = 0;
        }
    FindSharedMap(ix, mesh, submesh, W, H, sx, sy, drawn);
    // The partners of triangle t lie in partners from partnerStart[t] up to, but not including,
    // partnerStart[t + 1].
    ix.partnerStart.assign(static_cast<std::size_t>(ix.triCount) + 1, 0);
    ix.partners.clear();
    // Holds t + 1 of the last triangle that met each candidate, so repeats from the grid are
    // dropped without clearing the array per triangle.
    std::vector<unsigned> seen(static_cast<std::size_t>(ix.triCount), 0);
    for (int t = 0; t < ix.triCount; ++t) {
        if (drawn[t]) {
            const float* u = &ix.uvBox[static_cast<std::size_t>(t) * 4];
            // Two texels along the shorter side, in uv units; 512 by 256 gives 2 / 256. The boxes
            // hold raw uvs while the overlap test uses snapped corners, so the query reaches a
            // little wider.
            const float pad = 2.0f / std::min(W, H);
            ix.uv.Query(u[0] - pad, u[1] - pad, u[2] + pad, u[3] + pad, [&](int o) {
                if (o == t || !drawn[o] || seen[o] == static_cast<unsigned>(t) + 1) return;
                seen[o] = static_cast<unsigned>(t) + 1;
                if (InsidesMeet(&sx[t * 3], &sy[t * 3], &sx[o * 3], &sy[o * 3])) ix.partners.push_back(o);
            });
        }
        // Written for undrawn triangles too, which gives them an empty range.
        ix.partnerStart[t + 1] = static_cast<int>(ix.partners.size());
    }
}

}  // namespace

// Only one size is kept per sub-mesh, so alternating between two target sizes rebuilds the size
// layer on each call, and changes the data behind references returned earlier.
SubMeshIndex& IndexFor(const Mesh& mesh, int submesh, int W, int H) {
    SubMeshIndex& sub = CurrentIndex(mesh).subs[static_cast<std::size_t>(submesh)];
    if (!sub.built) BuildSubMesh(sub, mesh, submesh);
    if (sub.W != W || sub.H != H) BuildForSize(sub, mesh, submesh, W, H);
    return sub;
}

}  // namespace gpu
}  // namespace engine
