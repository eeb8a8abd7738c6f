#include "paint/Shaders/PaintShaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialView.h"
#include "engine/render/Mesh.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Tolvern {
namespace Paint {
namespace {

using namespace engine;

constexpr int kSize = 64;

// A 16 x 16 world floor at height 1, uv 0..1 over it: texel (x, y) sits at world
// ((x + 0.5) / 4, 1, (y + 0.5) / 4).
std::shared_ptr<Mesh> Floor() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 1, 0}, {16, 1, 0}, {16, 1, 16}, {0, 1, 16}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    return m;
}

Vector3 TexelWorld(int x, int y) { return {(x + 0.5f) / 4.0f, 1.0f, (y + 0.5f) / 4.0f}; }

struct Circle {
    Vector3 p;
    float r;
    Color c;
    float h;
};

struct Masks {
    std::shared_ptr<RenderTexture> prev = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<RenderTexture> next = std::make_shared<RenderTexture>(kSize, kSize, 0);
    std::shared_ptr<Mesh> floor = Floor();
    Masks() {
        prev->Create();
        next->Create();
    }
    void DrawCircles(const std::vector<Circle>& cs) {
        Material m(PaintShaders::CircleShaders()[cs.size() - 1]);
        m.SetTexture("_MainTex", prev);
        for (std::size_t i = 0; i < cs.size(); ++i) {
            std::string n = std::to_string(i + 1);
            m.SetVector("_Position" + n, Vector4(cs[i].p.x, cs[i].p.y, cs[i].p.z, 0));
            m.SetFloat("_Radius" + n, cs[i].r);
            m.SetColor("_Color" + n, cs[i].c);
            m.SetFloat("_Hardness" + n, cs[i].h);
        }
        Graphics::DrawMeshNow(*next, *floor, 0, Matrix4x4::identity, m);
        std::swap(prev, next);
    }
    void DrawLine(Vector3 a, Vector3 b, float r, Color c, int useY) {
        Material m(PaintShaders::LineShaders()[0]);
        m.SetTexture("_MainTex", prev);
        m.SetVector("_StartPos1", Vector4(a.x, a.y, a.z, 0));
        m.SetVector("_EndPos1", Vector4(b.x, b.y, b.z, 0));
        m.SetFloat("_Radius1", r);
        m.SetColor("_Color1", c);
        m.SetInt("_UseY1", useY);
        m.SetFloat("_Hardness1", 1.0f);
        Graphics::DrawMeshNow(*next, *floor, 0, Matrix4x4::identity, m);
        std::swap(prev, next);
    }
};

std::uint8_t U8(float v) { return Texture::ToUnorm8(v); }

TEST(PaintShadersTest, CirclesMatchTheirAnalyticShapeAndTheStoredImage) {
    Masks masks;
    const Circle red{{4, 1, 4}, 3, {1, 0, 0, 0}, 1.0f};
    const Circle green{{10, 1, 9}, 4, {0, 1, 0, 0}, 0.5f};
    masks.DrawCircles({red, green});
    const RenderTexture& out = *masks.prev;
    int painted = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Vector3 w = TexelWorld(x, y);
            // Expected: red with a hard edge, then green with a linear fade over its outer half.
            float r = (w - red.p).magnitude() <= red.r ? 1.0f : 0.0f, g = 0.0f;
            float dg = (w - green.p).magnitude();
            if (dg <= green.r) {
                float a = std::clamp((1.0f - dg / green.r) / 0.5f, 0.0f, 1.0f);
                r = r * (1 - a);
                g = a;
            }
            const std::uint8_t* t = out.texels() + (y * kSize + x) * 4;
            ASSERT_NEAR(t[0], U8(r), 1) << x << "," << y;
            ASSERT_NEAR(t[1], U8(g), 1) << x << "," << y;
            painted += t[0] > 0 || t[1] > 0;
        }
    }
    EXPECT_GT(painted, 400);

    // The same mask as a picture, kept under data/test so a person can look at it.
    Texture2D picture(kSize, kSize);
    RenderTexture::active = masks.prev.get();
    picture.ReadPixels(Rect(0, 0, kSize, kSize), 0, 0);
    RenderTexture::active = nullptr;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color c = picture.GetPixel(x, y);
            picture.SetPixel(x, y, Color(c.r, c.g, c.b, 1));  // opaque, so viewers show it
        }
    const std::string golden = std::string(TOLVERN_SOURCE_DIR) + "/data/test/paint/two_circles_mask.png";
    if (std::getenv("TOLVERN_WRITE_GOLDEN")) {
        ASSERT_TRUE(picture.SavePng(golden));
    }
    PngImage expected;
    ASSERT_TRUE(Png::ReadFile(golden, expected));
    Texture2D stored(1, 1);
    std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    ASSERT_TRUE(stored.LoadImage(bytes));
    EXPECT_EQ(stored.GetPixel(16, 16), picture.GetPixel(16, 16));  // rows come back bottom-up
    PngImage mine;
    ASSERT_TRUE(Png::Decode(bytes.data(), bytes.size(), mine));
    EXPECT_EQ(mine.rgba, expected.rgba);
}

