#include "scenes/LevelNavMeshCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Addressables.h"
#include "engine/time/Engine.h"
#include "match/Level.h"
#include "match/PlayerPoint.h"
#include "engine/storage/Resources.h"
#include "paint/Int2D.h"
#include "paint/PaintablePlatform.h"
#include "paint/PlatformZones.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelScene.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class LevelNavMeshCacheTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::RegisterLevelScenes();
    }
    // Loads the team-brawl level, returns its nav mesh and unloads the scene again.
    std::shared_ptr<engine::NavMeshData> LoadAndUnload() {
        auto op = engine::Addressables::LoadSceneAsync(Scenes::kTeamBrawlLevel, engine::LoadSceneMode::Additive,
                                                       true, 100);
        for (int i = 0; i < 20 && !op->IsDone(); ++i) StepFrame();
        EXPECT_EQ(op->Status(), engine::AsyncOperationStatus::Succeeded);
        Level* level = Level::Current();
        if (level == nullptr) return nullptr;
        auto mesh = level->NavMeshData();
        auto unload = engine::Addressables::UnloadSceneAsync(op->Result(), true);
        for (int i = 0; i < 20 && !unload->IsDone(); ++i) StepFrame();
        EXPECT_EQ(Level::Current(), nullptr);
        return mesh;
    }
};

// The second load of a level finds the mesh of the first: built once, and still walkable once
// installed as the only nav mesh.
TEST_F(LevelNavMeshCacheTest, ALevelLoadedAgainReusesItsNavMesh) {
    auto first = LoadAndUnload();
    ASSERT_NE(first, nullptr);
    auto second = LoadAndUnload();
    EXPECT_EQ(second, first);
    EXPECT_EQ(Scenes::LevelNavMeshCache::BuildCount(), 1);

    engine::NavMesh::AddNavMeshData(first);
    engine::NavMesh::RemoveAllNavMeshData();
    EXPECT_EQ(engine::NavMesh::MeshCount(), 0);
    engine::NavMesh::AddNavMeshData(second);
    EXPECT_EQ(engine::NavMesh::MeshCount(), 1);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, -60}, &hit, 1.0f, engine::NavMesh::AllAreas));
    engine::NavMesh::RemoveAllNavMeshData();

    engine::Engine::Reset();
    EXPECT_EQ(Scenes::LevelNavMeshCache::BuildCount(), 0);
}

// Keyed by the level and its exact geometry: a moved floor or another level builds its own.
TEST_F(LevelNavMeshCacheTest, ChangedGeometryOrAnotherLevelBuildsAnew) {
    std::vector<engine::Vector3> floor = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const std::vector<int> triangles = {0, 2, 1, 0, 3, 2};
    auto a = Scenes::LevelNavMeshCache::Get("A", floor, triangles);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Scenes::LevelNavMeshCache::Get("A", floor, triangles), a);
    EXPECT_NE(Scenes::LevelNavMeshCache::Get("B", floor, triangles), a);
    floor[1].x = 10.0001f;
    auto moved = Scenes::LevelNavMeshCache::Get("A", floor, triangles);
    EXPECT_NE(moved, a);
    EXPECT_EQ(Scenes::LevelNavMeshCache::BuildCount(), 3);
    EXPECT_EQ(Scenes::LevelNavMeshCache::Get("C", {}, {}), nullptr);
}

// The platforms' territory grids: the first load of a level samples each platform's surface
// with rays, a second load of the same document lays the grid out of that sampling (a memo
// altered in between shows through: no ray was cast), and a changed document samples afresh.
class LevelSurfaceCacheTest : public LevelNavMeshCacheTest {
protected:
    // Every platform's grid cells after the level is loaded and activated.
    std::vector<std::vector<int32_t>> LoadGrids() {
        auto op = engine::Addressables::LoadSceneAsync(Scenes::kTeamBrawlLevel, engine::LoadSceneMode::Additive,
                                                       true, 100);
        for (int i = 0; i < 20 && !op->IsDone(); ++i) StepFrame();
        std::vector<std::vector<int32_t>> grids;
        Level* level = Level::Current();
        if (!level) return grids;
        auto task = level->ActivateLevel();
        StepFrames(12);
        for (PaintableObject* p : level->PaintableObjects()) {
            auto* platform = dynamic_cast<PaintablePlatform*>(p);
            auto* cells = platform ? dynamic_cast<Paint::Int2D*>(platform->PlatformZones()->Grid()) : nullptr;
            grids.emplace_back();
            if (cells) grids.back().assign(cells->Cells().begin(), cells->Cells().end());
        }
        auto unload = engine::Addressables::UnloadSceneAsync(op->Result(), true);
        for (int i = 0; i < 20 && !unload->IsDone(); ++i) StepFrame();
        return grids;
    }
    static size_t DocumentHash() {
        return std::hash<std::string>{}(engine::Resources::ReadAllText("levels/TeamBrawl_01.json")) | 1;
    }
};

TEST_F(LevelSurfaceCacheTest, ALevelLoadedAgainLaysItsGridsOutOfTheFirstSampling) {
    const auto first = LoadGrids();
    ASSERT_EQ(first.size(), 9u);
    auto memo = Scenes::LevelSurfaceCache::Memo(Scenes::kTeamBrawlLevel, DocumentHash(), 0);
    ASSERT_TRUE(memo->filled);
    ASSERT_FALSE(first[0].empty());
    EXPECT_EQ(memo->surface.size(), first[0].size());
    size_t surface = 0;
    for (int32_t c : first[0]) surface += c != Paint::PlatformZones::InvalidCell;
    EXPECT_GT(surface, 0u);

    EXPECT_EQ(LoadGrids(), first);  // the same grids, cell for cell

    memo->surface[0] = memo->surface[0] ? 0 : 1;  // shows through only when the memo is used
    const auto third = LoadGrids();
    ASSERT_EQ(third.size(), first.size());
    EXPECT_NE(third[0][0], first[0][0]);

    // Another document text (or the engine's reset) forgets the sampling.
    auto other = Scenes::LevelSurfaceCache::Memo(Scenes::kTeamBrawlLevel, DocumentHash() + 2, 0);
    EXPECT_FALSE(other->filled);
    engine::Engine::Reset();
    EXPECT_FALSE(Scenes::LevelSurfaceCache::Memo(Scenes::kTeamBrawlLevel, DocumentHash(), 0)->filled);
}

// A collider set down over a platform between two loads of the same document: the second load
// samples that platform again, so its grid is what the rays give with the crate there (the grid
// of a load with the cache emptied), not the first load's.
TEST_F(LevelSurfaceCacheTest, AColliderOverAPlatformBetweenLoadsIsSampledNotRemembered) {
    const auto first = LoadGrids();
    ASSERT_EQ(first.size(), 9u);
    auto parsed = Scenes::ParseLevelDocument(engine::Resources::ReadAllText("levels/TeamBrawl_01.json"));
    ASSERT_TRUE(parsed.document);
    const auto& p = parsed.document->platforms[0];
    auto* crate = engine::GameObject::Create("crate");
    crate->transform()->SetPosition(p.position + engine::Vector3(p.sizeX / 2, 1, p.sizeZ / 2));
    crate->AddComponent<engine::BoxCollider>()->size({4, 2, 4});

    const auto second = LoadGrids();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_NE(second[0], first[0]);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << "platform " << i;
    Scenes::LevelSurfaceCache::Clear();
    EXPECT_EQ(LoadGrids(), second);
}

}  // namespace
