#include "paint/PlatformZones.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "paint/Bytes2D.h"

using namespace Tolvern;
using namespace Tolvern::Paint;

namespace {

// Teams by value (Team1 = 0), so the test needs no enumerator names.
Team T(int value) { return static_cast<Team>(value); }

// World bounds from (x0, 0, z0) to (x1, 1, z1).
engine::Bounds Box(float x0, float z0, float x1, float z1) {
    engine::Bounds b;
    b.SetMinMax({x0, 0, z0}, {x1, 1, z1});
    return b;
}

// A platform whose every sample lies on its surface, `sx` by `sz` units from the origin.
std::unique_ptr<PlatformZones> Flat(float sx, float sz) {
    auto z = std::make_unique<PlatformZones>();
    z->InitGrid(Box(0, 0, sx, sz), [](engine::Vector3) { return true; });
    return z;
}

int CountCode(const PlatformZones& z, int code) {
    int n = 0;
    for (int i = 0; i < z.Grid()->Height(); ++i)
        for (int j = 0; j < z.Grid()->Width(); ++j) n += z.Grid()->Item(i, j) == code;
    return n;
}

}  // namespace

TEST(PlatformZones, HalfSizeOfThePaintedSquare) {
    struct Case {
        float radius;
        int n;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {2.5f, 1}, {3, 0}, {4, 1}, {4.5f, 2}, {7, 2}, {7.0005f, 2}, {9.5f, 4},
                 {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(PlatformZones::GetIterationsByRadius(c.radius), c.n) << c.radius;
}

TEST(PlatformZones, CircleMarksASquareOfCells) {
    struct Case {
        float radius;
        int cells;
    } cases[] = {{2, 1}, {2.5f, 9}, {3, 1}, {4, 9}, {4.5f, 25}, {7, 25}};
    for (const auto& c : cases) {
        auto zp = Flat(40, 40);
    PlatformZones& z = *zp;
        z.SetPaintedCircle(T(1), 21, 21, c.radius);
        EXPECT_EQ(CountCode(z, 2), c.cells) << c.radius;
        EXPECT_TRUE(z.CanSwimOnPoint(T(1), 21, 21));
        EXPECT_FALSE(z.CanSwimOnPoint(T(0), 21, 21));
    }
}

TEST(PlatformZones, CircleIsCutAtTheEdgeAndHitsOutsideUseTheBorderCell) {
    auto zp = Flat(20, 20);
    PlatformZones& z = *zp;  // 10 x 10 cells
    z.SetPaintedCircle(T(0), -50, 5, 4.5f);  // clamps to row 0, column 2
    EXPECT_EQ(CountCode(z, 1), 3 * 5);
    EXPECT_EQ(z.Grid()->Item(0, 0), 1);
    EXPECT_EQ(z.Grid()->Item(2, 4), 1);
    EXPECT_EQ(z.Grid()->Item(3, 2), 0);
    float inf = std::numeric_limits<float>::infinity();
    z.SetPaintedCircle(T(2), inf, std::nanf(""), 2);  // both convert to the most negative int
    EXPECT_EQ(z.Grid()->Item(0, 0), 3);
}

TEST(PlatformZones, LineMarksSquaresUpToButNotAtItsEnd) {
    auto zp = Flat(40, 40);
    PlatformZones& z = *zp;
    z.SetPaintedLine(T(0), 11, 1, 12.9f, 1, 2);  // shorter than 2 units
    EXPECT_EQ(CountCode(z, 1), 0);
    z.SetPaintedLine(T(0), 1, 1, 1, 11, 2);  // 10 units along Z
    EXPECT_EQ(CountCode(z, 1), 5);
    for (int j : {0, 1, 2, 3, 4}) EXPECT_EQ(z.Grid()->Item(0, j), 1) << j;
    EXPECT_EQ(z.Grid()->Item(0, 5), 0);
}

TEST(PlatformZones, PaintNeverTurnsOffSurfaceCellsIntoTerritory) {
    PlatformZones z;
    // Only the first 10 units of X are surface: rows 5.. are off it.
    z.InitGrid(Box(0, 0, 20, 20), [](engine::Vector3 p) { return p.x < 10; });
    int offSurface = CountCode(z, PlatformZones::InvalidCell);
    ASSERT_EQ(offSurface, 50);
    z.SetPaintedCircle(T(1), 11, 11, 7);
    EXPECT_EQ(CountCode(z, PlatformZones::InvalidCell), offSurface);
    EXPECT_FALSE(z.CanSwimOnPoint(T(1), 11, 11));
    EXPECT_TRUE(z.CanSwimOnPoint(T(1), 9, 11));
    z.SetPaintedLine(T(1), 1, 1, 19, 1, 3);
    int counts[4] = {};
    z.CalculatePaint(counts);
    EXPECT_EQ(counts[1], CountCode(z, 2));
    EXPECT_EQ(counts[1], 10 + 5);  // the 5 x 5 square keeps rows 3..4; the line keeps rows 0..4
    z.Clear();
    EXPECT_EQ(CountCode(z, PlatformZones::InvalidCell), offSurface);
    EXPECT_EQ(CountCode(z, PlatformZones::EmptyCell), 50);
}

TEST(PlatformZones, CountSkipsCodesBeyondTheCountedTeams) {
    auto zp = Flat(8, 8);
    PlatformZones& z = *zp;  // 4 x 4 cells
    int codes[16] = {0, 1, 1, 2, 3, 4, 4, 4, 5, 9, 13, 14, 15, 15, 0, 2};
    for (int n = 0; n < 16; ++n) z.Grid()->Item(n / 4, n % 4, codes[n]);
    int four[4] = {10, 0, 0, 0};
    z.CalculatePaint(four);
    EXPECT_EQ(std::vector<int>(four, four + 4), (std::vector<int>{12, 2, 1, 3}));
    int thirteen[13] = {};
    z.CalculatePaint(thirteen);
    EXPECT_EQ(thirteen[4], 1);
    EXPECT_EQ(thirteen[8], 1);
    EXPECT_EQ(thirteen[12], 1);

    // A grid that is not an Int2D takes the same path through its cells.
    auto bytes = std::make_unique<Bytes2D>(4, 4);
    for (int n = 0; n < 16; ++n) bytes->Item(n / 4, n % 4, codes[n]);
    z.Grid(std::move(bytes));
    int again[4] = {};
    z.CalculatePaint(again);
    EXPECT_EQ(std::vector<int>(again, again + 4), (std::vector<int>{2, 2, 1, 3}));
}

// The vector count and the tally agree with a plain count (codes 1 to 14; 15 is off the surface)
// on a grid whose size is no multiple of the lanes, for every number of counted teams.
TEST(PlatformZones, CountMatchesAPlainCountForAnyNumberOfTeams) {
    auto zp = Flat(74, 46);
    PlatformZones& z = *zp;
    const int h = z.Grid()->Height(), w = z.Grid()->Width();
    ASSERT_GT(h * w, 64);
    ASSERT_NE((h * w) % 8, 0);
    uint32_t seed = 99;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            seed = seed * 1664525u + 1013904223u;
            z.Grid()->Item(i, j, static_cast<int>((seed >> 24) % 17));
        }
    for (int teams : {0, 1, 2, 3, 4, 5, 13, 16}) {
        std::vector<int> got(static_cast<std::size_t>(teams), 1), want(static_cast<std::size_t>(teams), 1);
        z.CalculatePaint(got);
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                const int code = z.Grid()->Item(i, j);
                if (code >= 1 && code <= std::min(teams, 15) && code != PlatformZones::InvalidCell) ++want[code - 1];
            }
        EXPECT_EQ(got, want) << teams;
    }
}