TEST(PaintShadersTest, LinesMeasureInTheGroundPlaneUnlessUseY) {
    struct Case {
        const char* name;
        float lineHeight;
        int useY;
        bool reachesFloor;
    };
    const Case cases[] = {
        {"on the floor", 1.0f, 0, true},
        {"above the floor, ground-plane distance", 9.0f, 0, true},
        {"above the floor, 3D distance", 9.0f, 1, false},
        {"on the floor, 3D distance", 1.0f, 1, true},
    };
    for (const Case& c : cases) {
        Masks masks;
        masks.DrawLine({2, c.lineHeight, 8}, {14, c.lineHeight, 8}, 1.5f, {0, 0, 1, 0}, c.useY);
        const std::uint8_t* mid = masks.prev->texels() + (32 * kSize + 32) * 4;  // world (8.1, 8.1)
        EXPECT_EQ(mid[2] == 255, c.reachesFloor) << c.name;
        const std::uint8_t* off = masks.prev->texels() + (50 * kSize + 32) * 4;  // 4.5 units away
        EXPECT_EQ(off[2], 0) << c.name;
    }
}

// The floor of Floor() split into n x n cells; `lift` raises one inner corner off the plane.
std::shared_ptr<Mesh> GridFloor(int n, float lift) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            v.push_back({16.0f * i / n, 1, 16.0f * j / n});
            uv.push_back({static_cast<float>(i) / n, static_cast<float>(j) / n});
        }
    v[(n / 2) * (n + 1) + n / 3].y += lift;
    std::vector<int> tris;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            tris.insert(tris.end(), {a, c, b, a, d, c});
        }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(v);
    m->SetUVs(uv);
    m->SetTriangles(tris, 0);
    return m;
}

TEST(PaintShadersTest, CulledDrawsEqualFullPassesForEveryShapeKind) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    const Case meshes[] = {{"two triangles", Floor()},
                           {"flat grid of 13 x 13 cells", GridFloor(13, 0.0f)},
                           {"grid with a lifted corner", GridFloor(13, 0.7f)}};
    for (const Case& mc : meshes) {
    Masks culled, full;
    culled.floor = full.floor = mc.mesh;
    auto run = [](Masks& m) {
        m.DrawCircles({{{3, 1, 3}, 2, {1, 0, 0, 0}, 0.3f}});
        m.DrawLine({1, 5, 1}, {15, 5, 12}, 1, {0, 1, 0, 0}, 0);
        m.DrawCircles({{{30, 1, 30}, 2, {1, 1, 0, 0}, 1}, {{8, 1, 15.5f}, 3, {0, 0, 1, 0}, 0.8f}});
        m.DrawLine({0, 1, 16}, {16, 1, 0}, 0.7f, {1, 0, 1, 0}, 1);
    };
    run(culled);
    Graphics::forceFullPass = true;
    run(full);
    Graphics::forceFullPass = false;
    EXPECT_EQ(std::memcmp(culled.prev->texels(), full.prev->texels(), kSize * kSize * 4), 0) << mc.name;
    EXPECT_EQ(std::memcmp(culled.next->texels(), full.next->texels(), kSize * kSize * 4), 0) << mc.name;
    }
}

// Points placed against a map's row: t texel steps along it, shifted by whole steps across the
// row's direction (x), up (y) and along it (z).
struct RowPlaces {
    explicit RowPlaces(const TexelMap& m)
        : map(m), step(m.dx.magnitude()), up(0, step, 0),
          across(Vector3::Cross(m.dx, Vector3::up).normalized() * step) {}
    Vector3 At(float t, Vector3 shift) const {
        return map.At(0, 0) + map.dx * t + across * shift.x + up * shift.y + map.dx * shift.z;
    }
    const TexelMap& map;
    float step;
    Vector3 up, across;
};

