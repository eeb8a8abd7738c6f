#include "engine/render/gpu/MeshDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gpu/Device.h"
#include "engine/render/gpu/IndexedDraw.h"
#include "engine/render/gpu/MeshIndex.h"
#include "engine/render/gpu/TileFlags.h"
#include "engine/render/gpu/TriangleSetUp.h"

namespace engine {
namespace gpu {

namespace {

// The stages of one draw: culling set-up, vertex stage, triangle set-up, the shading of each run
// of covered texels, then one of three passes (full, culled through the mesh's index, any other
// culled draw), and the tile marks the pair keeps for the next draw.
class DrawCall {
public:
    DrawCall(RenderTexture& target, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld,
             const Material& material, const MaterialPropertyBlock* block, Shader& shader)
        : target(target), mesh(mesh), submesh(submesh), objectToWorld(objectToWorld), W(target.width()),
          H(target.height()), d(Gpu()), program(shader.program()), view(material, block), blend(shader.blend()) {}

    void Run() {
        if (!SetUpCulling()) return;
        SetUpVertexStage();
        SetUpShading();
        if (!cull) {
            FullPass();
        } else if (indexed) {
            IndexedPass();
        } else {
            CulledPass();
        }
        target.Touch();
        KeepTileMarks();
    }

private:
    // Binds the material and decides whether the draw can be culled (a ping-pong pair, coverage
    // boxes, a blend that keeps equal texels); false when the mesh cannot be drawn.
    bool SetUpCulling() {
        static const int kMainTex = Shader::PropertyToID("_MainTex");
        program.Bind(view);
        overwrite = blend.srcColor == BlendFactor::One && blend.dstColor == BlendFactor::Zero &&
                    blend.srcAlpha == BlendFactor::One && blend.dstAlpha == BlendFactor::Zero &&
                    blend.colorOp == BlendOp::Add && blend.alphaOp == BlendOp::Add &&
                    blend.writeMask == ColorWriteMask::All;

        // Culling set-up.
        shapeCount = program.Coverage(d.boxes, kMaxShapes);
        zeroMask = shapeCount >= 0 ? program.PassThroughWhereZero() & 15u : 0u;
        source = dynamic_cast<RenderTexture*>(view.GetTexture(kMainTex));
        pairable = shapeCount >= 0 && shapeCount <= kMaxShapes && blend.KeepsEqualTexels() && source != nullptr &&
                   source != &target && source->IsCreated() && source->width() == W && source->height() == H;
        cull = pairable && !Graphics::forceFullPass && PairValid(target, *source);
        pair = cull ? target.pair().get() : nullptr;
        idx = &mesh.GetIndices(submesh);
        triCount = idx->size() / 3;
        pos = &mesh.vertices();
        if (!IndicesValid(mesh, submesh)) {
            Debug::LogError("DrawRenderer: mesh '" + mesh.name + "' has indices past its vertices; not drawn");
            return false;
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
        return true;
    }

    // Vertex stage: every vertex, or (indexed draws) only those of the triangles visited.
    void SetUpVertexStage() {
        nrm = &mesh.normals();
        uv0 = &mesh.uv();
        uv1 = &mesh.uv2();
        indexed = cull && overwrite && program.standardVertexStage();
        // A flat sub-mesh with one uv mapping gives all its texels one world map (and, to texel
        // stages reading only worldPos and uv0, the texel's centre as uv0), in full and culled
        // passes alike; culled draws of such stages then shade whole rows of covered texels.
        sub = pairable && program.standardVertexStage() ? &IndexFor(mesh, submesh, W, H) : nullptr;
        sharedSub = sub && sub->shared;
        lean = !program.texelStageNeedsAllVaryings();
        sharedMap = sharedSub ? SharedMap(*sub, objectToWorld) : TexelMap{};
        d.vertices.resize(pos->size());
        if (d.vertexMark.size() < pos->size()) d.vertexMark.resize(pos->size(), 0);
        if (++d.vertexStamp == 0) {
            std::fill(d.vertexMark.begin(), d.vertexMark.end(), 0u);
            d.vertexStamp = 1;
        }
        if (!indexed)
            for (std::size_t i = 0; i < pos->size(); ++i) Vertex(static_cast<int>(i));
    }

    const Varyings& Vertex(int i) {
        if (d.vertexMark[i] != d.vertexStamp) {
            const std::size_t k = static_cast<std::size_t>(i);
            VertexInput in{(*pos)[k], k < nrm->size() ? (*nrm)[k] : Vector3::zero,
                           k < uv0->size() ? (*uv0)[k] : Vector2::zero, k < uv1->size() ? (*uv1)[k] : Vector2::zero,
                           &objectToWorld};
            d.vertices[k] = program.Vertex(in);
            AlignSampling(d.vertices[k], W, H);
            d.vertexMark[i] = d.vertexStamp;
        }
        return d.vertices[i];
    }

    // Triangle set-up: the texel-space corners (and, with cv, the world ones); false when a
    // corner lies behind the eye.
    bool SetUp(std::size_t t, RasterTriangle& tri, ClipVertex* cv) {
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const Varyings& v = Vertex((*idx)[t * 3 + k]);
            float w = v.clip.w;
            if (!(w > 0.0f)) ok = false;
            tri.x[k] = (v.clip.x / w * 0.5f + 0.5f) * W;
            tri.y[k] = (v.clip.y / w * 0.5f + 0.5f) * H;
            if (cv) cv[k] = {tri.x[k], tri.y[k], v.worldPos};
        }
        return ok;
    }

