// What a paint draw costs against the area it paints: a culled draw on a level-like platform
// mesh (2k triangles, 4 sub-meshes) against the same draw on a two-triangle quad, the idle wave
// pass against a full-surface pass, and a paint frame of a level like a match's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "paint/CircleShape.h"
#include "paint/ColorPainter.h"
#include "paint/LineShape.h"
#include "paint/PaintableRenderer.h"
#include "paint/Shaders/PaintShaders.h"
#include "paint/WavePainter.h"
#include "ui/CamerasController.h"

using namespace engine;

namespace {

constexpr int kSize = 512;
// 64 world units over 512 texels makes 8 texels a unit, so the radius below is 16 * 64 / 512 = 2
// units.
constexpr float kWorld = 64.0f;
constexpr float kRadius = 16.0f * kWorld / kSize;  // 16 texels

// A platform of `cells` x `cells` quads over kWorld x kWorld, split into four sub-meshes (its
// quadrants), each mapped onto its own quadrant of the texture; cells = 1 and one sub-mesh
// gives the plain two-triangle quad.
std::shared_ptr<Mesh> Platform(int cells, int subs) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    // Writes (cells + 1) x (cells + 1) vertices row by row, so vertex (i, j) has index j * (cells
    // + 1) + i. The triangle loop depends on this order.
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            v.push_back({kWorld * i / cells, 0, kWorld * j / cells});
            // The casts avoid integer division, which would give 0 for every i below cells. The
            // coordinates run from 0 to 1, so one texture covers the whole platform.
            uv.push_back({static_cast<float>(i) / cells, static_cast<float>(j) / cells});
        }
    std::vector<std::vector<int>> tris(static_cast<std::size_t>(subs));
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // The corners of one quad: a, then b one step along x, d one row further and c
            // diagonally opposite a. With 32 cells the first quad is a = 0, b = 1, c = 34, d = 33.
            // Its triangles a-c-b and a-d-c share the diagonal and wind the same way.
            const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 2, d = a + cells + 1;
            // The integer divisions give 0 for the lower half and 1 for the upper. With 32 cells,
            // i = 15 gives 30 / 32 = 0 and i = 16 gives 1, so the quad at i = 20, j = 5 goes to
            // sub-mesh 1 and the one at i = 20, j = 20 to 3. Any subs value other than 4 puts
            // everything in sub-mesh 0.
            const int sub = subs == 4 ? (i * 2 / cells) + 2 * (j * 2 / cells) : 0;
            tris[sub].insert(tris[sub].end(), {a, c, b, a, d, c});
        }
    m->SetVertices(v);
    m->SetUVs(uv);
    // Set before the loop that fills the index lists, since each list is addressed by its sub-mesh
    // number.
    m->SetSubMeshCount(subs);
    for (int s = 0; s < subs; ++s) m->SetTriangles(tris[s], s);
    return m;
}