// Runs the program's byte stage over every run start (0-8) and length of a one-row source and
// checks each texel against Fragment's rounded colour, and the stage's own report of a change.
void ExpectByteStageEqualsFragment(const ShaderProgram& program, const RenderTexture& source, int width,
                                   const TexelMap& map, std::uint64_t shapes, const std::string& what) {
    const Vector3 corner[3] = {map.At(0, 0), map.At(width, 0), map.At(0, 16)};
    for (int start = 0; start < 9; ++start) {
        for (int count = 1; start + count <= width; ++count) {
            std::vector<std::uint8_t> out(static_cast<std::size_t>(count) * 4);
            TexelRun run{nullptr, corner, count, shapes, source.texels() + start * 4, out.data(),
                         nullptr, start, 0, width, 1, &map};
            ASSERT_TRUE(program.FragmentBytes(run));
            // What the stage says of its change lets the GPU skip comparing tiles.
            const bool changed = std::memcmp(out.data(), source.texels() + start * 4, out.size()) != 0;
            ASSERT_EQ(run.changed, changed ? 1 : 0) << what << " start " << start << " count " << count;
            for (int t = 0; t < count; ++t) {
                Varyings v{};
                v.worldPos = map.At(start + t, 0);
                v.uv0 = Vector2((start + t + 0.5f) / width, 0.5f);
                const Color c = program.Fragment(v, shapes);
                const std::uint8_t want[4] = {U8(c.r), U8(c.g), U8(c.b), U8(c.a)};
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_EQ(out[t * 4 + ch], want[ch]) << what << " shapes " << shapes << " start " << start
                                                         << " count " << count << " texel " << t << " channel " << ch;
            }
        }
    }
}

// The circle shader's byte stage works four or eight texels at a time from the triangle's texel
// map; every run length and start must give Fragment's rounded colour at the position the GPU
// hands Fragment, soft and hard edges and overlapping circles included, on level, sloped and far
// triangles.
TEST(PaintShadersTest, CircleByteStageEqualsFragmentForEveryRunLength) {
    constexpr int kW = 24;
    auto source = std::make_shared<RenderTexture>(kW, 1, 0);
    source->Create();
    for (int i = 0; i < kW * 4; ++i) source->mutableTexels()[i] = static_cast<std::uint8_t>(i * 37 + 11);
    struct MapCase {
        const char* name;
        TexelMap map;
    };
    const MapCase maps[] = {
        {"level", {{0, 1, 0}, {1, 0, 0}, {0, 0, 0.1f}, 0, 0}},
        {"level, four texels a unit (circles wider than groups)", {{0, 1, 0}, {0.25f, 0, 0}, {0, 0, 0.1f}, 0, 0}},
        {"sloped and turned", {{-3.2f, 1.7f, 0.4f}, {0.93f, 0.05f, 0.36f}, {-0.36f, 0.2f, 0.93f}, -2, 0}},
        {"far from the origin", {{4096.3f, 37.0f, -2050.7f}, {0.71f, 0.0f, -0.69f}, {0.0f, 0.01f, 0.02f}, 3, -1}},
    };
    Material m(PaintShaders::CircleShaders()[2]);
    m.SetTexture("_MainTex", source);
    ShaderProgram& program = m.shader()->program();
    for (const MapCase& mc : maps) {
        // Circles placed along the row: a hard one, a soft one over its neighbours, one fully soft.
        const Vector3 off(0.1f, -0.2f, 0.3f);
        const Circle cs[3] = {{mc.map.At(5, 0) + off, 4, {1, 0, 0, 0}, 0.0f},
                              {mc.map.At(12, 0) - off, 6, {0.2f, 0.9f, 0.4f, 0.7f}, 0.5f},
                              {mc.map.At(20, 0) + off * 2.0f, 3, {0, 0, 1, 1}, 1.0f}};
        for (int i = 0; i < 3; ++i) {
            std::string n = std::to_string(i + 1);
            m.SetVector("_Position" + n, Vector4(cs[i].p.x, cs[i].p.y, cs[i].p.z, 0));
            m.SetFloat("_Radius" + n, cs[i].r);
            m.SetColor("_Color" + n, cs[i].c);
            m.SetFloat("_Hardness" + n, cs[i].h);
        }
        program.Bind(MaterialView(m, nullptr));
        for (int lanes : {4, 8}) {
            // Eight-texel groups only where the processor has 256-bit vectors.
            if (PaintShaders::SetCircleStampLanes(m.shader(), lanes) != lanes) continue;
            for (std::uint64_t shapes : {std::uint64_t{7}, std::uint64_t{2}, std::uint64_t{5}})
                ASSERT_NO_FATAL_FAILURE(ExpectByteStageEqualsFragment(
                    program, *source, kW, mc.map, shapes, std::string(mc.name) + " lanes " + std::to_string(lanes)));
        }
    }
    PaintShaders::SetCircleStampLanes(m.shader(), 8);
}

