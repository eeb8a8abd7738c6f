/*
 * Checks that culled draws leave byte for byte the same texels as full passes, and covers the draw
 * statistics, blend states and skipped draws as well. Most tests use a PingPong, which draws one
 * texture into the other with DiscProgram and then swaps them, the pattern in which the GPU can
 * track differing tiles. The comparisons send the same batches through a second pair with
 * Graphics::forceFullPass set. That flag is shared by all draws, so it is put back to false after
 * each full pass.
 */
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Discs of colour laid over "_MainTex": up to 8 at "_Disc1".."_Disc8" (x, y, z, radius).
// The lean kind reads only worldPos and uv0 (as the paint shaders do), which lets culled draws
// on flat sub-meshes shade whole rows.
class DiscProgram : public ShaderProgram {
public:
    // Both kinds run the same Fragment; the flag only changes how the rasteriser may feed it, so
    // their results can be held to the same full-pass reference.
    explicit DiscProgram(bool lean = false) { texelNeedsAll_ = !lean; }
    // Copies the material's values into the program, so that Fragment and Coverage work from the
    // same discs. "_Count" must not exceed 8, the size of disc_.
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex");
        static const int kColor = Shader::PropertyToID("_Color");
        static const int kCount = Shader::PropertyToID("_Count");
        main_ = v.GetTexture(kMain);
        color_ = v.GetColor(kColor);
        count_ = v.GetInt(kCount);
        for (int i = 0; i < count_; ++i)
            disc_[i] = v.GetVector(Shader::PropertyToID("_Disc" + std::to_string(i + 1)));
    }
    // Outside every disc the "_MainTex" sample is returned unchanged. Culling rests on this
    // promise, because texels outside the boxes may never be shaded.
    Color Fragment(const Varyings& in, std::uint64_t shapes) const override {
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        for (int i = 0; i < count_; ++i) {
            // Bit i stands for the box that Coverage put at index i, so bit 2 belongs to "_Disc3".
            // A clear bit means the disc cannot reach this texel and its distance test is skipped.
            if (!(shapes >> i & 1)) continue;
            Vector3 d = in.worldPos - Vector3(disc_[i].x, disc_[i].y, disc_[i].z);
            if (d.sqrMagnitude() <= disc_[i].w * disc_[i].w) c = color_;
        }
        return c;
    }
    // Each box is a cube around its disc with an edge of twice the radius: radius 1.5 gives an
    // edge of 3. A smaller box would let a culled draw miss texels the disc paints.
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_; ++i)
            boxes[i] = Bounds(Vector3(disc_[i].x, disc_[i].y, disc_[i].z), Vector3::one * (2 * disc_[i].w));
        return count_;
    }

private:
    Texture* main_ = nullptr;
    Color color_;
    int count_ = 0;
    Vector4 disc_[8];
};

// Registered once and shared by the materials that use it; the factory makes a new program at each
// call, so bound values are not shared through the shader.
Shader* DiscShader() {
    static Shader* s =
        Shader::Register({"Test/Discs", {{"_Color", ShaderPropertyType::Color, {1, 0, 0, 1}}}, {}, {}, [] {
                              return std::make_unique<DiscProgram>();
                          }});
    return s;
}

Shader* LeanDiscShader() {
    static Shader* s =
        Shader::Register({"Test/LeanDiscs", {{"_Color", ShaderPropertyType::Color, {1, 0, 0, 1}}}, {}, {}, [] {
                              return std::make_unique<DiscProgram>(true);
                          }});
    return s;
}

// A 10 x 10 world quad on the XZ plane mapped onto uv 0..1, split in two triangles.
std::shared_ptr<Mesh> Quad() {
    // u and v are x / 10 and z / 10, so on a 256-texel target one world unit spans 25.6 texels.
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    return m;
}