TEST(PlatformZones, RemoveTeamPaintLeavesOtherCodes) {
    PlatformZones z;
    z.InitGrid(Box(0, 0, 20, 20), [](engine::Vector3 p) { return p.x < 18; });
    z.SetPaintedCircle(T(0), 5, 5, 4.5f);
    z.SetPaintedCircle(T(1), 15, 15, 2.5f);
    z.RemoveTeamPaint(T(0));
    EXPECT_EQ(CountCode(z, 1), 0);
    EXPECT_EQ(CountCode(z, 2), 9);
    EXPECT_EQ(CountCode(z, PlatformZones::InvalidCell), 10);
}

TEST(PlatformZones, NarrowPlatformHasAnEmptyGridThatAnswersNo) {
    auto zp = Flat(1.5f, 30);
    PlatformZones& z = *zp;
    ASSERT_EQ(z.Grid()->Height(), 0);
    z.SetPaintedCircle(T(0), 0.5f, 3, 7);
    z.SetPaintedLine(T(0), 0.5f, 0, 0.5f, 30, 7);
    EXPECT_FALSE(z.CanSwimOnPoint(T(0), 0.5f, 3));
    int counts[4] = {};
    z.CalculatePaint(counts);
    EXPECT_EQ(counts[0], 0);
    PlatformZones none;
    EXPECT_FALSE(none.CanSwimOnPoint(T(0), 0, 0));
}