// The line and wave byte stages give Fragment's rounded colour for every run start and length,
// weights filled in or as edge values; waves read the mask texel under each texel.
TEST(PaintShadersTest, LineAndWaveByteStagesEqualFragment) {
    constexpr int kW = 24;
    auto source = std::make_shared<RenderTexture>(kW, 1, 0), mask = std::make_shared<RenderTexture>(kW, 1, 0);
    source->Create();
    mask->Create();
    for (int i = 0; i < kW * 4; ++i) {
        source->mutableTexels()[i] = static_cast<std::uint8_t>(i * 53 + 7);
        mask->mutableTexels()[i] = (i / 4) % 5 == 0 ? 0 : static_cast<std::uint8_t>(i * 29 + 3);
    }
    Material lines(PaintShaders::LineShaders()[2]);
    lines.SetTexture("_MainTex", source);
    // Along the row in the ground plane, along it in 3D, and across it steeply.
    const Vector4 ends[3][2] = {{{0.5f, 3, 0.3f, 0}, {2.25f, 1, 0.1f, 0}},
                                {{3.5f, 1, -0.5f, 0}, {5.5f, 1, 0.6f, 0}},
                                {{1.5f, 1, -3, 0}, {2.1f, 4, 4, 0}}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        lines.SetVector("_StartPos" + n, ends[i][0]);
        lines.SetVector("_EndPos" + n, ends[i][1]);
        lines.SetFloat("_Radius" + n, 1.5f - 0.3f * i);  // 6, 4.8 and 3.6 texels
        lines.SetColor("_Color" + n, Color(0.3f + 0.3f * i, 0.8f, 0.1f, 1));
        lines.SetInt("_UseY" + n, i == 1);
        lines.SetFloat("_Hardness" + n, 0.4f * i);
    }
    Material waves(PaintShaders::WaveShaders()[1]);
    waves.SetTexture("_MainTex", source);
    waves.SetTexture("_MaskTex", mask);
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        waves.SetVector("_Position" + n, ends[i][0]);
        waves.SetVector("_PreviousPosition" + n, ends[i][1]);
        waves.SetFloat("_Radius" + n, 1.0f);
    }
    const Vector3 corner[3] = {{0, 1, 0}, {static_cast<float>(kW), 1, 0}, {0, 1, 16}};
    // The texel map: four texels a world unit along the row, slightly turned.
    const TexelMap map{{0, 1, 0}, {0.25f, 0, 0.005f}, {0, 0, 16.0f / kW}, 0, 0};
    const RunEdges edgeRun{{kW * 1000, 0, 0}, {-1000, 1000, 0}, 1.0f / (kW * 1000)};
    for (Material* m : {&lines, &waves}) {
        ShaderProgram& program = m->shader()->program();
        program.Bind(MaterialView(*m, nullptr));
        for (bool edges : {false, true})
            for (std::uint64_t shapes : {std::uint64_t{7}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{4}, std::uint64_t{0}})
                for (int start = 0; start < 6; ++start)
                    for (int count = 1; start + count <= kW; ++count) {
                        RunEdges from = edgeRun;
                        for (int k = 0; k < 3; ++k) from.e[k] += start * from.step[k];
                        std::vector<TexelWeights> ws(static_cast<std::size_t>(count));
                        for (int t = 0; t < count; ++t) ws[t] = from.At(t);
                        std::vector<std::uint8_t> out(static_cast<std::size_t>(count) * 4);
                        TexelRun run{edges ? nullptr : ws.data(), corner, count, shapes, source->texels() + start * 4,
                                     out.data(), edges ? &from : nullptr, start, 0, kW, 1, &map};
                        ASSERT_TRUE(program.FragmentBytes(run));
                        if (run.changed >= 0) {  // a stage that tells must tell right
                            ASSERT_EQ(run.changed == 1,
                                      std::memcmp(out.data(), source->texels() + start * 4, out.size()) != 0);
                        }
                        for (int t = 0; t < count; ++t) {
                            Varyings v{};
                            v.worldPos = map.At(start + t, 0);
                            v.uv0 = Vector2((start + t + 0.5f) / kW, 0.5f);
                            const Color c = program.Fragment(v, shapes);
                            const std::uint8_t want[4] = {U8(c.r), U8(c.g), U8(c.b), U8(c.a)};
                            for (int ch = 0; ch < 4; ++ch)
                                ASSERT_EQ(out[t * 4 + ch], want[ch]) << m->shader()->name() << " edges " << edges
                                                                     << " shapes " << shapes << " start " << start
                                                                     << " count " << count << " texel " << t;
                        }
                    }
    }
}