// Keeps the textures, material, renderer and command buffer together, since the buffer records
// only plain pointers to the others. After a batch, a holds the newest image and b the one before
// it.
struct PingPong {
    std::shared_ptr<RenderTexture> a = std::make_shared<RenderTexture>(256, 256, 0);
    std::shared_ptr<RenderTexture> b = std::make_shared<RenderTexture>(256, 256, 0);
    Material mat{DiscShader()};
    Renderer renderer;
    CommandBuffer cb;
    explicit PingPong(Shader* shader = DiscShader()) : mat(shader) {
        a->Create();
        b->Create();
        renderer.SetSharedMesh(Quad());
    }
    // One batch: draw a into b with the discs, then swap, as the painters do.
    void Batch(std::initializer_list<Vector4> discs, Color color) {
        // Has to be set again for each batch: the swap below exchanges the pointers, not the
        // texels, so a is a different texture each time.
        mat.SetTexture("_MainTex", a);
        mat.SetColor("_Color", color);
        // Discs left in the material by a longer earlier batch are ignored, because Bind reads
        // only this many.
        mat.SetInt("_Count", static_cast<int>(discs.size()));
        int i = 1;
        for (const Vector4& d : discs) mat.SetVector("_Disc" + std::to_string(i++), d);
        cb.Clear();
        cb.SetRenderTarget(b.get());
        cb.DrawRenderer(&renderer, &mat, 0);
        Graphics::ExecuteCommandBuffer(cb);
        std::swap(a, b);
    }
};

// Compares raw bytes, 4 to a texel, with no tolerance. Both textures must have the same size, as
// the length is taken from x alone.
bool SameTexels(const RenderTexture& x, const RenderTexture& y) {
    return std::memcmp(x.texels(), y.texels(), static_cast<std::size_t>(x.width()) * x.height() * 4) == 0;
}

TEST(GraphicsTest, CulledPingPongMatchesFullPassesAndCostsLittle) {
    PingPong culled, full;
    // The empty batch still has work to do: the target is one image behind and must catch up with
    // the source. The disc at height 3 with radius 1 ends 2 units above the quad and must paint
    // nothing.
    const struct {
        std::initializer_list<Vector4> discs;
        Color color;
    } batches[] = {
        {{{2, 0, 2, 1.5f}}, {1, 0, 0, 1}},
        {{{8, 0, 8, 1}, {2.5f, 0, 2, 1}}, {0, 1, 0, 1}},
        {{}, {0, 0, 1, 1}},
        {{{5, 0, 5, 3}, {9.9f, 0, 0.1f, 2}, {-4, 0, 5, 1}}, {0, 0, 1, 1}},  // one disc off the quad
        {{{5, 3, 5, 1}}, {1, 1, 0, 1}},                                     // above the surface
        {{{1, 0, 9, 0.5f}}, {1, 0, 1, 1}},
    };
    std::uint64_t culledCost = 0, fullCost = 0;
    for (const auto& batch : batches) {
        // Reset before each of the two draws, so their texel counts are gathered separately.
        Graphics::ResetStats();
        culled.Batch(batch.discs, batch.color);
        culledCost += Graphics::texelsVisited();
        Graphics::forceFullPass = true;
        Graphics::ResetStats();
        full.Batch(batch.discs, batch.color);
        fullCost += Graphics::texelsVisited();
        Graphics::forceFullPass = false;
        ASSERT_TRUE(SameTexels(*culled.a, *full.a));
        // The older texture is compared too, since a tile wrongly taken as equal could leave stale
        // texels in either one.
        ASSERT_TRUE(SameTexels(*culled.b, *full.b));
    }
    // The first batch of a pair is a full pass; the rest visit only what changed.
    EXPECT_LT(culledCost, fullCost / 2);
    // The discs really landed where the world says: (0.7, 2) is only inside the first one.
    EXPECT_EQ(culled.a->GetTexel(static_cast<int>(0.07f * 256), static_cast<int>(0.2f * 256)),
              Color(1, 0, 0, 1));
    // World (8, 8), the centre of the green disc from the second batch; the later blue disc at (5,
    // 5) with radius 3 ends short of it.
    EXPECT_EQ(culled.a->GetTexel(static_cast<int>(0.8f * 256), static_cast<int>(0.8f * 256)),
              Color(0, 1, 0, 1));
    // World (5, 9) is reached by no disc, so it keeps the transparent black the texture started
    // with.
    EXPECT_EQ(culled.a->GetTexel(static_cast<int>(0.5f * 256), static_cast<int>(0.9f * 256)),
              Color(0, 0, 0, 0));
}

TEST(GraphicsTest, DrawTimeAddsUpForEveryDrawAndCountsNestedOnesOnce) {
    PingPong p;
    // The total is shared by the whole process and other tests add to it, so the checks compare
    // readings instead of expecting fixed values.
    const double before = Graphics::drawSeconds();
    p.Batch({Vector4(5, 0, 5, 2)}, Color(1, 0, 0, 1));
    const double one = Graphics::drawSeconds();
    EXPECT_GT(one, before);
    // Called outside a command buffer, so its own timer is the outermost one and must add time.
    Graphics::DrawMeshNow(*p.b, *Quad(), 0, Matrix4x4::identity, p.mat);
    EXPECT_GT(Graphics::drawSeconds(), one);
    Graphics::ResetStats();
    EXPECT_EQ(Graphics::drawSeconds(), 0);
}

