/*
 * Checks mesh building from colliders and point sampling on the result. A level of two boxes is
 * collected into vertex and index arrays, built and registered with NavMesh, and SamplePosition
 * then queries the registered data. Input that cannot give a mesh must return null and log the
 * reason.
 */
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class NavMeshTest : public engine::testing::EngineTest {
protected:
    // A 100 × 100 floor with its top at y = 0 and a 10 × 10 block standing on it at (20, 20).
    void ProbeLevel(int layer = 0) {
        // The block's centre at y = 2.5 with height 5 rests it on the floor at y = 0 and puts its
        // top at y = 5.
        for (auto [centre, size] : {std::pair{Vector3(0, -0.5f, 0), Vector3(100, 1, 100)},
                                    std::pair{Vector3(20, 2.5f, 20), Vector3(10, 5, 10)}}) {
            auto* go = GameObject::Create("level");
            go->SetLayer(layer);
            go->transform()->SetPosition(centre);
            go->AddComponent<BoxCollider>()->size(size);
        }
    }
};

TEST_F(NavMeshTest, BuiltFromTheLevelsCollidersAndSampledWithinASphere) {
    ProbeLevel();
    std::vector<Vector3> v;
    std::vector<int> t;
    NavMeshBuilder::CollectGeometry(LayerMask::kEverything, v, t);
    // A box has 12 triangles, so 36 indices, and there are two boxes.
    EXPECT_EQ(t.size(), 2u * 36u);
    auto data = NavMeshBuilder::Build(v, t);
    ASSERT_TRUE(data);
    EXPECT_GT(data->polygonCount(), 0);
    NavMesh::AddNavMeshData(data);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1, 5}, &hit, 2, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 5, 0.1f);
    EXPECT_NEAR(hit.position.z, 5, 0.1f);
    EXPECT_NEAR(hit.position.y, 0, 0.3f);
    // Area 0 shows up as bit 0 of the mask.
    EXPECT_EQ(hit.mask, 1);
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, {5, 1, 5}), 1e-4f);

    // The reach is a distance from the query point: 3 above the floor with reach 2 misses, while
    // 0.5 above the block's top with reach 1 hits.
    struct Case {
        const char* what;
        Vector3 at;
        float reach;
        int mask;
        bool found;
    } cases[] = {
        {"too far above", {5, 3, 5}, 2, NavMesh::AllAreas, false},
        {"off the level", {80, 0, 0}, 5, NavMesh::AllAreas, false},
        {"no area in the mask", {5, 0, 5}, 2, 1 << 1, false},
        {"top of the block", {20, 5.5f, 20}, 1, NavMesh::AllAreas, true},
        {"negative reach", {5, 0, 5}, -1, NavMesh::AllAreas, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NavMesh::SamplePosition(c.at, &hit, c.reach, c.mask), c.found) << c.what;
    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, &hit, 2, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, NothingWalkableGivesNoMeshAndALogLine) {
    // The level sits on layer 9 and the collection asks for layer 3, so both arrays stay empty.
    ProbeLevel(9);
    std::vector<Vector3> v;
    std::vector<int> t;
    NavMeshBuilder::CollectGeometry(1 << 3, v, t);
    EXPECT_EQ(NavMeshBuilder::Build(v, t), nullptr);
    EXPECT_TRUE(logs().Contains("NavMesh build: no walkable geometry"));
    // Index 5 points past the single vertex; the build must refuse it before reading that far.
    EXPECT_EQ(NavMeshBuilder::Build({{0, 0, 0}}, {0, 0, 5}), nullptr);
    EXPECT_TRUE(logs().Contains("triangle index out of range"));
}

}  // namespace