// The line shader's byte stage shades blocks of four- or eight-texel groups over the part of a
// run some line may reach and copies the rest; every run start and length must give Fragment's
// rounded colour, on level, sloped, fine and far maps, for lines in the ground plane and in 3D,
// soft, half and hard edges, segments of no length, a line that paints nothing and lines over
// one another, each line alone and together.
TEST(PaintShadersTest, LineByteStageEqualsFragmentOnEveryMapAndLine) {
    constexpr int kW = 48;
    auto source = std::make_shared<RenderTexture>(kW, 1, 0);
    source->Create();
    for (int i = 0; i < kW * 4; ++i) source->mutableTexels()[i] = static_cast<std::uint8_t>(i * 83 + 19);
    struct MapCase {
        const char* name;
        TexelMap map;
    };
    const MapCase maps[] = {
        {"level, eight texels a unit", {{0, 0, 0}, {0.125f, 0, 0}, {0, 0, 0.125f}, 0, 0}},
        {"level, a texel a unit", {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0}},
        {"fine", {{0.3f, 0.2f, 0.1f}, {1.0f / 64, 0, 1.0f / 512}, {0, 0, 1.0f / 64}, 0, 0}},
        {"sloped and turned", {{-3.2f, 1.7f, 0.4f}, {0.13f, 0.05f, 0.06f}, {-0.06f, 0.02f, 0.13f}, -2, 0}},
        {"far from the origin", {{4096.3f, 37.0f, -2050.7f}, {0.11f, 0.0f, -0.09f}, {0.0f, 0.01f, 0.02f}, 3, -1}},
    };
    struct LineCase {
        float from, to;      // offsets along the row
        Vector3 shiftA, shiftB;  // in steps: x across the row's direction, y up, z along
        float radius;        // in steps
        float hardness;
        int useY;
    };
    const LineCase lines[8] = {
        {4, 14, {1, 0, 0}, {-1, 3, 0}, 3, 0.5f, 0},       // soft, in the ground plane, along the row
        {20, 22, {6, 0, 0}, {-6, 2, 0}, 2.5f, 0, 1},      // fully soft, in 3D, across the row
        {30, 36, {0, 0, 0}, {0, 3, 0}, 2, 1, 0},          // hard edge, the height ignored
        {40, 40, {0.4f, 2, 0}, {0.4f, 2, 0}, 3, 0.3f, 0},  // no length, in the ground plane
        {10, 10, {0.2f, 1, 0}, {0.2f, 1, 0}, 2.5f, 0.7f, 1},  // no length, in 3D
        {0, 47, {1.5f, 0, 0}, {1.5f, 0, 0}, 2, 0.6f, 0},  // over all of the others
        {25, 28, {0, 0.5f, 0}, {0, 0.5f, 0}, 6, 0.5f, 1},  // wide, over the hard one
        {12, 30, {0, 0, 0}, {0, 0, 0}, 0, 0.5f, 0},       // no radius: paints nothing
    };
    Material m(PaintShaders::LineShaders()[7]);
    m.SetTexture("_MainTex", source);
    ShaderProgram& program = m.shader()->program();
    for (const MapCase& mc : maps) {
        const TexelMap& map = mc.map;
        const RowPlaces row(map);
        const float step = row.step;
        for (int i = 0; i < 8; ++i) {
            const LineCase& l = lines[i];
            const Vector3 a = row.At(l.from, l.shiftA), b = row.At(l.to, l.shiftB);
            const std::string n = std::to_string(i + 1);
            m.SetVector("_StartPos" + n, Vector4(a.x, a.y, a.z, 0));
            m.SetVector("_EndPos" + n, Vector4(b.x, b.y, b.z, 0));
            m.SetFloat("_Radius" + n, l.radius * step);
            m.SetColor("_Color" + n, Color(0.1f + 0.1f * i, 0.9f - 0.1f * i, 0.5f, 0.25f * (i % 4)));
            m.SetInt("_UseY" + n, l.useY);
            m.SetFloat("_Hardness" + n, l.hardness);
        }
        program.Bind(MaterialView(m, nullptr));
        for (int lanes : {4, 8}) {
            // Eight-texel groups only where the processor has 256-bit vectors.
            if (PaintShaders::SetLineStampLanes(m.shader(), lanes) != lanes) continue;
            for (std::uint64_t shapes : {std::uint64_t{0xFF}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{4},
                                         std::uint64_t{8}, std::uint64_t{0x10}, std::uint64_t{0x21}, std::uint64_t{0x44},
                                         std::uint64_t{0x80}, std::uint64_t{0}})
                ASSERT_NO_FATAL_FAILURE(ExpectByteStageEqualsFragment(
                    program, *source, kW, map, shapes, std::string(mc.name) + " lanes " + std::to_string(lanes)));
        }
    }
    PaintShaders::SetLineStampLanes(m.shader(), 8);
}