TEST(PlatformZones, StartUpSamplesStayOnALongNarrowPlatform) {
    // 5.9 x 100: 2 rows of 50 columns; X spacing 2.95, Z spacing 2.
    PlatformZones z;
    std::vector<std::pair<float, float>> samples;
    z.InitGrid(Box(10, 20, 15.9f, 120), [&](engine::Vector3 p) {
        samples.emplace_back(p.x, p.z);
        EXPECT_FLOAT_EQ(p.y, 8);
        return p.x >= 10 && p.x <= 15.9f && p.z >= 20 && p.z <= 120;
    });
    ASSERT_EQ(z.Grid()->Height(), 2);
    ASSERT_EQ(z.Grid()->Width(), 50);
    EXPECT_EQ(CountCode(z, PlatformZones::InvalidCell), 0);
    ASSERT_EQ(samples.size(), 100u);
    EXPECT_FLOAT_EQ(samples[1].second, 22);
    EXPECT_FLOAT_EQ(samples[50].first, 12.95f);
    engine::Vector3 corner = z.GetZonePosition(1, 49);
    EXPECT_FLOAT_EQ(corner.x, 12.95f);
    EXPECT_FLOAT_EQ(corner.y, 1);
    EXPECT_FLOAT_EQ(corner.z, 118);
}

TEST(PlatformZones, GridBytesRoundTripThroughThePlatformGrid) {
    auto ap = Flat(10, 6), bp = Flat(10, 6);
    PlatformZones &a = *ap, &b = *bp;
    a.SetPaintedCircle(T(3), 5, 3, 2.5f);
    b.Grid()->Deserialize(a.Grid()->Serialize());
    EXPECT_TRUE(b.CanSwimOnPoint(T(3), 5, 3));
    EXPECT_EQ(CountCode(b, 4), 9);
}

TEST(PlatformZones, StartUpRaysMarkCellsOverOtherCollidersOrNothingInvalid) {
    // A 20 x 20 platform top at y = 0 made of two boxes with a gap at x = 9..11, and a pillar
    // standing on its far corner. Samples run every 2 units from the min corner.
    engine::BoxCollider left, right, pillar;
    left.size({9, 1, 20});
    left.SetPlacement({4.5f, -0.5f, 10}, engine::Quaternion::identity, {1, 1, 1});
    right.size({9, 1, 20});
    right.SetPlacement({15.5f, -0.5f, 10}, engine::Quaternion::identity, {1, 1, 1});
    pillar.size({3, 5, 3});
    pillar.SetPlacement({18.5f, 2.5f, 18.5f}, engine::Quaternion::identity, {1, 1, 1});
    PlatformZones z;
    z.InitByRaycast(Box(0, 0, 20, 20), [&](const engine::Collider* c) { return c == &left || c == &right; });
    ASSERT_EQ(z.Grid()->Height(), 10);
    EXPECT_EQ(z.Grid()->Item(0, 0), PlatformZones::EmptyCell);
    EXPECT_EQ(z.Grid()->Item(9, 9), PlatformZones::InvalidCell);  // under the pillar
    EXPECT_EQ(z.Grid()->Item(9, 0), PlatformZones::EmptyCell);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(z.Grid()->Item(5, j), PlatformZones::InvalidCell);  // x = 10: the gap
    EXPECT_EQ(CountCode(z, PlatformZones::InvalidCell), 10 + 1);
}

namespace {

// The platform's renderer as the grid sees it: a renderer component whose mesh spans the given
// local box at the object's world pose. Made a component here when the renderer is not one.
template <class R>
struct AsComponent : engine::Component, R {};
using RendererComponent = std::conditional_t<std::is_base_of_v<engine::Component, engine::Renderer>, engine::Renderer,
                                             AsComponent<engine::Renderer>>;
struct BoxRenderer : RendererComponent {
    void Span(engine::Vector3 min, engine::Vector3 max) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({min, max});
        SetSharedMesh(mesh);
        SetLocalToWorldMatrix(transform()->localToWorldMatrix());
    }
};