TEST(GraphicsTest, WriteOutsideTheGpuDropsTheShortcut) {
    for (bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "raw texel write" : "clear");
        PingPong culled, full;
        // Gives each pair a draw on record before the outside write, so that there is something to
        // invalidate.
        culled.Batch({{2, 0, 2, 1}}, {1, 0, 0, 1});
        full.Batch({{2, 0, 2, 1}}, {1, 0, 0, 1});
        // Someone writes one texture behind the GPU's back; the next draws must still be exact.
        for (PingPong* p : {&culled, &full}) {
            if (raw) {
                std::uint8_t* t = p->a->mutableTexels();
                // Fills rows 0 to 39 with a repeating byte pattern. The disc drawn next, at (6, 6)
                // with radius 1, covers rows 128 to 179, so these rows are right only if the GPU
                // notices the write.
                for (int i = 0; i < 256 * 40 * 4; ++i) t[i] = static_cast<std::uint8_t>(i * 7);
            } else {
                p->a->Clear(Color(0, 0, 1, 1));
            }
        }
        // The targets alternate, so within three batches both the altered texture and its partner
        // are drawn into.
        for (int i = 0; i < 3; ++i) {
            culled.Batch({{6, 0, 6, 1}}, {0, 1, 0, 1});
            Graphics::forceFullPass = true;
            full.Batch({{6, 0, 6, 1}}, {0, 1, 0, 1});
            Graphics::forceFullPass = false;
            ASSERT_TRUE(SameTexels(*culled.a, *full.a)) << i;
            ASSERT_TRUE(SameTexels(*culled.b, *full.b)) << i;
        }
    }
}

TEST(GraphicsTest, BlendStatesAndWriteMask) {
    BlendState alpha;
    // Only the colour factors change, so red is 0.8 * 0.5 + 0.4 * 0.5 = 0.6, while alpha is still
    // overwritten with the source's 0.5.
    alpha.srcColor = BlendFactor::SrcAlpha;
    alpha.dstColor = BlendFactor::OneMinusSrcAlpha;
    BlendState mx;
    mx.colorOp = mx.alphaOp = BlendOp::Max;
    BlendState mn;
    mn.colorOp = mn.alphaOp = BlendOp::Min;
    BlendState masked;
    // Red and alpha come from the source, 0.8 and 0.5; green and blue keep the destination's 0.4.
    masked.writeMask = ColorWriteMask::Red | ColorWriteMask::Alpha;
    const Color src(0.8f, 0.2f, 0.6f, 0.5f), dst(0.4f, 0.4f, 0.4f, 1.0f);
    const struct {
        const char* name = "";
        BlendState b;
        Color want;
        bool keepsEqual;
    } cases[] = {
        {"overwrite", BlendState{}, src, true},
        {"alpha", alpha, Color(0.6f, 0.3f, 0.5f, 0.5f), false},
        {"max", mx, Color(0.8f, 0.4f, 0.6f, 1.0f), true},
        {"min", mn, Color(0.4f, 0.2f, 0.4f, 0.5f), true},
        {"mask", masked, Color(0.8f, 0.4f, 0.4f, 0.5f), true},
    };
    for (const auto& c : cases) {
        Color got = c.b.Apply(src, dst);
        EXPECT_NEAR(got.r, c.want.r, 1e-6f) << c.name;
        EXPECT_NEAR(got.g, c.want.g, 1e-6f) << c.name;
        EXPECT_NEAR(got.b, c.want.b, 1e-6f) << c.name;
        EXPECT_NEAR(got.a, c.want.a, 1e-6f) << c.name;
        // Asks whether writing a texel's own value over it leaves it as it was. Max and min of a
        // value with itself do; the alpha blend is expected to say no.
        EXPECT_EQ(c.b.KeepsEqualTexels(), c.keepsEqual) << c.name;
    }
}

