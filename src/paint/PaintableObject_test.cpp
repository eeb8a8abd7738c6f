#include "paint/PaintableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/render/MeshRenderer.h"
#include "support/PaintLevel.h"

namespace Tolvern {
namespace {

using engine::Color;
using engine::Vector3;
using engine::testing::PaintSurface;

const Color kNone(0, 0, 0, 0);

class PaintableObjectTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        stats.Hardness = 1;
        manager->_onPaintCircle.AddListener([this](Team, Vector3 p, float) { circles.push_back(p); });
    }
    // A further paintable ledge of 4 x 4 units at (x, 0, z), cached and registered.
    PaintSurface& AddLedge(float x, float z) {
        auto& s = extra.emplace_back(std::make_unique<PaintSurface>(4.0f, 16, 1, Layers::PaintEnvironmentLayer()));
        s->go->transform()->SetPosition(Vector3(x, 0, z));
        auto* box = s->go->AddComponent<engine::BoxCollider>();
        box->size(Vector3(4, 1, 4));
        box->center(Vector3(2, -0.5f, 2));
        auto* p = s->go->AddComponent<PaintableEnvironment>();
        p->Init();
        p->CacheObject();
        p->CreateTextures();
        counter->AddPaintale(p);
        return *s;
    }

    Weapon::WeaponProps stats;
    std::vector<Vector3> circles;
    std::vector<std::unique_ptr<PaintSurface>> extra;
};

TEST_F(PaintableObjectTest, CachingAnnouncesEveryPaintableAndPlatformsAlsoAsPlatforms) {
    IComponentsCache& cache = Game::Cache();
    EXPECT_EQ(cache.Paintables().Count(), 2);
    EXPECT_EQ(cache.Paintables().Get(floor->go), platform);
    EXPECT_EQ(cache.Paintables().Get(side->go), environment);
    EXPECT_EQ(cache.Platforms().Count(), 1);
    EXPECT_EQ(cache.Platforms().Get(floor->go), platform);

    int paintables = 0, platforms = 0;
    auto a = PaintableObject::OnAdded.Add([&](PaintableObject*) { ++paintables; });
    auto b = PaintablePlatform::OnAdded.Add([&](PaintablePlatform*) { ++platforms; });
    cache.ClearAll();
    platform->CacheObject();
    environment->CacheObject();
    PaintableObject::OnAdded.Remove(a);
    PaintablePlatform::OnAdded.Remove(b);
    EXPECT_EQ(paintables, 2);
    EXPECT_EQ(platforms, 1);
}

TEST_F(PaintableObjectTest, InitTakesRendererBoundsAndGrid) {
    EXPECT_EQ(platform->PaintableRenderer(), floor->paintable);
    EXPECT_EQ(platform->GetRenderer(), floor->renderer);
    EXPECT_EQ(environment->Bounds().min(), Vector3(16, 0, 0));
    EXPECT_EQ(environment->Bounds().max(), Vector3(32, 0, 16));
    ASSERT_NE(platform->PlatformZones(), nullptr);
    EXPECT_EQ(Grid().Height(), 8);
    EXPECT_EQ(Grid().Width(), 8);
    EXPECT_EQ(CellsWith(Paint::PlatformZones::EmptyCell), 64);
    EXPECT_THROW(platform->DoDamage(nullptr, 10), engine::NotImplementedException);
}

TEST_F(PaintableObjectTest, PointOnObjectIsTheClosestBoundsPointLifted) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{20, 0, 7}, {20, 0.01f, 7}},    // on the surface: itself, lifted
        {{10, 3, 5}, {16, 0.01f, 5}},    // above and beside the ledge's left edge
        {{40, -2, -6}, {32, 0.01f, 0}},  // past a corner, below
    };
    for (const Case& c : cases) EXPECT_EQ(environment->GetPointOnObject(c.in), c.out) << c.in.x;
}