    void SetUpShading() {
        dst = target.mutableTexels();
        // Texels no shape can reach get the source texel unchanged (the shader's promise). When
        // the surface maps the texel onto the same texel of the source, copy it instead of
        // shading: a shaded pass-through at a texel centre gives the same bytes. Not for programs
        // that also change texels by their values (those get every visited texel shaded).
        copyPassThrough = cull && overwrite && zeroMask == 0;
        srcTexels = pairable ? source->texels() : nullptr;
    }

    // One row's run of covered texels with the same shape bits, of the triangle va, vb, vc.
    void ShadeRun(int x0, int y, int count, const TexelWeights* ws, const RunEdges* edges, std::uint64_t bits) {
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
        const std::uint64_t shapes = cull ? bits : kAllShapes;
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
        ShadeTexels(x0, y, count, ws, edges, shapes, out);
    }

    // The per-texel stage of a run: its varyings, then each texel's fragment, blended unless the
    // program overwrites.
    void ShadeTexels(int x0, int y, int count, const TexelWeights* ws, const RunEdges* edges, std::uint64_t shapes,
                     std::uint8_t* out) {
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
    }

    // The triangle the next runs belong to: its corners, its world map, and whether every texel
    // of it samples its own source texel.
    void UseTriangle(std::size_t t, const RasterTriangle& tri) {
        va = &d.vertices[(*idx)[t * 3]];
        vb = &d.vertices[(*idx)[t * 3 + 1]];
        vc = &d.vertices[(*idx)[t * 3 + 2]];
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
    }

    // The shading of runs, as the rasteriser and the indexed draw call it.
    auto RunShading() {
        return [this](int x0, int y, int count, const TexelWeights* ws, const RunEdges* edges, std::uint64_t bits) {
            ShadeRun(x0, y, count, ws, edges, bits);
        };
    }

    // Every triangle over every texel it covers.
    void FullPass() {
        auto shadeRun = RunShading();
        for (std::size_t t = 0; t < triCount; ++t) {
            RasterTriangle tri;
            if (!SetUp(t, tri, nullptr)) continue;
            UseTriangle(t, tri);
            d.raster.DrawRunEdges(tri, W, H, nullptr, 0, shadeRun);
        }
    }

    // A culled draw of an overwrite program with the standard vertex stage (see IndexedDraw).
    void IndexedPass() {
        if (sharedSub) {
            // The runs' world boxes for the stages' shape filters: the covered box's corners.
            const TexelRect& b = sub->covered;
            corners[0] = sharedMap.At(b.x0, b.y0);
            corners[1] = sharedMap.At(b.x1, b.y0);
            corners[2] = sharedMap.At(b.x0, b.y1);
            map = sharedMap;
            sameTriangle = true;
        }
        auto setUp = [this](std::size_t t, RasterTriangle& tri, ClipVertex* cv) { return SetUp(t, tri, cv); };
        auto useTriangle = [this](std::size_t t, const RasterTriangle& tri) { UseTriangle(t, tri); };
        auto shadeRun = RunShading();
        DrawIndexed(d, mesh, submesh, objectToWorld, W, H, shapeCount, zeroMask, *pair, *source, dst, setUp,
                    useTriangle, shadeRun, sharedSub && lean && zeroMask == 0, sharedMap);
    }