TEST(GraphicsTest, MissingSubMeshOrShaderDrawsNothing) {
    RenderTexture rt(8, 8, 0);
    rt.Create();
    Material noShader(nullptr);
    auto quad = Quad();
    Graphics::DrawMeshNow(rt, *quad, 0, Matrix4x4::identity, noShader);
    Material m(DiscShader());
    // The quad has only sub-mesh 0, so the range check logs a warning and returns before anything
    // is drawn.
    Graphics::DrawMeshNow(rt, *quad, 3, Matrix4x4::identity, m);
    for (int i = 0; i < 8 * 8 * 4; ++i) ASSERT_EQ(rt.texels()[i], 0);
}

// A command buffer's draw that cannot run is skipped with an error naming the buffer and the
// cause; each cause is logged once per buffer, and the draws that can run still do.
TEST(GraphicsTest, CommandBufferSkipsDrawsItCannotRunWithOneErrorPerCause) {
    testing::LogCapture log;
    PingPong p;
    p.mat.SetTexture("_MainTex", p.a);
    p.mat.SetInt("_Count", 1);
    p.mat.SetVector("_Disc1", Vector4(5, 0, 5, 2));
    Renderer noMesh;
    CommandBuffer& cb = p.cb;
    cb.name = "probe";
    // Two rounds of four faulty draws make eight skips but only four errors, because Clear empties
    // the commands and keeps the record of logged causes.
    for (int frame = 0; frame < 2; ++frame) {
        cb.Clear();
        cb.DrawRenderer(&p.renderer, &p.mat, 0);  // before any target
        cb.SetRenderTarget(p.b.get());
        cb.DrawRenderer(nullptr, &p.mat, 0);
        cb.DrawRenderer(&noMesh, &p.mat, 0);
        cb.DrawRenderer(&p.renderer, nullptr, 0);
        cb.DrawRenderer(&p.renderer, &p.mat, 0);
        Graphics::ExecuteCommandBuffer(cb);
    }
    const char* causes[] = {"no render target is set", "it has no renderer", "its renderer has no mesh",
                            "it has no material"};
    for (const char* cause : causes) {
        EXPECT_EQ(log.Count(std::string("Command buffer \"probe\": draw skipped, ") + cause), 1) << cause;
        auto line = log.Find(cause);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->type, LogType::Error);
    }
    EXPECT_EQ(log.OfType(LogType::Error).size(), 4u);
    // The draw with everything it needs ran: the disc's centre took its colour.
    const std::uint8_t* centre = p.b->texels() + (128 * 256 + 128) * 4;
    // Texel (128, 128) is about world (5.02, 5.02), well inside the disc at (5, 5). No colour was
    // set, so red comes from the shader's default "_Color".
    EXPECT_EQ(centre[0], 255);
}

// Generated meshes whose triangles share texels in every way a level can: quads stacked on one
// UV square, halves mirrored onto each other, sub-meshes over one atlas, islands with seams,
// many small triangles, moved and rotated objects.
struct MeshBuilder {
    // v and uv run in parallel, one entry per vertex; subs holds one index list per sub-mesh and
    // starts with a single empty list, as the 1 in braces is a size here.
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<std::vector<int>> subs{1};
    // A world rectangle on the XZ plane at height y, split in n x n cells, mapped onto the uv
    // rectangle (u0, v0)-(u1, v1) (u1 < u0 mirrors it).
    void Patch(float x0, float z0, float x1, float z1, float y, float u0, float v0, float u1, float v1, int n,
               int sub = 0) {
        if (static_cast<int>(subs.size()) <= sub) subs.resize(sub + 1);
        // Indices count on from the vertices already there. Patches therefore share no vertices,
        // and each can have uvs of its own along a common edge.
        const int base = static_cast<int>(v.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const float fx = static_cast<float>(i) / n, fz = static_cast<float>(j) / n;
                v.push_back({x0 + (x1 - x0) * fx, y, z0 + (z1 - z0) * fz});
                uv.push_back({u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fz});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // The cell's corners in a grid of n + 1 vertices per row. With n = 1 and base 0
                // they are a = 0, b = 1, c = 3, d = 2, which gives the triangles 0-3-1 and 0-2-3.
                const int a = base + j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
                subs[sub].insert(subs[sub].end(), {a, c, b, a, d, c});
            }
    }
    std::shared_ptr<Mesh> Build() const {
        auto m = std::make_shared<Mesh>();
        m->SetVertices(v);
        m->SetUVs(uv);
        // Set first, so that each index passed to SetTriangles names an existing sub-mesh.
        m->SetSubMeshCount(static_cast<int>(subs.size()));
        for (std::size_t s = 0; s < subs.size(); ++s) m->SetTriangles(subs[s], static_cast<int>(s));
        return m;
    }
};