TEST_F(PaintableObjectTest, SplashPaintsOwnClosestPointAndNeighboursAtTheRawHit) {
    Enable();
    const Vector3 hit(15.5f, 1.0f, 8.1f);
    platform->PaintSplash(stats, Team::Team2, hit, hit, 2.0f);
    StepFrame();
    ASSERT_EQ(circles.size(), 2u);  // own circle first, then the neighbour's
    EXPECT_EQ(circles[0], Vector3(15.5f, 0.01f, 8.1f));
    EXPECT_EQ(circles[1], hit);
    const Color mask = MaskColor(Team::Team2);
    EXPECT_EQ(MaskAt(*floor, {15.2f, 0, 8.1f}), mask);
    EXPECT_EQ(MaskAt(*side, {16.3f, 0, 8.1f}, kWorld), mask);
    EXPECT_EQ(MaskAt(*side, {17.8f, 0, 8.1f}, kWorld), kNone);  // the raw hit is 1 unit up
    EXPECT_EQ(Grid().Item(7, 4), 2);

    // From the ledge the platform is the neighbour: it gets paint, a wave and cells at the raw hit.
    circles.clear();
    const Vector3 low(16.5f, 0.0f, 2.1f);
    environment->PaintSplash(stats, Team::Team3, low, low, 1.0f);
    StepFrame();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0], Vector3(16.5f, 0.01f, 2.1f));
    EXPECT_EQ(circles[1], low);
    EXPECT_EQ(MaskAt(*floor, {15.7f, 0, 2.1f}), MaskColor(Team::Team3));
    EXPECT_EQ(Grid().Item(7, 1), 3);
}

TEST_F(PaintableObjectTest, SplashReachesOnlyTheCollidersThatFitItsBuffer) {
    Enable();
    // Two more ledges touching the hit: with the own collider, four colliders overlap the sphere.
    PaintSurface& first = AddLedge(14, 16);
    PaintSurface& second = AddLedge(16, 16);
    const Vector3 hit(16.0f, 0.0f, 16.0f);
    platform->PaintSplash(stats, Team::Team1, hit, hit, 1.5f);
    StepFrame();
    // Buffer: platform, side ledge, first ledge (collider order); the second ledge is unseen.
    EXPECT_EQ(circles.size(), 3u);
    EXPECT_GT(PaintedTexels(*side), 0);
    EXPECT_GT(PaintedTexels(first), 0);
    EXPECT_EQ(PaintedTexels(second), 0);
}

TEST_F(PaintableObjectTest, ColliderOfNoPaintableIsSkippedInASplash) {
    Enable();
    auto* stray = engine::GameObject::Create("Stray");
    stray->SetLayer(Layers::PaintEnvironmentLayer());
    stray->AddComponent<engine::BoxCollider>();
    stray->transform()->SetPosition(Vector3(8, 0.5f, 8));
    platform->PaintSplash(stats, Team::Team1, {8, 0, 8}, {8, 0, 8}, 1.0f);
    StepFrame();
    EXPECT_EQ(circles.size(), 1u);
    EXPECT_EQ(MaskAt(*floor, {8, 0, 8}), MaskColor(Team::Team1));
}

TEST_F(PaintableObjectTest, CellsOutsideTheGridAreDroppedAtItsEdges) {
    // Radius 2.5 marks 3 x 3 cells around the hit's cell; at a corner only 2 x 2 of them exist.
    struct Case {
        Vector3 at;
        int cells;
    };
    const Case cases[] = {{{0.5f, 0, 0.5f}, 4}, {{15.5f, 0, 8.5f}, 6}, {{15.5f, 0, 15.5f}, 4}};
    for (const Case& c : cases) {
        platform->PlatformZones()->Clear();
        EXPECT_NO_THROW(platform->DrawCircle(stats, Team::Team1, c.at, c.at, 2.5f));
        EXPECT_EQ(CellsWith(1), c.cells) << c.at.x << "," << c.at.z;
    }
}

TEST_F(PaintableObjectTest, OnlyPlatformsTakeWaves) {
    Enable();
    const Vector3 p(8.1f, 0, 8.1f);
    PaintManager::DrawCircle(stats, floor->paintable, p, 3, Team::Team1);  // waves show on paint
    StepFrames(2);
    EXPECT_EQ(WaveAt(*floor, p).r, 0.0f);
    platform->DrawWave(p, p, 2);
    environment->DrawWave(p, p, 2);  // nothing to queue on
    StepFrame();
    EXPECT_GT(WaveAt(*floor, p).r, 0.5f);
    EXPECT_EQ(Grid().Item(4, 4), Paint::PlatformZones::EmptyCell);  // a wave marks no territory
}

}  // namespace
}  // namespace Tolvern