// The wave shader's byte stage shades blocks of four- or eight-texel groups over every run a
// wave's box meets; every run start and length must give Fragment's rounded colour, on level,
// sloped and far maps, over a mask with unpainted texels, for trails along and across the row,
// a wave that stood still, one with no radius and one over all the others, each alone and
// together.
TEST(PaintShadersTest, WaveByteStageEqualsFragmentOnEveryMapAndLaneWidth) {
    constexpr int kW = 72;  // room for blocks of four eight-texel groups and every shorter rest
    auto source = std::make_shared<RenderTexture>(kW, 1, 0), mask = std::make_shared<RenderTexture>(kW, 1, 0);
    source->Create();
    mask->Create();
    for (int i = 0; i < kW * 4; ++i) {
        source->mutableTexels()[i] = static_cast<std::uint8_t>(i * 83 + 19);
        // Every seventh texel holds no paint; elsewhere a different channel is the largest.
        mask->mutableTexels()[i] = (i / 4) % 7 == 3 ? 0 : static_cast<std::uint8_t>(i * 29 + 3);
    }
    struct MapCase {
        const char* name;
        TexelMap map;
    };
    const MapCase maps[] = {
        {"level, eight texels a unit", {{0, 0, 0}, {0.125f, 0, 0}, {0, 0, 0.125f}, 0, 0}},
        {"sloped and turned", {{-3.2f, 1.7f, 0.4f}, {0.13f, 0.05f, 0.06f}, {-0.06f, 0.02f, 0.13f}, -2, 0}},
        {"far from the origin", {{4096.3f, 37.0f, -2050.7f}, {0.11f, 0.0f, -0.09f}, {0.0f, 0.01f, 0.02f}, 3, -1}},
    };
    struct WaveCase {
        float from, to;          // offsets along the row of the previous and the current position
        Vector3 shiftA, shiftB;  // in steps: x across the row's direction, y up, z along
        float radius;            // in steps
    };
    const WaveCase waves[5] = {
        {4, 30, {1, 0.5f, 0}, {-1, 1, 0}, 5},      // a trail along the row, above the surface
        {44, 46, {8, 0, 0}, {-8, 2, 0}, 3.5f},     // across the row
        {60, 60, {0.5f, 1, 0}, {0.5f, 1, 0}, 6},   // stood still
        {20, 50, {0, 0, 0}, {0, 0, 0}, 0},         // no radius: raises nothing
        {0, 71, {1.5f, 0, 0}, {1.5f, 0.5f, 0}, 9}, // over all of the others
    };
    Material m(PaintShaders::WaveShaders()[4]);
    m.SetTexture("_MainTex", source);
    m.SetTexture("_MaskTex", mask);
    ShaderProgram& program = m.shader()->program();
    for (const MapCase& mc : maps) {
        const TexelMap& map = mc.map;
        const RowPlaces row(map);
        const float step = row.step;
        for (int i = 0; i < 5; ++i) {
            const WaveCase& w = waves[i];
            const Vector3 a = row.At(w.from, w.shiftA), b = row.At(w.to, w.shiftB);
            const std::string n = std::to_string(i + 1);
            m.SetVector("_PreviousPosition" + n, Vector4(a.x, a.y, a.z, 0));
            m.SetVector("_Position" + n, Vector4(b.x, b.y, b.z, 0));
            m.SetFloat("_Radius" + n, w.radius * step);
        }
        program.Bind(MaterialView(m, nullptr));
        for (int lanes : {4, 8}) {
            // Eight-texel groups only where the processor has 256-bit vectors.
            if (PaintShaders::SetWaveStampLanes(m.shader(), lanes) != lanes) continue;
            for (std::uint64_t shapes : {std::uint64_t{0x1F}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{4},
                                         std::uint64_t{8}, std::uint64_t{0x12}, std::uint64_t{0}})
                ASSERT_NO_FATAL_FAILURE(ExpectByteStageEqualsFragment(
                    program, *source, kW, map, shapes, std::string(mc.name) + " lanes " + std::to_string(lanes)));
        }
    }
    PaintShaders::SetWaveStampLanes(m.shader(), 8);
}

