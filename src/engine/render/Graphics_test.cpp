#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Discs of colour laid over "_MainTex": up to 4 at "_Disc1".."_Disc4" (x, y, z, radius).
class DiscProgram : public ShaderProgram {
public:
    void Bind(const MaterialView& v) override {
        static const int kMain = Shader::PropertyToID("_MainTex");
        static const int kColor = Shader::PropertyToID("_Color");
        static const int kCount = Shader::PropertyToID("_Count");
        main_ = v.GetTexture(kMain);
        color_ = v.GetColor(kColor);
        count_ = v.GetInt(kCount);
        for (int i = 0; i < count_; ++i) disc_[i] = v.GetVector(Shader::PropertyToID("_Disc" + std::to_string(i + 1)));
    }
    Color Fragment(const Varyings& in, std::uint64_t shapes) const override {
        Color c = main_ ? main_->Sample(in.uv0) : Color(0, 0, 0, 0);
        for (int i = 0; i < count_; ++i) {
            if (!(shapes >> i & 1)) continue;
            Vector3 d = in.worldPos - Vector3(disc_[i].x, disc_[i].y, disc_[i].z);
            if (d.sqrMagnitude() <= disc_[i].w * disc_[i].w) c = color_;
        }
        return c;
    }
    int Coverage(Bounds* boxes, int capacity) const override {
        for (int i = 0; i < count_; ++i)
            boxes[i] = Bounds(Vector3(disc_[i].x, disc_[i].y, disc_[i].z), Vector3::one * (2 * disc_[i].w));
        return count_;
    }

private:
    Texture* main_ = nullptr;
    Color color_;
    int count_ = 0;
    Vector4 disc_[4];
};

Shader* DiscShader() {
    static Shader* s = Shader::Register(
        {"Test/Discs", {{"_Color", ShaderPropertyType::Color, {1, 0, 0, 1}}}, {}, {}, [] { return std::make_unique<DiscProgram>(); }});
    return s;
}

// A 10 x 10 world quad on the XZ plane mapped onto uv 0..1, split in two triangles.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    return m;
}

struct PingPong {
    std::shared_ptr<RenderTexture> a = std::make_shared<RenderTexture>(256, 256, 0);
    std::shared_ptr<RenderTexture> b = std::make_shared<RenderTexture>(256, 256, 0);
    Material mat{DiscShader()};
    Renderer renderer;
    CommandBuffer cb;
    PingPong() {
        a->Create();
        b->Create();
        renderer.SetSharedMesh(Quad());
    }
    // One batch: draw a into b with the discs, then swap, as the painters do.
    void Batch(std::initializer_list<Vector4> discs, Color color) {
        mat.SetTexture("_MainTex", a);
        mat.SetColor("_Color", color);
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

bool SameTexels(const RenderTexture& x, const RenderTexture& y) {
    return std::memcmp(x.texels(), y.texels(), static_cast<std::size_t>(x.width()) * x.height() * 4) == 0;
}

TEST(GraphicsTest, CulledPingPongMatchesFullPassesAndCostsLittle) {
    PingPong culled, full;
    const struct {
        std::initializer_list<Vector4> discs;
        Color color;
    } batches[] = {
        {{{2, 0, 2, 1.5f}}, {1, 0, 0, 1}},
        {{{8, 0, 8, 1}, {2.5f, 0, 2, 1}}, {0, 1, 0, 1}},
        {{}, {0, 0, 1, 1}},
        {{{5, 0, 5, 3}, {9.9f, 0, 0.1f, 2}, {-4, 0, 5, 1}}, {0, 0, 1, 1}},  // one disc off the quad
        {{{5, 3, 5, 1}}, {1, 1, 0, 1}},                                    // above the surface
        {{{1, 0, 9, 0.5f}}, {1, 0, 1, 1}},
    };
    std::uint64_t culledCost = 0, fullCost = 0;
    for (const auto& batch : batches) {
        Graphics::ResetStats();
        culled.Batch(batch.discs, batch.color);
        culledCost += Graphics::texelsVisited();
        Graphics::forceFullPass = true;
        Graphics::ResetStats();
        full.Batch(batch.discs, batch.color);
        fullCost += Graphics::texelsVisited();
        Graphics::forceFullPass = false;
        ASSERT_TRUE(SameTexels(*culled.a, *full.a));
        ASSERT_TRUE(SameTexels(*culled.b, *full.b));
    }
    // The first batch of a pair is a full pass; the rest visit only what changed.
    EXPECT_LT(culledCost, fullCost / 2);
    // The discs really landed where the world says: (0.7, 2) is only inside the first one.
    EXPECT_EQ(culled.a->GetTexel(static_cast<int>(0.07f * 256), static_cast<int>(0.2f * 256)), Color(1, 0, 0, 1));
    EXPECT_EQ(culled.a->GetTexel(static_cast<int>(0.8f * 256), static_cast<int>(0.8f * 256)), Color(0, 1, 0, 1));
    EXPECT_EQ(culled.a->GetTexel(static_cast<int>(0.5f * 256), static_cast<int>(0.9f * 256)), Color(0, 0, 0, 0));
}

TEST(GraphicsTest, WriteOutsideTheGpuDropsTheShortcut) {
    PingPong culled, full;
    culled.Batch({{2, 0, 2, 1}}, {1, 0, 0, 1});
    full.Batch({{2, 0, 2, 1}}, {1, 0, 0, 1});
    // Someone clears one texture behind the GPU's back; the next draws must still be exact.
    culled.a->Clear(Color(0, 0, 1, 1));
    full.a->Clear(Color(0, 0, 1, 1));
    for (int i = 0; i < 3; ++i) {
        culled.Batch({{6, 0, 6, 1}}, {0, 1, 0, 1});
        Graphics::forceFullPass = true;
        full.Batch({{6, 0, 6, 1}}, {0, 1, 0, 1});
        Graphics::forceFullPass = false;
        ASSERT_TRUE(SameTexels(*culled.a, *full.a)) << i;
        ASSERT_TRUE(SameTexels(*culled.b, *full.b)) << i;
    }
}

TEST(GraphicsTest, BlendStatesAndWriteMask) {
    BlendState alpha;
    alpha.srcColor = BlendFactor::SrcAlpha;
    alpha.dstColor = BlendFactor::OneMinusSrcAlpha;
    BlendState mx;
    mx.colorOp = mx.alphaOp = BlendOp::Max;
    BlendState mn;
    mn.colorOp = mn.alphaOp = BlendOp::Min;
    BlendState masked;
    masked.writeMask = ColorWriteMask::Red | ColorWriteMask::Alpha;
    const Color src(0.8f, 0.2f, 0.6f, 0.5f), dst(0.4f, 0.4f, 0.4f, 1.0f);
    const struct {
        const char* name;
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
    Graphics::DrawMeshNow(rt, *quad, 3, Matrix4x4::identity, m);
    for (int i = 0; i < 8 * 8 * 4; ++i) ASSERT_EQ(rt.texels()[i], 0);
}

}  // namespace
}  // namespace engine
