#include "scenes/LevelNavMeshCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/storage/Addressables.h"
#include "engine/time/Engine.h"
#include "match/Level.h"
#include "match/PlayerPoint.h"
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

}  // namespace