// The updater's byte stage fades or clears every red value as Fragment does, and keeps the
// other channels, for runs of every start and length (whole sixteen-byte blocks and the texels
// after them), and tells right whether it changed any, runs without a wave among them.
TEST(PaintShadersTest, WaveUpdaterByteStageEqualsFragmentForEveryByte) {
    constexpr int kW = 284, kCalm = 20;  // the first kCalm texels hold no wave, then red counts up
    auto source = std::make_shared<RenderTexture>(kW, 1, 0);
    source->Create();
    for (int i = 0; i < kW * 4; ++i) {
        const int t = i / 4;
        source->mutableTexels()[i] =
            static_cast<std::uint8_t>(i % 4 != 0 ? i * 53 + 7 : t < kCalm ? 0 : (t - kCalm) % 256);
    }
    const TexelMap map{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0};
    const Vector3 corner[3] = {map.At(0, 0), map.At(kW, 0), map.At(0, 1)};
    Material m(PaintShaders::WaveUpdaterShader());
    m.SetTexture("_MainTex", source);
    ShaderProgram& program = m.shader()->program();
    for (float clear : {0.0f, 1.0f}) {
        m.SetFloat("_Clear", clear);
        program.Bind(MaterialView(m, nullptr));
        for (int start = 0; start < 5; ++start)
            for (int count = 1; start + count <= kW; count += count < 40 ? 1 : 37) {
                std::vector<std::uint8_t> out(static_cast<std::size_t>(count) * 4);
                TexelRun run{nullptr, corner, count, 0, source->texels() + start * 4, out.data(), nullptr, start, 0, kW, 1, &map};
                ASSERT_TRUE(program.FragmentBytes(run));
                if (run.changed >= 0) {  // a stage that tells must tell right
                    ASSERT_EQ(run.changed == 1, std::memcmp(out.data(), source->texels() + start * 4, out.size()) != 0)
                        << "clear " << clear << " start " << start << " count " << count;
                }
                for (int t = 0; t < count; ++t) {
                    Varyings v{};
                    v.uv0 = Vector2((start + t + 0.5f) / kW, 0.5f);
                    const Color c = program.Fragment(v, 0);
                    const std::uint8_t want[4] = {U8(c.r), U8(c.g), U8(c.b), U8(c.a)};
                    for (int ch = 0; ch < 4; ++ch)
                        ASSERT_EQ(out[t * 4 + ch], want[ch]) << "clear " << clear << " start " << start << " count "
                                                             << count << " texel " << t << " channel " << ch;
                }
            }
        // The whole row in one run: every red value, faded (or cleared) once.
        std::vector<std::uint8_t> out(kW * 4);
        TexelRun run{nullptr, corner, kW, 0, source->texels(), out.data(), nullptr, 0, 0, kW, 1, &map};
        ASSERT_TRUE(program.FragmentBytes(run));
        for (int v = 0; v < 256; ++v) EXPECT_EQ(out[(kCalm + v) * 4], clear ? 0 : std::max(v - 8, 0)) << v;
    }
}

TEST(PaintShadersTest, WavesNeedPaintAndTheUpdaterFadesOrClears) {
    auto floor = Floor();
    auto mask = std::make_shared<RenderTexture>(kSize, kSize, 0);
    mask->Create();
    Material paint(PaintShaders::CircleShaders()[0]);
    auto empty = std::make_shared<RenderTexture>(kSize, kSize, 0);
    empty->Create();
    paint.SetTexture("_MainTex", empty);
    paint.SetVector("_Position1", Vector4(4, 1, 8, 0));
    paint.SetFloat("_Radius1", 3);
    paint.SetColor("_Color1", Color(1, 0, 0, 0));
    paint.SetFloat("_Hardness1", 1);
    Graphics::DrawMeshNow(*mask, *floor, 0, Matrix4x4::identity, paint);

    auto w1 = std::make_shared<RenderTexture>(kSize, kSize, 0), w2 = std::make_shared<RenderTexture>(kSize, kSize, 0);
    w1->Create();
    w2->Create();
    Material wave(PaintShaders::WaveShaders()[0]);
    wave.SetTexture("_MainTex", w1);
    wave.SetTexture("_MaskTex", mask);
    wave.SetVector("_Position1", Vector4(4, 1, 8, 0));
    wave.SetVector("_PreviousPosition1", Vector4(12, 1, 8, 0));
    wave.SetFloat("_Radius1", 2);
    Graphics::DrawMeshNow(*w2, *floor, 0, Matrix4x4::identity, wave);
    auto red = [&](const RenderTexture& t, float wx, float wz) {
        return t.texels()[(static_cast<int>(wz * 4) * kSize + static_cast<int>(wx * 4)) * 4];
    };
    EXPECT_GT(red(*w2, 4, 8), 200);   // painted and on the wave
    EXPECT_EQ(red(*w2, 10, 8), 0);    // on the wave but unpainted
    Material updater(PaintShaders::WaveUpdaterShader());
    updater.SetTexture("_MainTex", w2);
    updater.SetFloat("_Clear", 0);
    Graphics::DrawMeshNow(*w1, *floor, 0, Matrix4x4::identity, updater);
    EXPECT_EQ(red(*w1, 4, 8), red(*w2, 4, 8) - 8);  // one step of 1/32
    updater.SetTexture("_MainTex", w1);
    updater.SetFloat("_Clear", 1);
    Graphics::DrawMeshNow(*w2, *floor, 0, Matrix4x4::identity, updater);
    EXPECT_EQ(red(*w2, 4, 8), 0);
}