TEST(GraphicsTest, CulledDrawsEqualFullPassesOnEveryKindOfMesh) {
    struct Case {
        const char* name = "";
        MeshBuilder mesh;
        Matrix4x4 objectToWorld = Matrix4x4::identity;
        bool clearBetween = false;  // a clear outside the GPU between batches
        bool remapBetween = false;  // the mesh's uvs rewritten between batches (its index rebuilt)
        Vector3 discOffset = Vector3::zero;  // where the discs are thrown, for objects far away
    };
    std::vector<Case> cases;
    {
        Case c;
        c.name = "grid of 32 x 32 cells";
        c.mesh.Patch(0, 0, 10, 10, 0, 0, 0, 1, 1, 32);
        c.remapBetween = true;
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "grid with one corner lifted off its plane";
        c.mesh.Patch(0, 0, 10, 10, 0, 0, 0, 1, 1, 8);
        // With 8 cells there are 9 vertices per row, so 40 = 4 * 9 + 4 is the middle vertex at (5,
        // 0, 5). Raising it tilts the triangles around it, and the sub-mesh is no longer flat.
        c.mesh.v[40].y = 0.3f;
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "two quads stacked on one uv square";
        c.mesh.Patch(0, 0, 5, 5, 0, 0, 0, 1, 1, 1);
        c.mesh.Patch(5, 5, 10, 10, 0, 0, 0, 1, 1, 1);
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "halves mirrored onto each other";
        c.mesh.Patch(0, 0, 5, 10, 0, 0, 0, 1, 1, 4);
        // u runs from 1 down to 0, so the texels at u = 0.25 belong to x = 1.25 on the first half
        // and x = 8.75 on this one, with opposite winding in uv space.
        c.mesh.Patch(5, 0, 10, 10, 0, 1, 0, 0, 1, 4);
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "islands with seams, stacked at two heights";
        c.mesh.Patch(0, 0, 10, 4, 0, 0.02f, 0.02f, 0.48f, 0.48f, 3);
        c.mesh.Patch(0, 4, 10, 10, 0, 0.52f, 0.02f, 0.98f, 0.7f, 3);
        // Lies 2 units higher and overlaps both islands in uv, so one texel can stand for two
        // heights.
        c.mesh.Patch(0, 0, 10, 10, 2, 0.3f, 0.3f, 0.9f, 0.9f, 5);
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "moved, rotated and scaled grid";
        c.mesh.Patch(-2, -2, 3, 3, 0, 0, 0, 1, 1, 16);
        c.objectToWorld = Matrix4x4::TRS({4, 0.5f, 5}, Quaternion::Euler(10, 35, -5), {1.5f, 1, 2});
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "small grid far from the origin, scaled up";
        c.mesh.Patch(0, 0, 1, 1, 0, 0, 0, 1, 1, 12);
        c.objectToWorld = Matrix4x4::TRS({20000, 3, -15000}, Quaternion::Euler(0, 20, 0), {10, 1, 10});
        // The discs have to follow the object, or none would land. Near 20000 neighbouring floats
        // are about 0.002 apart, so rounding in the culling bounds weighs far more than at the
        // origin.
        c.discOffset = Vector3(20000, 3, -15000);
        cases.push_back(c);
    }
    {
        Case c;
        c.name = "four sub-meshes over one atlas, overlapping";
        c.mesh.Patch(0, 0, 5, 5, 0, 0, 0, 0.6f, 0.6f, 8, 0);
        c.mesh.Patch(5, 0, 10, 5, 0, 0.4f, 0, 1, 0.6f, 8, 1);
        c.mesh.Patch(0, 5, 5, 10, 0, 0.6f, 1, 0, 0.4f, 8, 2);  // mirrored in both directions
        // All four sub-meshes cover the uv square from 0.4 to 0.6, where the order of the draws
        // decides what remains.
        c.mesh.Patch(5, 5, 10, 10, 0, 0.3f, 0.3f, 0.7f, 0.7f, 8, 3);
        c.clearBetween = true;
        cases.push_back(c);
    }
    for (Shader* shader : {DiscShader(), LeanDiscShader()})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(shader->name());
        // Built anew for each run because remapBetween rewrites its uvs. The two pairs share it,
        // so they see the same change at the same batch.
        const std::shared_ptr<Mesh> mesh = c.mesh.Build();
        PingPong culled(shader), full(shader);
        for (PingPong* p : {&culled, &full}) {
            p->renderer.SetSharedMesh(mesh);
            p->renderer.SetLocalToWorldMatrix(c.objectToWorld);
        }
        // The fixed seed repeats the same discs for each mesh and shader, so a failing batch can
        // be run again.
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> coord(-1, 11), radius(0.1f, 2.5f), unit(0, 1);
        for (int batch = 0; batch < 12; ++batch) {
            // Goes from 1 to 8 and starts over, never more than d or the program can hold.
            const int discs = 1 + batch % 8;
            Vector4 d[8];
            for (int i = 0; i < discs; ++i)
                d[i] = Vector4(c.discOffset.x + coord(random), c.discOffset.y + unit(random) * 1.5f,
                               c.discOffset.z + coord(random), radius(random));
            const Color color(unit(random), unit(random), unit(random), 1);
            if (c.remapBetween && batch == 6) {
                std::vector<Vector2> uv = mesh->uv();
                // Turns the layout by a quarter: (0, 0) goes to (0, 1) and (1, 0) to (0, 0), still
                // within 0..1. An index kept from the first six batches would now point at the
                // wrong texels.
                for (Vector2& t : uv) t = Vector2(t.y, 1 - t.x);
                mesh->SetUVs(uv);
            }
            if (c.clearBetween && batch == 6) {
                // a is the source of the next draw; both pairs get the same clear, so their images
                // must still agree.
                culled.a->Clear(Color(0, 0, 1, 1));
                full.a->Clear(Color(0, 0, 1, 1));
            }
            for (PingPong* p : {&culled, &full}) {
                Graphics::forceFullPass = p == &full;
                p->mat.SetTexture("_MainTex", p->a);
                p->mat.SetColor("_Color", color);
                p->mat.SetInt("_Count", discs);
                for (int i = 0; i < discs; ++i) p->mat.SetVector("_Disc" + std::to_string(i + 1), d[i]);
                p->cb.Clear();
                p->cb.SetRenderTarget(p->b.get());
                // All sub-meshes go into the same target before the swap, each reading the same
                // source, so a later one can overwrite what an earlier one painted.
                for (int s = 0; s < mesh->subMeshCount(); ++s) p->cb.DrawRenderer(&p->renderer, &p->mat, s);
                Graphics::ExecuteCommandBuffer(p->cb);
                std::swap(p->a, p->b);
            }
            // Put back before the assertions, because a failing ASSERT leaves the test at once and
            // would otherwise hand the flag on to later tests.
            Graphics::forceFullPass = false;
            ASSERT_TRUE(SameTexels(*culled.a, *full.a)) << "batch " << batch;
            ASSERT_TRUE(SameTexels(*culled.b, *full.b)) << "batch " << batch;
        }
        std::size_t painted = 0;
        // Counts texels with a non-zero alpha byte, so that two equal but empty images do not
        // pass.
        for (int i = 0; i < 256 * 256; ++i) painted += culled.a->texels()[i * 4 + 3] != 0;
        EXPECT_GT(painted, 100u);  // the discs did land
    }
}

