#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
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
struct Device {
    Rasterizer raster;
    std::vector<Varyings> vertices;
    std::vector<TexelRect> dirtyRects;
    std::vector<TexelRect> rects;
    std::vector<std::uint8_t> touched;
    std::vector<Varyings> runVaryings;
    // Culled draws: each triangle's texel-space corners, and the texel rectangles of each
    // triangle that some shape can reach (in triangle order).
    std::vector<RasterTriangle> tris;
    std::vector<std::uint8_t> triOk;
    struct Hit {
        int tri;
        TexelRect rect;
    };
    std::vector<Hit> hits;
    std::vector<TexelRect> visitRects;
    Bounds boxes[kMaxShapes];
};

Device& Gpu() {
    static Device d;
    return d;
}

struct ClipVertex {
    float x, y;
    Vector3 w;
};

// The texel rectangle of the part of a triangle whose world position can lie in box, or false
// when none can. The triangle's world position is affine in texel space, so clipping it by the
// box's six planes gives that part exactly; one texel of margin absorbs rounding.
bool PreimageRect(const ClipVertex tri[3], const Bounds& box, int width, int height, TexelRect& out) {
    ClipVertex bufA[12], bufB[12];
    int n = 3;
    std::copy(tri, tri + 3, bufA);
    ClipVertex* in = bufA;
    ClipVertex* outPoly = bufB;
    Vector3 mn = box.min(), mx = box.max();
    for (int plane = 0; plane < 6 && n > 0; ++plane) {
        int axis = plane / 2;
        bool lower = plane % 2 == 0;
        float limit = lower ? mn[axis] : mx[axis];
        if (!std::isfinite(limit)) continue;
        auto dist = [&](const ClipVertex& v) { return lower ? v.w[axis] - limit : limit - v.w[axis]; };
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
    p->versionA = target.version();
    p->versionB = source.version();
    target.pair() = p;
    source.pair() = p;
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
void AlignSampling(std::vector<Varyings>& vertices, int W, int H) {
    auto align = [](float& uv, float clip, int size) {
        const float at = (clip * 0.5f + 0.5f) * size;
        if (!(std::fabs(uv * size - at) < 1e-3f)) return;
        uv = static_cast<float>(static_cast<double>(raster_detail::Snap(at)) / raster_detail::kSub / size);
    };
    for (Varyings& v : vertices) {
        if (v.clip.w != 1.0f) continue;
        align(v.uv0.x, v.clip.x, W);
        align(v.uv0.y, v.clip.y, H);
    }
}

}  // namespace

std::uint64_t Graphics::texelsVisited() {
    return Gpu().raster.texelsVisited;
}
void Graphics::ResetStats() {
    Gpu().raster.ResetCounter();
}

void Graphics::DrawMeshNow(RenderTexture& target, const Mesh& mesh, int submesh,
                           const Matrix4x4& objectToWorld, const Material& material,
                           const MaterialPropertyBlock* block) {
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

    // Vertex stage.
    const auto& pos = mesh.vertices();
    const auto& nrm = mesh.normals();
    const auto& uv0 = mesh.uv();
    const auto& uv1 = mesh.uv2();
    d.vertices.resize(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) {
        VertexInput in{pos[i], i < nrm.size() ? nrm[i] : Vector3::zero,
                       i < uv0.size() ? uv0[i] : Vector2::zero, i < uv1.size() ? uv1[i] : Vector2::zero,
                       &objectToWorld};
        d.vertices[i] = program.Vertex(in);
    }
    AlignSampling(d.vertices, W, H);

    // Culling set-up.
    const int shapeCount = program.Coverage(d.boxes, kMaxShapes);
    RenderTexture* source = dynamic_cast<RenderTexture*>(view.GetTexture(kMainTex));
    const bool pairable = shapeCount >= 0 && shapeCount <= kMaxShapes && blend.KeepsEqualTexels() &&
                          source != nullptr && source != &target && source->IsCreated() &&
                          source->width() == W && source->height() == H;
    const bool cull = pairable && !forceFullPass && PairValid(target, *source);
    TexturePair* pair = cull ? target.pair().get() : nullptr;
    if (cull) {
        d.dirtyRects.clear();
        d.touched.assign(pair->dirty.size(), 0);
        for (int ty = 0; ty < pair->tilesY; ++ty) {
            for (int tx = 0; tx < pair->tilesX; ++tx) {
                if (!pair->dirty[ty * pair->tilesX + tx]) continue;
                int start = tx;
                while (tx + 1 < pair->tilesX && pair->dirty[ty * pair->tilesX + tx + 1]) ++tx;
                TexelRect r{start * kTile, ty * kTile, std::min(W, (tx + 1) * kTile),
                            std::min(H, (ty + 1) * kTile), 0};
                d.dirtyRects.push_back(r);
                MarkTouched(d.touched, pair->tilesX, r);
            }
        }
    }

    std::uint8_t* dst = target.mutableTexels();
    // Texels no shape can reach get the source texel unchanged (the shader's promise). When the
    // surface maps the texel onto the same texel of the source, copy it instead of shading: a
    // shaded pass-through at a texel centre gives the same bytes.
    const bool copyPassThrough = cull && overwrite;
    const std::uint8_t* srcTexels = pairable ? source->texels() : nullptr;
    const bool lean = !program.texelStageNeedsAllVaryings();
    constexpr float kCentre = 1.0f / 1024.0f;
    const std::uint64_t allShapes = ~std::uint64_t{0};
    const std::vector<int>& idx = mesh.GetIndices(submesh);
    const std::size_t triCount = idx.size() / 3;
    auto setUp = [&](std::size_t t, RasterTriangle& tri, ClipVertex* cv) {
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const Varyings& v = d.vertices[idx[t * 3 + k]];
            float w = v.clip.w;
            if (!(w > 0.0f)) ok = false;
            tri.x[k] = (v.clip.x / w * 0.5f + 0.5f) * W;
            tri.y[k] = (v.clip.y / w * 0.5f + 0.5f) * H;
            if (cv) cv[k] = {tri.x[k], tri.y[k], v.worldPos};
        }
        return ok;
    };
    // Culled draws. Where triangles share texels (mirrored or stacked UVs), the last one to cover
    // a texel decides it in a full pass, even when only an earlier one meets a shape. So every
    // triangle visits every tile the draw may change (the dirty tiles and the tiles any shape
    // reaches on any triangle), and its own reachable rectangles carry the shapes' bits.
    if (cull) {
        d.tris.resize(triCount);
        d.triOk.assign(triCount, 0);
        d.hits.clear();
        for (std::size_t t = 0; t < triCount; ++t) {
            ClipVertex cv[3];
            if (!setUp(t, d.tris[t], cv)) continue;
            d.triOk[t] = 1;
            for (int s = 0; s < shapeCount; ++s) {
                TexelRect r;
                if (!PreimageRect(cv, d.boxes[s], W, H, r)) continue;
                r.bits = std::uint64_t{1} << s;
                d.hits.push_back({static_cast<int>(t), r});
                MarkTouched(d.touched, pair->tilesX, r);
            }
        }
        d.visitRects.clear();
        for (int ty = 0; ty < pair->tilesY; ++ty) {
            for (int tx = 0; tx < pair->tilesX; ++tx) {
                if (!d.touched[ty * pair->tilesX + tx]) continue;
                int start = tx;
                while (tx + 1 < pair->tilesX && d.touched[ty * pair->tilesX + tx + 1]) ++tx;
                d.visitRects.push_back({start * kTile, ty * kTile, std::min(W, (tx + 1) * kTile),
                                        std::min(H, (ty + 1) * kTile), 0});
            }
        }
    }
    std::size_t nextHit = 0;
    for (std::size_t t = 0; t < triCount; ++t) {
        RasterTriangle tri;
        if (cull) {
            if (!d.triOk[t]) continue;
            tri = d.tris[t];
        } else if (!setUp(t, tri, nullptr)) {
            continue;
        }
        const Varyings& a = d.vertices[idx[t * 3]];
        const Varyings& b = d.vertices[idx[t * 3 + 1]];
        const Varyings& c = d.vertices[idx[t * 3 + 2]];
        const Vector3 corners[3] = {a.worldPos, b.worldPos, c.worldPos};
        // One row's run of covered texels with the same shape bits.
        auto shadeRun = [&](int x0, int y, int count, const TexelWeights* ws, std::uint64_t bits) {
            const std::size_t off = (static_cast<std::size_t>(y) * W + x0) * 4;
            std::uint8_t* out = dst + off;
            // Where the surface maps the run's texels onto the same texels of the source. The
            // mapping is affine along the row, so checking both ends covers the run.
            const std::uint8_t* same = nullptr;
            if (srcTexels) {
                auto atCentre = [&](int i) {
                    const TexelWeights& w = ws[i];
                    Vector2 uv = a.uv0 * w.w0 + b.uv0 * w.w1 + c.uv0 * w.w2;
                    float sx = uv.x * W - (x0 + i + 0.5f), sy = uv.y * H - (y + 0.5f);
                    return sx < kCentre && sx > -kCentre && sy < kCentre && sy > -kCentre;
                };
                if (atCentre(0) && atCentre(count - 1)) same = srcTexels + off;
            }
            if (same && copyPassThrough && bits == 0) {
                std::memcpy(out, same, static_cast<std::size_t>(count) * 4);
                return;
            }
            const std::uint64_t shapes = cull ? bits : allShapes;
            if (overwrite && program.FragmentBytes(TexelRun{ws, corners, count, shapes, same, out})) return;
            d.runVaryings.resize(static_cast<std::size_t>(count));
            Varyings* vs = d.runVaryings.data();
            for (int i = 0; i < count; ++i) {
                const TexelWeights& w = ws[i];
                if (lean) {
                    vs[i].worldPos = a.worldPos * w.w0 + b.worldPos * w.w1 + c.worldPos * w.w2;
                    vs[i].uv0 = a.uv0 * w.w0 + b.uv0 * w.w1 + c.uv0 * w.w2;
                } else {
                    vs[i] = Interpolate(a, b, c, w);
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
        if (!cull) {
            d.raster.DrawRuns(tri, W, H, nullptr, 0, shadeRun);
            continue;
        }
        d.rects.clear();
        while (nextHit < d.hits.size() && d.hits[nextHit].tri == static_cast<int>(t))
            d.rects.push_back(d.hits[nextHit++].rect);
        const bool ownShapes = !d.rects.empty();
        const float bx0 = std::min({tri.x[0], tri.x[1], tri.x[2]}) - 1,
                    bx1 = std::max({tri.x[0], tri.x[1], tri.x[2]}) + 1;
        const float by0 = std::min({tri.y[0], tri.y[1], tri.y[2]}) - 1,
                    by1 = std::max({tri.y[0], tri.y[1], tri.y[2]}) + 1;
        bool any = ownShapes;
        for (const TexelRect& r : d.visitRects) {
            if (!(r.x1 > bx0 && r.x0 < bx1 && r.y1 > by0 && r.y0 < by1)) continue;
            d.rects.push_back(r);
            any = true;
        }
        if (any) d.raster.DrawRuns(tri, W, H, d.rects.data(), static_cast<int>(d.rects.size()), shadeRun);
    }
    target.Touch();

    if (cull) {
        for (std::size_t i = 0; i < d.touched.size(); ++i)
            if (d.touched[i])
                pair->dirty[i] = TileDiffers(target, *source, static_cast<int>(i % pair->tilesX),
                                             static_cast<int>(i / pair->tilesX));
        RecordVersions(target, *source);
    } else if (pairable) {
        Establish(target, *source);
    }
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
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
                if (!targetTex || !cmd.renderer || !cmd.material) break;
                const Mesh* mesh = cmd.renderer->meshForDrawing();
                if (!mesh) break;
                DrawMeshNow(*targetTex, *mesh, cmd.submesh, cmd.renderer->localToWorldMatrix(), *cmd.material,
                            cmd.renderer->propertyBlockForDrawing());
                break;
            }
        }
    }
}

}  // namespace engine