// The idle wave pass visits only the tiles that still hold a wave, and ends as a full pass
// would: waves drawn now and then, faded between, cleared at the end, on a mask painted in
// places; a culled and a full sequence compared byte for byte after every pass.
TEST(PaintShadersTest, IdleWavePassesVisitOnlyLiveTilesAndEqualFullPasses) {
    auto floor = Floor();
    Masks paint;
    paint.DrawCircles({{{4, 1, 8}, 3, {1, 0, 0, 0}, 1}, {{12, 1, 12}, 2.5f, {0, 1, 0, 0}, 0.5f}});
    struct Pair {
        std::shared_ptr<RenderTexture> shown = std::make_shared<RenderTexture>(kSize, kSize, 0);
        std::shared_ptr<RenderTexture> other = std::make_shared<RenderTexture>(kSize, kSize, 0);
    } culled, full;
    for (Pair* p : {&culled, &full}) p->shown->Create(), p->other->Create();
    Material wave(PaintShaders::WaveShaders()[0]), updater(PaintShaders::WaveUpdaterShader());
    std::uint64_t idleVisits = 0, fullVisits = 0, fadedVisits = 0;
    for (int pass = 0; pass < 60; ++pass) {
        const bool drawWave = pass == 0 || pass == 20, clear = pass == 59;
        for (Pair* p : {&culled, &full}) {
            Graphics::forceFullPass = p == &full;
            std::swap(p->shown, p->other);
            Material& m = drawWave ? wave : updater;
            m.SetTexture("_MainTex", p->other);
            if (drawWave) {
                wave.SetTexture("_MaskTex", paint.prev);
                wave.SetVector("_Position1",
                               Vector4(pass == 0 ? 4.0f : 12.0f, 1, pass == 0 ? 8.0f : 12.0f, 0));
                wave.SetVector("_PreviousPosition1", Vector4(7, 1, 9, 0));
                wave.SetFloat("_Radius1", 2);
            } else {
                updater.SetFloat("_Clear", clear ? 1.0f : 0.0f);
            }
            Graphics::ResetStats();
            Graphics::DrawMeshNow(*p->shown, *floor, 0, Matrix4x4::identity, m);
            if (!drawWave && pass > 2) (p == &full ? fullVisits : idleVisits) += Graphics::texelsVisited();
            if (p == &culled && pass >= 55 && pass < 59) fadedVisits += Graphics::texelsVisited();
        }
        Graphics::forceFullPass = false;
        ASSERT_EQ(std::memcmp(culled.shown->texels(), full.shown->texels(), kSize * kSize * 4), 0) << pass;
    }
    int left = 0;
    for (int i = 0; i < kSize * kSize; ++i) left += culled.shown->texels()[i * 4] != 0;
    EXPECT_EQ(left, 0);
    EXPECT_LT(idleVisits * 2, fullVisits);
    EXPECT_EQ(fadedVisits, 0u);  // every wave has faded out: nothing left to visit
}

TEST(PaintShadersTest, ListsHoldOneShaderPerCountWithIndexedProperties) {
    EXPECT_EQ(PaintShaders::CircleShaders().size(), 32u);
    EXPECT_EQ(PaintShaders::CircleShadersRGB().size(), 32u);
    EXPECT_EQ(PaintShaders::LineShaders().size(), 8u);
    EXPECT_EQ(PaintShaders::WaveShaders().size(), 39u);
    for (Shader* s : PaintShaders::CircleShaders()) ASSERT_NE(s, nullptr);
    Shader* c32 = PaintShaders::CircleShaders()[31];
    EXPECT_NE(c32->FindProperty(Shader::PropertyToID("_Position32")), nullptr);
    EXPECT_EQ(c32->FindProperty(Shader::PropertyToID("_Position33")), nullptr);
    EXPECT_NE(PaintShaders::WaveShaders()[38]->FindProperty(Shader::PropertyToID("_PreviousPosition39")), nullptr);
    EXPECT_NE(PaintShaders::WaveUpdaterShader(), nullptr);
}

}  // namespace
}  // namespace Paint
}  // namespace Tolvern