    // Any other culled draw. Where triangles share texels (mirrored or stacked UVs), the last
    // one to cover a texel decides it in a full pass, even when only an earlier one meets a
    // shape; so every triangle visits every tile the draw may change (the dirty tiles, the
    // tiles any shape reaches on any triangle, the live tiles), and its own reachable
    // rectangles carry the shapes' bits.
    void CulledPass() {
        d.tris.resize(triCount);
        d.triOk.assign(triCount, 0);
        d.hits.clear();
        for (std::size_t t = 0; t < triCount; ++t) {
            ClipVertex cv[3];
            if (!SetUp(t, d.tris[t], cv)) continue;
            d.triOk[t] = 1;
            for (int s = 0; s < shapeCount; ++s) {
                TexelRect r;
                if (!PreimageRect(cv, 3, d.boxes[s], W, H, r)) continue;
                r.bits = std::uint64_t{1} << s;
                d.hits.push_back({static_cast<int>(t), r});
                MarkTouched(d.touched, pair->tilesX, r);
            }
        }
        auto shadeRun = RunShading();
        std::size_t nextHit = 0;
        for (std::size_t t = 0; t < triCount; ++t) {
            if (!d.triOk[t]) continue;
            const RasterTriangle& tri = d.tris[t];
            d.rects.clear();
            while (nextHit < d.hits.size() && d.hits[nextHit].tri == static_cast<int>(t))
                d.rects.push_back(d.hits[nextHit++].rect);
            AppendTileRuns(d.touched, pair->tilesX, pair->tilesY, TexelBox(tri, W, H), W, H, d.rects);
            if (d.rects.empty()) continue;
            UseTriangle(t, tri);
            d.raster.DrawRunEdges(tri, W, H, d.rects.data(), static_cast<int>(d.rects.size()), shadeRun);
        }
    }

    // The pair's dirty marks and channels after the draw.
    void KeepTileMarks() {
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

    static constexpr float kCentre = 1.0f / 1024.0f;
    static constexpr std::uint64_t kAllShapes = ~std::uint64_t{0};

    RenderTexture& target;
    const Mesh& mesh;
    const int submesh;
    const Matrix4x4& objectToWorld;
    const int W, H;
    Device& d;
    ShaderProgram& program;
    MaterialView view;
    const BlendState& blend;
    bool overwrite = false;
    // Culling.
    int shapeCount = 0;
    unsigned zeroMask = 0;
    RenderTexture* source = nullptr;
    bool pairable = false, cull = false;
    TexturePair* pair = nullptr;
    const std::vector<int>* idx = nullptr;
    std::size_t triCount = 0;
    const std::vector<Vector3>* pos = nullptr;
    // Vertex stage.
    const std::vector<Vector3>* nrm = nullptr;
    const std::vector<Vector2>* uv0 = nullptr;
    const std::vector<Vector2>* uv1 = nullptr;
    bool indexed = false;
    const SubMeshIndex* sub = nullptr;
    bool sharedSub = false, lean = false;
    TexelMap sharedMap;
    // Shading.
    std::uint8_t* dst = nullptr;
    bool copyPassThrough = false;
    const std::uint8_t* srcTexels = nullptr;
    const Varyings *va = nullptr, *vb = nullptr, *vc = nullptr;
    Vector3 corners[3];
    TexelMap map;
    bool sameTriangle = false;  // every texel of the triangle samples its own source texel
};

}  // namespace

void DrawMesh(RenderTexture& target, const Mesh& mesh, int submesh, const Matrix4x4& objectToWorld,
              const Material& material, const MaterialPropertyBlock* block, Shader& shader) {
    DrawCall(target, mesh, submesh, objectToWorld, material, block, shader).Run();
}

}  // namespace gpu
}  // namespace engine