// A pair of textures used in turn: a is the source and b the target of a batch, and the swap makes
// the result the next source. The material holds 32 fixed circles, so each batch draws the same
// stamps.
struct Masks {
    std::shared_ptr<RenderTexture> a = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<RenderTexture> b = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<Mesh> mesh;
    Material circles{Tolvern::Paint::PaintShaders::CircleShaders()[31]};
    explicit Masks(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {
        a->Create();
        b->Create();
        // The shader's properties are numbered from 1, hence i + 1. The circles form a grid of 8
        // columns 7.5 units apart and 4 rows 15 apart: i = 10 is column 2, row 1, at x = 20, z =
        // 20. With a radius of 2 they neither overlap nor leave the 64-unit platform.
        for (int i = 0; i < 32; ++i) {
            const std::string n = std::to_string(i + 1);
            const float x = 5 + (i % 8) * 7.5f, z = 5 + (i / 8) * 15.0f;
            circles.SetVector("_Position" + n, Vector4(x, 0, z, 0));
            circles.SetFloat("_Radius" + n, kRadius);
            circles.SetColor("_Color" + n, Color(1, 0, 0, 0));
            circles.SetFloat("_Hardness" + n, 0.5f);
        }
    }
    // One batch: every sub-mesh drawn from a into b, then the swap, as the circle drawer does.
    void Batch() {
        // Bound anew for each batch, because the swap changes which texture a points to.
        circles.SetTexture("_MainTex", a);
        for (int s = 0; s < mesh->subMeshCount(); ++s) Graphics::DrawMeshNow(*b, *mesh, s, Matrix4x4::identity, circles);
        // Swaps only the pointers, and only after the last sub-mesh. Swapping between sub-meshes
        // would scatter the quadrants over both textures.
        std::swap(a, b);
    }
};

void Culled(benchmark::State& state, int cells, int subs) {
    Masks m(Platform(cells, subs));
    for (int i = 0; i < 3; ++i) m.Batch();  // the first batch of a pair is a full pass
    // Zeroed after the warm-up, so the texels divided by the iteration count below come from timed
    // batches alone.
    Graphics::ResetStats();
    for (auto _ : state) m.Batch();
    state.counters["texels/batch"] = static_cast<double>(Graphics::texelsVisited()) / state.iterations();
    // Two triangles per quad: 1 cell gives 2, 32 give 2048, 64 give 8192 and 128 give 32768.
    state.counters["triangles"] = 2.0 * cells * cells;
}
void BM_CulledCirclesQuad(benchmark::State& state) { Culled(state, 1, 1); }
void BM_CulledCirclesPlatform2k(benchmark::State& state) { Culled(state, 32, 4); }
void BM_CulledCirclesPlatform8k(benchmark::State& state) { Culled(state, 64, 4); }
void BM_CulledCirclesPlatform32k(benchmark::State& state) { Culled(state, 128, 4); }
void BM_FullPassCirclesQuad(benchmark::State& state) {
    Masks m(Platform(1, 1));
    // A static switch, set back after the loop so that later benchmarks draw culled again.
    Graphics::forceFullPass = true;
    for (auto _ : state) m.Batch();
    Graphics::forceFullPass = false;
}
void BM_CulledCirclesPlatform2k4Lanes(benchmark::State& state) {
    // The lane count is set on the shared shader, not on this run's material, so it is put back to
    // 8 afterwards. Mesh and circles are those of BM_CulledCirclesPlatform2k, which leaves the
    // lanes as the only difference.
    Tolvern::Paint::PaintShaders::SetCircleStampLanes(Tolvern::Paint::PaintShaders::CircleShaders()[31], 4);
    Culled(state, 32, 4);
    Tolvern::Paint::PaintShaders::SetCircleStampLanes(Tolvern::Paint::PaintShaders::CircleShaders()[31], 8);
}
BENCHMARK(BM_CulledCirclesQuad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CulledCirclesPlatform2k4Lanes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CulledCirclesPlatform2k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CulledCirclesPlatform8k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CulledCirclesPlatform32k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPassCirclesQuad)->Unit(benchmark::kMicrosecond);

// Six slanted lines like a level frame's (radius 0.8 world units, 6.4 texels; soft edge), each its
// own batch of the four sub-mesh draws on the 2k platform, as the line drawer hands them in; they
// move between batches over ten places.
struct LineBatches {
    static constexpr int kPlaces = 10;
    std::shared_ptr<RenderTexture> a = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<RenderTexture> b = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<Mesh> mesh = Platform(32, 4);
    Material lines{Tolvern::Paint::PaintShaders::LineShaders()[0]};
    int frame = 0;
    LineBatches() {
        a->Create();
        b->Create();
        // What all six lines have in common is set once here; Frame changes only the source
        // texture and the two end points.
        lines.SetFloat("_Radius1", 0.8f);
        lines.SetColor("_Color1", Color(0.16f, 0, 0, 1));
        lines.SetInt("_UseY1", 0);
        lines.SetFloat("_Hardness1", 0.5f);
    }
    static Vector3 Start(int place, int k) { return Vector3(4.0f + (place * 5 + k * 9) % 50, 0, 4.0f + k * 9); }
    static Vector3 End(int place, int k) { return Start(place, k) + Vector3(6, 0, 6); }
    void Frame() {
        const int place = frame++ % kPlaces;
        // Each line reads the texture the one before it wrote, so the lines add up. Six swaps are
        // an even number, so a and b are back in their roles when the frame ends.
        for (int k = 0; k < 6; ++k) {
            const Vector3 s = Start(place, k), e = End(place, k);
            lines.SetTexture("_MainTex", a);
            lines.SetVector("_StartPos1", Vector4(s.x, s.y, s.z, 0));
            lines.SetVector("_EndPos1", Vector4(e.x, e.y, e.z, 0));
            for (int sub = 0; sub < mesh->subMeshCount(); ++sub)
                Graphics::DrawMeshNow(*b, *mesh, sub, Matrix4x4::identity, lines);
            std::swap(a, b);
        }
    }
};
void Lines(benchmark::State& state, int lanes) {
    // Returns the previous lane count, which is restored at the end because the shader is shared
    // with other benchmarks.
    const int was = Tolvern::Paint::PaintShaders::SetLineStampLanes(Tolvern::Paint::PaintShaders::LineShaders()[0], lanes);
    LineBatches m;
    // Three full rounds of the ten places, so every position has been drawn before measuring.
    for (int i = 0; i < 3 * LineBatches::kPlaces; ++i) m.Frame();
    Graphics::ResetStats();
    for (auto _ : state) m.Frame();
    state.counters["texels/frame"] = static_cast<double>(Graphics::texelsVisited()) / state.iterations();
    Tolvern::Paint::PaintShaders::SetLineStampLanes(Tolvern::Paint::PaintShaders::LineShaders()[0], was);
}
void BM_CulledLinesPlatform2k(benchmark::State& state) { Lines(state, 8); }
void BM_CulledLinesPlatform2k4Lanes(benchmark::State& state) { Lines(state, 4); }
// The reference: one byte added per texel the same six lines reach (within the radius in the
// ground plane), texel lists made up front.
void BM_TouchLineTexelsOnce(benchmark::State& state) {
    std::vector<std::vector<int>> texels(LineBatches::kPlaces);
    for (int place = 0; place < LineBatches::kPlaces; ++place)
        for (int k = 0; k < 6; ++k) {
            const Vector3 s = LineBatches::Start(place, k), e = LineBatches::End(place, k);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // The texel's centre in world units: x = 0 lies at 0.5 * 64 / 512 = 0.0625.
                    const Vector3 p((x + 0.5f) * kWorld / kSize, 0, (y + 0.5f) * kWorld / kSize);
                    const Vector3 ab = e - s;
                    // How far along the segment the nearest point to p lies, clamped so that
                    // texels beyond an end are measured to that end. With ab = (6, 0, 6), a point
                    // at s + (3, 0, 3) gives 36 / 72 = 0.5. The lines are never of zero length, so
                    // the division is defined.
                    const float t = std::clamp(Vector3::Dot(p - s, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
                    // Stores the offset of the texel's first byte, at four bytes per texel: x =
                    // 10, y = 2 gives (2 * 512 + 10) * 4 = 4136.
                    if ((p - (s + ab * t)).magnitude() <= 0.8f) texels[place].push_back((y * kSize + x) * 4);
                }
        }
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kSize) * kSize * 4);
    std::size_t touched = 0;
    int frame = 0;
    for (auto _ : state) {
        const std::vector<int>& list = texels[frame++ % LineBatches::kPlaces];
        // The bytes are unsigned and wrap from 255 to 0 in long runs, which doesn't matter as only
        // the cost of touching them is measured.
        for (int i : list) mask[i] += 1;
        touched += list.size();
        benchmark::DoNotOptimize(mask.data());
    }
    state.counters["texels/frame"] = static_cast<double>(touched) / state.iterations();
}
BENCHMARK(BM_CulledLinesPlatform2k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CulledLinesPlatform2k4Lanes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchLineTexelsOnce)->Unit(benchmark::kMicrosecond);