class PlatformZonesOnObject : public engine::testing::EngineTest {};

}  // namespace

TEST_F(PlatformZonesOnObject, InitSamplesTheRenderersBoundsAgainstItsOwnColliders) {
    // A 20 x 12 platform at x 10..30, z 0..12 whose top is at y = 0; a crate of another object
    // stands on its first row, and a hole in its own colliders runs across z = 6.
    auto* platform = engine::GameObject::Create("platform");
    platform->transform()->SetPosition({20, -0.5f, 6});
    platform->AddComponent<BoxRenderer>()->Span({-10, -0.5f, -6}, {10, 0.5f, 6});
    auto* near = platform->AddComponent<engine::BoxCollider>();
    near->size({20, 1, 5});
    near->center({0, 0, -3.5f});  // z 0..5
    auto* far = platform->AddComponent<engine::BoxCollider>();
    far->size({20, 1, 5});
    far->center({0, 0, 3.5f});  // z 7..12
    auto* crate = engine::GameObject::Create("crate");
    crate->transform()->SetPosition({10, 1, 2});
    crate->AddComponent<engine::BoxCollider>()->size({1, 2, 1});
    auto* zones = platform->AddComponent<PlatformZones>();

    zones->Init();
    const IGridProvider& grid = *zones->Grid();
    ASSERT_EQ(grid.Height(), 10);
    ASSERT_EQ(grid.Width(), 6);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 6; ++j) {
            // Samples sit at x = 10 + 2i, z = 2j: z = 6 is the hole, (10, 2) is under the crate.
            bool off = j == 3 || (i == 0 && j == 1);
            EXPECT_EQ(grid.Item(i, j), off ? PlatformZones::InvalidCell : PlatformZones::EmptyCell) << i << "," << j;
        }
    zones->SetPaintedCircle(T(0), 15, 9, 2);
    EXPECT_TRUE(zones->CanSwimOnPoint(T(0), 15, 9));
}

TEST_F(PlatformZonesOnObject, NoRendererLeavesAnEmptyGridAndSaysSo) {
    auto* zones = engine::GameObject::Create("bare")->AddComponent<PlatformZones>();
    zones->Init();
    EXPECT_TRUE(logs().Contains("has no renderer"));
    ASSERT_NE(zones->Grid(), nullptr);
    EXPECT_EQ(zones->Grid()->Height(), 0);
    EXPECT_FALSE(zones->CanSwimOnPoint(T(0), 0, 0));
    zones->SetPaintedCircle(T(0), 0, 0, 5);
}

namespace {

// The 20 x 12 platform at x 10..30, z 0..12 (top at y = 0, samples every 2 units) with a crate
// of another object on its sample at (12, 2), and the grid's cells as codes, rows outer.
struct CratedPlatform {
    engine::GameObject* platform = nullptr;
    engine::BoxCollider* floor = nullptr;
    engine::GameObject* crate = nullptr;
    PlatformZones* zones = nullptr;

    CratedPlatform() {
        platform = engine::GameObject::Create("platform");
        platform->transform()->SetPosition({20, -0.5f, 6});
        platform->AddComponent<BoxRenderer>()->Span({-10, -0.5f, -6}, {10, 0.5f, 6});
        floor = platform->AddComponent<engine::BoxCollider>();
        floor->size({20, 1, 12});
        crate = engine::GameObject::Create("crate");
        crate->transform()->SetPosition({10, 1, 2});
        crate->AddComponent<engine::BoxCollider>()->size({1, 2, 1});
        zones = platform->AddComponent<PlatformZones>();
    }
    // What the rays give for the scene as it is now: a platform grid of the same object
    // without a memo.
    std::vector<int> Raycast() const {
        auto* fresh = platform->AddComponent<PlatformZones>();
        fresh->Round(zones->Round());
        fresh->Init();
        std::vector<int> cells = Cells(*fresh);
        engine::Object::DestroyImmediate(fresh);
        return cells;
    }
    static std::vector<int> Cells(const PlatformZones& z) {
        std::vector<int> cells;
        for (int i = 0; i < z.Grid()->Height(); ++i)
            for (int j = 0; j < z.Grid()->Width(); ++j) cells.push_back(z.Grid()->Item(i, j));
        return cells;
    }
};

}  // namespace

