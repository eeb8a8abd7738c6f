/*
 * Runs the spawner against a small tower template and checks placement, team, the target registry
 * and reuse from the pool. SetUp registers the template and configures the spawner before waking
 * it, and each test then works with that one spawner.
 */
#include "match/TowerSpawner.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "support/NoPaintLayers.h"
#include "match/SpawnPoint.h"
#include "match/Targets.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class TowerSpawnerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Templates::Register("TestTower", [] {
            auto* go = engine::GameObject::Create("TestTower");
            auto* paint = go->AddComponent<engine::testing::NoPaintLayers>();
            go->AddComponent<Tower>()->_towerPaint = paint;
            return go;
        });
        auto* go = engine::GameObject::Create("Spawner");
        // The object is held inactive so that Awake waits: it fills the pool at once and needs
        // _prefab and _count, which are set below.
        go->SetActive(false);
        spawner = go->AddComponent<TowerSpawner>();
        spawner->_pool._prefab = engine::Template("TestTower");
        spawner->_pool._count = 1;
        go->SetActive(true);
    }
    SpawnPoint* Point(Team team, engine::Vector3 at) {
        auto* p = engine::GameObject::Create("Base")->AddComponent<SpawnPoint>();
        p->SetTeam(team);
        p->transform()->SetPosition(at);
        return p;
    }
    TowerSpawner* spawner = nullptr;
};

// Towers come placed and standing for the point's team, are announced to the target
// registry, and the pool grows past its first count.
TEST_F(TowerSpawnerTest, CreatedTowersStandAtTheirPointsAndAreRegistered) {
    EXPECT_EQ(TowerSpawner::Current(), spawner);
    Tower* a = spawner->CreateTower(Point(Team::Team1, {1, 0, 2}));
    // The pool was made with one item, so this second request has to grow it.
    Tower* b = spawner->CreateTower(Point(Team::Team2, {5, 0, 0}));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->Team(), Team::Team1);
    EXPECT_EQ(b->Team(), Team::Team2);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(b->Position(), engine::Vector3(5, 0, 0));
    EXPECT_EQ(spawner->Items().Count(), 2);
    // The registry is never filled here directly; it follows the spawner's announcements.
    EXPECT_EQ(Targets::_().Towers().Count(), 2);

    spawner->RemoveTower(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Targets::_().Towers().Count(), 1);
    EXPECT_EQ(spawner->Items().Count(), 2);  // single removals leave the list

    spawner->RemoveAllTowers();
    EXPECT_EQ(spawner->Items().Count(), 0);
    EXPECT_EQ(Targets::_().Towers().Count(), 0);
    // A returned tower is handed out again.
    Tower* again = spawner->CreateTower(Point(Team::Team3, {}));
    // Both towers are back in the pool, and the test leaves open which one comes first.
    EXPECT_TRUE(again == a || again == b);
    EXPECT_EQ(again->Team(), Team::Team3);
}

TEST_F(TowerSpawnerTest, CurrentReadsNullOnceTheSpawnerIsGone) {
    // Destroyed at once and not at the end of a frame, so Current can be checked on the next line.
    engine::Object::DestroyImmediate(spawner->gameObject());
    EXPECT_EQ(TowerSpawner::Current(), nullptr);
}

}  // namespace
