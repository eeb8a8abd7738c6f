// Cost of stamping circles into a paint mask through the software GPU, against the cost of
// touching the same texels once with a plain loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "core/Layers.h"
#include "paint/CircleShape.h"
#include "paint/ColorPainter.h"
#include "paint/LineShape.h"
#include "paint/PaintableRenderer.h"
#include "paint/WavePainter.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "paint/Shaders/PaintShaders.h"

using namespace engine;

namespace {

constexpr int kSize = 1024;
constexpr int kCircles = 32;
constexpr float kWorld = 64.0f;                    // world units across the mask
constexpr float kRadius = 16.0f * kWorld / kSize;  // 16 texels

struct Setup {
    std::shared_ptr<RenderTexture> a = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<RenderTexture> b = std::make_shared<RenderTexture>(kSize, kSize, 0);
    Mesh floor;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::string> names;
    Setup() {
        a->Create();
        b->Create();
        floor.SetVertices({{0, 0, 0}, {kWorld, 0, 0}, {kWorld, 0, kWorld}, {0, 0, kWorld}});
        floor.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        floor.SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    }
    Material& Batch(float offset) {
        static Material m(PaintShaders());
        for (int i = 0; i < kCircles; ++i) {
            std::string n = std::to_string(i + 1);
            float x = offset + 5 + (i % 8) * 7.5f, z = offset + 5 + (i / 8) * 15.0f;
            m.SetVector("_Position" + n, Vector4(x, 0, z, 0));
            m.SetFloat("_Radius" + n, kRadius);
            m.SetColor("_Color" + n, Color(1, 0, 0, 0));
            m.SetFloat("_Hardness" + n, 0.5f);
        }
        return m;
    }
    static Shader* PaintShaders() { return Tolvern::Paint::PaintShaders::CircleShaders()[kCircles - 1]; }
    void Draw(Material& m) {
        m.SetTexture("_MainTex", a);
        Graphics::DrawMeshNow(*b, floor, 0, Matrix4x4::identity, m);
        std::swap(a, b);
    }
};

void BM_Stamp32CirclesCulled(benchmark::State& state) {
    Setup s;
    Material& m = s.Batch(0);
    s.Draw(m);  // first draw of a pair visits the whole surface once
    s.Draw(m);
    Graphics::ResetStats();
    for (auto _ : state) s.Draw(m);
    state.counters["texels/batch"] = static_cast<double>(Graphics::texelsVisited()) / state.iterations();
}
BENCHMARK(BM_Stamp32CirclesCulled)->Unit(benchmark::kMicrosecond);

// The same batch with the portable four-texel byte stage instead of the eight-texel one.
void BM_Stamp32CirclesCulled4Lanes(benchmark::State& state) {
    Tolvern::Paint::PaintShaders::SetCircleStampLanes(Setup::PaintShaders(), 4);
    BM_Stamp32CirclesCulled(state);
    Tolvern::Paint::PaintShaders::SetCircleStampLanes(Setup::PaintShaders(), 8);
}
BENCHMARK(BM_Stamp32CirclesCulled4Lanes)->Unit(benchmark::kMicrosecond);

void BM_Stamp32CirclesOffTexture(benchmark::State& state) {
    Setup s;
    Material& m = s.Batch(0);
    s.Draw(m);
    s.Draw(m);
    Material& off = s.Batch(500.0f);  // every circle far beyond the surface
    s.Draw(off);
    s.Draw(off);
    for (auto _ : state) s.Draw(off);
}
BENCHMARK(BM_Stamp32CirclesOffTexture)->Unit(benchmark::kMicrosecond);

void BM_Stamp32CirclesFullPass(benchmark::State& state) {
    Setup s;
    Material& m = s.Batch(0);
    Graphics::forceFullPass = true;
    for (auto _ : state) s.Draw(m);
    Graphics::forceFullPass = false;
}
BENCHMARK(BM_Stamp32CirclesFullPass)->Unit(benchmark::kMicrosecond);

// Baseline: write each circle's texels once (inside its 33 x 33 texel square, test and write).
void BM_TouchCircleTexelsOnce(benchmark::State& state) {
    std::vector<std::uint8_t> tex(static_cast<std::size_t>(kSize) * kSize * 4);
    const int r = 16;
    for (auto _ : state) {
        for (int i = 0; i < kCircles; ++i) {
            int cx = static_cast<int>((5 + (i % 8) * 7.5f) / kWorld * kSize);
            int cy = static_cast<int>((5 + (i / 8) * 15.0f) / kWorld * kSize);
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) {
                        std::uint8_t* p = &tex[(static_cast<std::size_t>(y) * kSize + x) * 4];
                        p[0] = static_cast<std::uint8_t>(p[0] + 1);
                    }
        }
        benchmark::DoNotOptimize(tex.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TouchCircleTexelsOnce)->Unit(benchmark::kMicrosecond);

// Baseline at memory speed: blend a constant colour into every RGBA8 texel of each circle (row
// spans found before timing), four texels at a time in 16-bit lanes as the circle stage blends;
// what the machine gives a stamp with no distance or strength work at all. Built for the
// baseline processor and, where it has them, for 256-bit vectors.
struct RowSpan {
    int y, x0, x1;
};
std::vector<RowSpan> CircleRowSpans() {
    std::vector<RowSpan> spans;
    const int r = 16;
    for (int i = 0; i < kCircles; ++i) {
        int cx = static_cast<int>((5 + (i % 8) * 7.5f) / kWorld * kSize);
        int cy = static_cast<int>((5 + (i / 8) * 15.0f) / kWorld * kSize);
        for (int y = cy - r; y <= cy + r; ++y) {
            int dx = 0;
            while ((dx + 1) * (dx + 1) + (y - cy) * (y - cy) <= r * r) ++dx;
            spans.push_back({y, cx - dx, cx + dx + 1});
        }
    }
    return spans;
}
[[gnu::always_inline]] inline void BlendSpans(std::uint8_t* tex, const std::vector<RowSpan>& spans) {
    typedef std::uint8_t B16 __attribute__((vector_size(16)));
    typedef std::uint16_t W16 __attribute__((vector_size(32)));
    const W16 alpha = W16{} + 100, keep = W16{} + 155;
    W16 over{};
    for (int k = 0; k < 16; k += 4) over[k] = 255;
    for (const RowSpan& sp : spans) {
        std::uint8_t* p = tex + (static_cast<std::size_t>(sp.y) * kSize + sp.x0) * 4;
        const int n = (sp.x1 - sp.x0) * 4;
        auto blend = [&](std::uint8_t* at, std::size_t bytes) {
            B16 q{};
            std::memcpy(&q, at, bytes);
            const W16 v = __builtin_convertvector(q, W16) * keep + over * alpha + 128;
            const B16 out = __builtin_convertvector((v + (v >> 8)) >> 8, B16);
            std::memcpy(at, &out, bytes);
        };
        int k = 0;
        for (; k + 16 <= n; k += 16) blend(p + k, 16);
        if (k < n) blend(p + k, static_cast<std::size_t>(n - k));
    }
}
[[gnu::noinline]] void BlendSpansBaseline(std::uint8_t* tex, const std::vector<RowSpan>& spans) {
    BlendSpans(tex, spans);
}
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::noinline]] __attribute__((target("avx2"))) void BlendSpansWide(std::uint8_t* tex,
                                                                    const std::vector<RowSpan>& spans) {
    BlendSpans(tex, spans);
}
bool HasWide() { return __builtin_cpu_supports("avx2"); }
#else
void BlendSpansWide(std::uint8_t* tex, const std::vector<RowSpan>& spans) { BlendSpans(tex, spans); }
bool HasWide() { return false; }
#endif
// A constant colour blended into the circles' row spans: the arithmetic of the blend alone (no
// distance, strength or culling), which is bound by the vector unit rather than by memory.
void BM_ConstantBlendCircleSpans(benchmark::State& state) {
    const bool wide = state.range(0) != 0;
    if (wide && !HasWide()) {
        state.SkipWithError("no 256-bit vectors on this processor");
        return;
    }
    std::vector<std::uint8_t> tex(static_cast<std::size_t>(kSize) * kSize * 4);
    const std::vector<RowSpan> spans = CircleRowSpans();
    std::size_t texels = 0;
    for (const RowSpan& sp : spans) texels += static_cast<std::size_t>(sp.x1 - sp.x0);
    for (auto _ : state) {
        if (wide)
            BlendSpansWide(tex.data(), spans);
        else
            BlendSpansBaseline(tex.data(), spans);
        benchmark::DoNotOptimize(tex.data());
        benchmark::ClobberMemory();
    }
    state.counters["texels/batch"] = static_cast<double>(texels);
}
// 0: the baseline build; 1: 256-bit vectors.
BENCHMARK(BM_ConstantBlendCircleSpans)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Memory-speed references for the stamping figures: the bytes of the circles' texels (4 a texel)
// copied (arg 0, one buffer to another) or set (arg 1) in one block.
void BM_CircleBytesBandwidth(benchmark::State& state) {
    std::size_t texels = 0;
    for (const RowSpan& sp : CircleRowSpans()) texels += static_cast<std::size_t>(sp.x1 - sp.x0);
    const std::size_t bytes = texels * 4;
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    const bool set = state.range(0) != 0;
    for (auto _ : state) {
        if (set)
            std::memset(to.data(), static_cast<int>(state.iterations() & 0xff), bytes);
        else
            std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["texels/batch"] = static_cast<double>(texels);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CircleBytesBandwidth)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baseline with the GPU's own per-texel work: shade each circle's square of texels once with the
// same shader program and write the result, with no rasteriser, culling or ping-pong around it.
void BM_ShadeCircleTexelsOnce(benchmark::State& state) {
    Setup s;
    Material& m = s.Batch(0);
    m.SetTexture("_MainTex", s.a);
    ShaderProgram& program = Setup::PaintShaders()->program();
    program.Bind(MaterialView(m, nullptr));
    std::uint8_t* out = s.b->mutableTexels();
    const int r = 16;
    for (auto _ : state) {
        for (int i = 0; i < kCircles; ++i) {
            int cx = static_cast<int>((5 + (i % 8) * 7.5f) / kWorld * kSize);
            int cy = static_cast<int>((5 + (i / 8) * 15.0f) / kWorld * kSize);
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x) {
                    Varyings v{};
                    v.uv0 = Vector2((x + 0.5f) / kSize, (y + 0.5f) / kSize);
                    v.worldPos = Vector3(v.uv0.x * kWorld, 0, v.uv0.y * kWorld);
                    Color c = program.Fragment(v, std::uint64_t{1} << i);
                    std::uint8_t* p = out + (static_cast<std::size_t>(y) * kSize + x) * 4;
                    p[0] = Texture::ToUnorm8(c.r);
                    p[1] = Texture::ToUnorm8(c.g);
                    p[2] = Texture::ToUnorm8(c.b);
                    p[3] = Texture::ToUnorm8(c.a);
                }
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShadeCircleTexelsOnce)->Unit(benchmark::kMicrosecond);

// A painting frame of a match: 10 growing and 10 instant circles, 4 lines and 5 waves handed in,
// then one frame of the loop (growth, batches, wave pass). Counts heap allocations per frame
// once warmed up: the painters' pools, queues and command buffers are made up front.
void BM_PaintFrame(benchmark::State& state) {
    using namespace Tolvern::Paint;
    Engine::Initialize();
    Engine::Reset();
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPositionAndRotation(Vector3(32, 40, 32), Quaternion::Euler(90, 0, 0));
    camGo->AddComponent<Camera>();

    GameObject* floorGo = GameObject::Create("Floor");
    if (Tolvern::Layers::PaintPlatformLayer() >= 0) floorGo->SetLayer(Tolvern::Layers::PaintPlatformLayer());
    auto* renderer = floorGo->AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {kWorld, 0, 0}, {kWorld, 0, kWorld}, {0, 0, kWorld}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    renderer->SetSharedMesh(mesh);
    static Shader* surface = Shader::Register({"Bench/Surface", {}, {}, {}, {}});
    renderer->SetSharedMaterial(std::make_shared<Material>(surface));
    auto* paintable = floorGo->AddComponent<PaintableRenderer>();
    paintable->Init();
    paintable->CreateTextures();

    GameObject* paintGo = GameObject::Create("Paint");
    paintGo->SetActive(false);
    auto* colors = paintGo->AddComponent<ColorPainter>();
    colors->_paintShaders = Tolvern::Paint::PaintShaders::CircleShaders();
    colors->_paintShadersRGB = Tolvern::Paint::PaintShaders::CircleShadersRGB();
    colors->_paintLineShaders = Tolvern::Paint::PaintShaders::LineShaders();
    auto* waves = paintGo->AddComponent<WavePainter>();
    waves->_waveShaders = Tolvern::Paint::PaintShaders::WaveShaders();
    waves->_waveUpdaterShader = Tolvern::Paint::PaintShaders::WaveUpdaterShader();
    paintGo->SetActive(true);
    colors->SetEnabled(true);
    waves->SetEnabled(true);
    colors->AddPaintable(paintable);
    bool walkable = paintable->DrawWaves();
    if (walkable) waves->AddPaintable(paintable);

    int frame = 0;
    auto paint = [&] {
        for (int i = 0; i < 10; ++i) {
            float x = 4 + (frame * 7 + i * 5) % 56, z = 4 + (frame * 3 + i * 11) % 56;
            CircleShape c(Vector3(x, 0, z), 1.0f, Color(0.08f, 0, 0, 1), 0.5f);
            colors->Circles().TryAnimateShapeOrInstant(paintable, c.Position, c, 0.5f, {0.2f, 0.3f});
            colors->Circles().AddShapeToDrawInstant(paintable, CircleShape(Vector3(z, 0, x), 1.0f, Color(0.16f, 0, 0, 1), 0.5f));
        }
        for (int i = 0; i < 4; ++i) {
            Vector3 a(4.0f + i * 12, 0, 8), b(10.0f + i * 12, 0, 20);
            colors->Lines().AddShapeToDrawInstant(paintable, LineShape(a, b, 0.8f, Color(0.08f, 0, 0, 1), 0, 0.5f));
        }
        if (walkable)
            for (int i = 0; i < 5; ++i) waves->AddWawe(paintable, Vector3(8.0f + i * 9, 0, 30), Vector3(6.0f + i * 9, 0, 30), 1.0f);
        FrameLoop::Step(1.0 / 60.0);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) paint();  // warm up: pools, queues, property stores
    long long allocs = 0;
    for (auto _ : state) {
        long long before = bench::allocations.load();
        paint();
        allocs += bench::allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / state.iterations();
    state.counters["waves"] = walkable ? 1 : 0;
    Engine::Reset();
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