// A platform made again lays its grid out of the memo of its first sampling only while that
// sampling would come out the same: same bounds, cell size and colliders under it, bit for bit.
// The memo's first cell is altered before the second start-up, so it shows whether the memo was
// used; either way the grid is the one the rays give for the scene as it now is.
TEST_F(PlatformZonesOnObject, MemoStandsInForTheRaysOnlyOverTheSameColliders) {
    struct Case {
        const char* name;
        std::function<void(CratedPlatform&)> change;
        bool reused;
    };
    const Case cases[] = {
        {"nothing changed", [](CratedPlatform&) {}, true},
        {"an object far beside the platform", [](CratedPlatform&) {
             auto* far = engine::GameObject::Create("far");
             far->transform()->SetPosition({60, 0, 6});
             far->AddComponent<engine::BoxCollider>();
         }, true},
        {"the crate moved a hair", [](CratedPlatform& s) { s.crate->transform()->SetPosition({10.001f, 1, 2}); }, false},
        {"the crate taken away", [](CratedPlatform& s) { s.crate->SetActive(false); }, false},
        {"a second crate", [](CratedPlatform&) {
             auto* more = engine::GameObject::Create("more");
             more->transform()->SetPosition({20, 1, 10});
             more->AddComponent<engine::BoxCollider>();
         }, false},
        {"the crate's box made the platform's own", [](CratedPlatform& s) {
             engine::Object::DestroyImmediate(s.crate->GetComponent<engine::BoxCollider>());
             auto* own = s.platform->AddComponent<engine::BoxCollider>();
             own->size({1, 2, 1});
             own->center({-10, 1.5f, -4});  // the same box in the world
         }, false},
        {"the platform's floor cut short", [](CratedPlatform& s) { s.floor->size({16, 1, 12}); }, false},
        {"the platform moved", [](CratedPlatform& s) { s.platform->transform()->SetPosition({20.5f, -0.5f, 6}); }, false},
        {"another cell size", [](CratedPlatform& s) { s.zones->Round(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        CratedPlatform scene;
        auto memo = std::make_shared<ZoneSurfaceMemo>();
        scene.zones->_surfaceMemo = memo;
        scene.zones->Init();
        ASSERT_TRUE(memo->filled);
        const std::vector<int> first = CratedPlatform::Cells(*scene.zones);
        ASSERT_EQ(first, scene.Raycast());
        ASSERT_EQ(first[1], PlatformZones::InvalidCell);  // under the crate
        ASSERT_EQ(memo->surface[0], 1);
        memo->surface[0] = 0;

        c.change(scene);
        scene.zones->Init();
        std::vector<int> expected = scene.Raycast();
        if (c.reused) expected[0] = PlatformZones::InvalidCell;
        EXPECT_EQ(CratedPlatform::Cells(*scene.zones), expected);
        if (!c.reused) {
            // The memo now holds the new sampling.
            ASSERT_EQ(memo->surface.size(), expected.size());
            for (size_t k = 0; k < expected.size(); ++k)
                EXPECT_EQ(memo->surface[k], expected[k] != PlatformZones::InvalidCell ? 1 : 0) << k;
        }
    }
}

// Colliders out of the rays' reach are not part of the key: a crate lifted far above the rays'
// start gives the key of no crate at all. Bounds that are not finite give no key.
TEST_F(PlatformZonesOnObject, SurfaceKeyLeavesOutCollidersOutOfTheRaysReach) {
    CratedPlatform scene;
    const engine::Bounds bounds = scene.platform->GetComponent<BoxRenderer>()->bounds();
    const auto own = [&](const engine::Collider* c) { return c->gameObject() == scene.platform; };
    const auto under = PlatformZones::SurfaceKey(bounds, own);
    scene.crate->transform()->SetPosition({10, 40, 2});
    const auto above = PlatformZones::SurfaceKey(bounds, own);
    EXPECT_NE(above, under);
    scene.crate->SetActive(false);
    EXPECT_EQ(PlatformZones::SurfaceKey(bounds, own), above);
    engine::Bounds infinite = bounds;
    infinite.extents.x = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(PlatformZones::SurfaceKey(infinite, own).empty());
}