// The wave pair of one walkable surface: a painted mask, one wave drawn, then idle passes.
struct Waves {
    std::shared_ptr<RenderTexture> mask = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<RenderTexture> shown = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<RenderTexture> other = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<Mesh> mesh;
    Material wave{Tolvern::Paint::PaintShaders::WaveShaders()[0]};
    Material updater{Tolvern::Paint::PaintShaders::WaveUpdaterShader()};
    explicit Waves(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {
        mask->Create();
        mask->Clear(Color(1, 0, 0, 0));
        shown->Create();
        other->Create();
        wave.SetTexture("_MaskTex", mask);
        wave.SetVector("_Position1", Vector4(30, 0, 30, 0));
        wave.SetVector("_PreviousPosition1", Vector4(28, 0, 30, 0));
        wave.SetFloat("_Radius1", 1.0f);
        updater.SetFloat("_Clear", 0);
    }
    // Swaps before drawing, unlike Masks::Batch: the last result becomes the source in other, and
    // shown receives the new one. After every pass shown therefore holds the latest state.
    void Pass(Material& m) {
        std::swap(shown, other);
        m.SetTexture("_MainTex", other);
        for (int s = 0; s < mesh->subMeshCount(); ++s) Graphics::DrawMeshNow(*shown, *mesh, s, Matrix4x4::identity, m);
    }
};

// Passes 24..31 after a wave: it has faded to its brightest core (a few tiles).
void BM_WaveIdlePassFaded(benchmark::State& state) {
    Waves w(Platform(1, 1));
    for (int i = 0; i < 3; ++i) w.Pass(w.updater);  // pair established
    std::uint64_t texels = 0, passes = 0;
    for (auto _ : state) {
        // Each iteration draws a new wave and ages it by 24 passes off the clock, so the timed
        // passes always meet the same stage of fading.
        state.PauseTiming();
        w.Pass(w.wave);
        for (int i = 0; i < 24; ++i) w.Pass(w.updater);
        // Reset while the clock is stopped and after the ageing passes, so the count read below
        // covers only the eight timed ones.
        Graphics::ResetStats();
        state.ResumeTiming();
        for (int i = 0; i < 8; ++i) w.Pass(w.updater);
        state.PauseTiming();
        texels += Graphics::texelsVisited();
        passes += 8;
        state.ResumeTiming();
    }
    state.counters["texels/pass"] = static_cast<double>(texels) / passes;
    // An iteration here is eight passes but only one in BM_WaveFullPass, so divide this time by 8
    // before comparing them.
    state.counters["passes"] = 8;
}
void BM_WaveFullPass(benchmark::State& state) {
    Waves w(Platform(1, 1));
    w.Pass(w.wave);
    Graphics::forceFullPass = true;
    for (auto _ : state) w.Pass(w.updater);
    Graphics::forceFullPass = false;
}
BENCHMARK(BM_WaveIdlePassFaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaveFullPass)->Unit(benchmark::kMicrosecond);

// A paint frame of a level like a match's: 6 walkable surfaces of 2k triangles (512 x 512
// masks), 12 shooters: 24 circles, 6 lines and 12 waves handed in per frame through the painters,
// then one frame of the loop. Heap allocations counted once warm.
void BM_PaintFrameLevel(benchmark::State& state) {
    using namespace Tolvern::Paint;
    Engine::Initialize();
    Engine::Reset();
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    // The six surfaces form a 3 x 2 grid of 64-unit squares, 192 by 128 units, whose centre is
    // (96, 64). The camera stands 60 units above that point, turned 90 degrees about x.
    camGo->transform()->SetPositionAndRotation(Vector3(96, 60, 64), Quaternion::Euler(90, 0, 0));
    Camera* camera = camGo->AddComponent<Camera>();
    // The match scene's cameras controller: the shape painter takes its level camera.
    GameObject::Create("Cameras")->AddComponent<Tolvern::CamerasController>()->levelCamera = camera;
    // The library may call this function several times in one process, so the shader is looked up
    // first and registered only if it isn't there yet.
    Shader* surface = Shader::Find("Bench/Surface");
    if (!surface) surface = Shader::Register({"Bench/Surface", {}, {}, {}, {}});
    const std::shared_ptr<Mesh> mesh = Platform(32, 4);

    GameObject* paintGo = GameObject::Create("Paint");
    // The painters are added while the object is inactive, so their shader fields are filled
    // before activation.
    paintGo->SetActive(false);
    auto* colors = paintGo->AddComponent<ColorPainter>();
    colors->_paintShaders = PaintShaders::CircleShaders();
    colors->_paintShadersRGB = PaintShaders::CircleShadersRGB();
    colors->_paintLineShaders = PaintShaders::LineShaders();
    auto* waves = paintGo->AddComponent<WavePainter>();
    waves->_waveShaders = PaintShaders::WaveShaders();
    waves->_waveUpdaterShader = PaintShaders::WaveUpdaterShader();
    paintGo->SetActive(true);
    colors->SetEnabled(true);
    waves->SetEnabled(true);

    std::vector<PaintableRenderer*> surfaces;
    int walkable = 0;
    for (int k = 0; k < 6; ++k) {
        GameObject* go = GameObject::Create("Surface" + std::to_string(k));
        // A negative number means there is no such layer to set; the surface then keeps the layer
        // it was created with.
        if (Tolvern::Layers::PaintPlatformLayer() >= 0) go->SetLayer(Tolvern::Layers::PaintPlatformLayer());
        // k % 3 is the column and k / 3 the row, so surface 4 stands at (64, 0, 64). The paint
        // lambda computes the same offset again, and the two must stay in step or the shapes miss
        // their surface.
        go->transform()->SetPosition(Vector3((k % 3) * kWorld, 0, (k / 3) * kWorld));
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(mesh);
        std::vector<std::shared_ptr<Material>> mats;
        // One material for each of the mesh's four sub-meshes, not shared between surfaces.
        for (int s = 0; s < 4; ++s) mats.push_back(std::make_shared<Material>(surface));
        renderer->SetSharedMaterials(mats);
        auto* p = go->AddComponent<PaintableRenderer>();
        // The renderer's mesh and materials are in place before Init, and the textures are created
        // before either painter is given the surface.
        p->Init();
        p->CreateTextures();
        colors->AddPaintable(p);
        // Only surfaces that draw waves go to the wave painter, and the lambda makes the same test
        // before adding a wave. The walkable counter shows how many there were.
        if (p->DrawWaves()) {
            waves->AddPaintable(p);
            ++walkable;
        }
        surfaces.push_back(p);
    }

    int frame = 0;
    auto paint = [&] {
        for (int k = 0; k < 6; ++k) {
            PaintableRenderer* p = surfaces[k];
            const Vector3 o((k % 3) * kWorld, 0, (k / 3) * kWorld);
            for (int i = 0; i < 4; ++i) {
                // The remainders keep the centres between 4 and 59, so a circle of radius 1 stays
                // on its 64-unit surface. Frame 10, surface 3, circle 2 gives x = 4 + 111 % 56 =
                // 59 and z = 4 + 73 % 56 = 21.
                const float x = 4 + (frame * 7 + i * 13 + k * 5) % 56, z = 4 + (frame * 3 + i * 11 + k * 7) % 56;
                colors->Circles().AddShapeToDrawInstant(
                    p, CircleShape(o + Vector3(x, 0, z), 1.0f, Color(0.08f * (1 + i % 3), 0, 0, 1), 0.5f));
            }
            const float lx = 4 + (frame * 5 + k * 9) % 50;
            colors->Lines().AddShapeToDrawInstant(
                p, LineShape(o + Vector3(lx, 0, 8), o + Vector3(lx + 6, 0, 14), 0.8f, Color(0.16f, 0, 0, 1), 0, 0.5f));
            if (p->DrawWaves())
                for (int i = 0; i < 2; ++i) {
                    // Each wave runs from 1.5 units behind wx to wx, which moves 2 units a frame
                    // and stays between 6 and 57.
                    const float wx = 6 + (frame * 2 + i * 23 + k * 3) % 52;
                    waves->AddWawe(p, o + Vector3(wx, 0, 30 + i * 10), o + Vector3(wx - 1.5f, 0, 30 + i * 10), 1.0f);
                }
        }
        // Comes after the shapes of all surfaces have been handed in, so one step of the loop
        // follows a full frame's worth of paint.
        FrameLoop::Step(1.0 / 60.0);
        ++frame;
    };
    // The circle positions repeat every 56 frames, the lines every 10 and the waves every 26, so
    // 120 frames go through each pattern at least twice before anything is counted.
    for (int i = 0; i < 120; ++i) paint();
    long long allocs = 0;
    Graphics::ResetStats();
    for (auto _ : state) {
        const long long before = bench::allocations.load();
        paint();
        allocs += bench::allocations.load() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / state.iterations();
    state.counters["texels/frame"] = static_cast<double>(Graphics::texelsVisited()) / state.iterations();
    state.counters["walkable"] = walkable;
    Engine::Reset();
}
BENCHMARK(BM_PaintFrameLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
