#pragma once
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
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/gpu/Device.h"
#include "engine/render/gpu/MeshIndex.h"
#include "engine/render/gpu/TileFlags.h"
#include "engine/render/gpu/TriangleSetUp.h"

namespace engine {
namespace gpu {

template <class SetUp, class Use, class Shade>
class IndexedDraw {
public:
    IndexedDraw(Device& d, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld, int W, int H,
                int shapeCount, unsigned zeroMask, TexturePair& pair, const RenderTexture& source,
                std::uint8_t* dst, SetUp& setUp, Use& useTriangle, Shade& shadeRun, const TexelMap& sharedMap)
        : d(d), ix(IndexFor(mesh, submesh, W, H)), objectToWorld(objectToWorld), W(W), H(H),
          shapeCount(shapeCount), zeroMask(zeroMask), pair(pair), source(source), dst(dst), setUp(setUp),
          useTriangle(useTriangle), shadeRun(shadeRun), sharedMap(sharedMap), nT(ix.triCount) {}

    void Run(bool merged) {
        Begin();
        // A flat sub-mesh whose texels all take one map: any triangle over a texel gives it the
        // same bytes, so each row of the shapes' rectangles is shaded as whole runs of covered
        // texels.
        if (merged) {
            DrawMerged();
            return;
        }
        FindHits();
        CopyDirtyTiles();
        ListTriangles();
        DrawTriangles();
    }

private:
    // The draw's marks and stamps, and the tiles it may write.
    void Begin() {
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
    }

    // The first hit of triangle t in this draw, or -1.
    int FirstHit(int t) const { return d.hitMark[t] == d.hitStamp ? d.hitFirst[t] : -1; }
    void NextStamp() {
        if (++d.triStamp == 0) {
            std::fill(d.triMark.begin(), d.triMark.end(), 0u);
            d.triStamp = 1;
        }
    }
    bool Triangle(int t) {
        if (d.setUpMark[t] != d.setUpStamp) {
            d.setUpMark[t] = d.setUpStamp;
            d.setUpOk[t] = setUp(static_cast<std::size_t>(t), d.setUpTris[t], d.clip[t].v);
        }
        return d.setUpOk[t] != 0;
    }

    // The dirty tiles' covered texels, from the source.
    void CopyDirtyTiles() {
        const std::uint8_t* src = source.texels();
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
    }

    // The shapes' rectangles over the covered box, shaded row by row as runs of covered texels.
    void DrawMerged() {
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
        CopyDirtyTiles();
        ForEachSegment(d, d.rects, [&](int y, int x0, int x1, std::uint64_t bits) {
            ForEachCoveredRun(ix, y, x0, x1, [&](int x, int n) {
                d.raster.texelsVisited += static_cast<std::uint64_t>(n);
                shadeRun(x, y, n, static_cast<const TexelWeights*>(nullptr), static_cast<const RunEdges*>(nullptr), bits);
            });
        });
    }

    // Each shape's reachable rectangle on each triangle near it, in triangle order.
    void FindHits() {
        d.hits.clear();
        const ObjectSpaceQuery query(objectToWorld, ix);
        for (int s = 0; s < shapeCount; ++s) {
            Vector3 mn, mx;
            if (!query.Cut(d.boxes[s], mn, mx)) continue;
            NextStamp();
            auto consider = [&](int t) {
                if (d.triMark[t] == d.triStamp) return;
                d.triMark[t] = d.triStamp;
                if (!Triangle(t)) return;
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
    }

    // The triangles to rasterise, in triangle order: those with hits, their partners, and (for
    // programs that change texels by their values) those over the live tiles.
    void ListTriangles() {
        NextStamp();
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
    }

    // Each listed triangle over its own hits, its partners' hits that meet its box and the live
    // tiles.
    void DrawTriangles() {
        for (int t : d.drawList) {
            if (!Triangle(t)) continue;
            const RasterTriangle& tri = d.setUpTris[t];
            const TexelRect box = TexelBox(tri, W, H);
            d.rects.clear();
            if (FirstHit(t) >= 0)
                for (std::size_t i = static_cast<std::size_t>(FirstHit(t));
                     i < d.hits.size() && d.hits[i].tri == t; ++i)
                    d.rects.push_back(d.hits[i].rect);
            for (int k = ix.partnerStart[t]; k < ix.partnerStart[t + 1]; ++k) {
                const int o = ix.partners[k];
                if (FirstHit(o) < 0) continue;
                for (std::size_t i = static_cast<std::size_t>(FirstHit(o));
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

    Device& d;
    SubMeshIndex& ix;
    const Matrix4x4& objectToWorld;
    const int W, H;
    const int shapeCount;
    const unsigned zeroMask;
    TexturePair& pair;
    const RenderTexture& source;
    std::uint8_t* const dst;
    SetUp& setUp;
    Use& useTriangle;
    Shade& shadeRun;
    const TexelMap& sharedMap;
    const int nT;
};

// Runs the draw above; merged: the flat sub-mesh's rows are shaded as whole runs.
template <class SetUp, class Use, class Shade>
void DrawIndexed(Device& d, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld, int W, int H,
                 int shapeCount, unsigned zeroMask, TexturePair& pair, const RenderTexture& source,
                 std::uint8_t* dst, SetUp& setUp, Use& useTriangle, Shade& shadeRun, bool merged,
                 const TexelMap& sharedMap) {
    IndexedDraw<SetUp, Use, Shade>(d, mesh, submesh, objectToWorld, W, H, shapeCount, zeroMask, pair, source, dst,
                                   setUp, useTriangle, shadeRun, sharedMap)
        .Run(merged);
}

}  // namespace gpu
}  // namespace engine