// The case that showed the fault: a disc on the first of two quads stacked on one uv square
// is overwritten by the second quad in a full pass, and must be in a culled one too.
TEST(GraphicsTest, ALaterTriangleOverTheSameTexelsWinsInACulledDraw) {
    MeshBuilder b;
    b.Patch(0, 0, 5, 5, 0, 0, 0, 1, 1, 1);
    b.Patch(5, 5, 10, 10, 0, 0, 0, 1, 1, 1);
    PingPong p;
    p.renderer.SetSharedMesh(b.Build());
    p.Batch({}, {1, 0, 0, 1});  // the first draw of a pair is a full pass
    // The disc's centre maps to uv (0.5, 0.5), where the second quad lies at world (7.5, 7.5),
    // about 7 units from the disc. That quad is drawn later and writes the source's black back
    // over the red.
    p.Batch({{2.5f, 0, 2.5f, 1}}, {1, 0, 0, 1});
    std::size_t painted = 0;
    // Looks at the red byte, the only colour the disc could have left; a culled draw that ran just
    // the first quad would leave a red spot here.
    for (int i = 0; i < 256 * 256; ++i) painted += p.a->texels()[i * 4] != 0;
    EXPECT_EQ(painted, 0u);
}

}  // namespace
}  // namespace engine
