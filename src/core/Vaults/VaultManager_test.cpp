/*
 * Runs the spawner base through three small subclasses: one that follows the whole pool contract,
 * one that adds nothing, and one for a second item type. The fixture registers a tower template
 * and builds a scene with two tower spawners. The tests then spawn and despawn towers and watch
 * the pool, the live list and the shared events.
 */
#include "core/Vaults/VaultManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Templates.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The id records the order in which a spawner's towers were made, so a test can tell a reused
// tower from a new one.
struct Tower : MonoBehaviour {
    int id = 0;
};
// A second item type, which gives VaultManager<Turret> static events separate from those of
// VaultManager<Tower>.
struct Turret : MonoBehaviour {};

// A spawner that follows the subclass contract: pool filled when created, items activated and
// placed on the way out, deactivated and returned on the way back.
class TowerSpawner : public Tolvern::VaultManager<Tower> {
public:
    // The pool's template and count must be set before this runs, since GenerateItems works from
    // them.
    void Awake() override {
        _pool.GenerateItems([this](Tower* t) { OnPoolObjectInstantiated(t); }, transform());
    }
    Tower* Spawn(Vector3 at) {
        Tower* t = _pool.RequestItem();
        t->gameObject()->SetActive(true);
        t->transform()->SetPosition(at);
        Items().Add(t);
        // Raised last, so listeners find the tower active, placed and already in Items.
        _onAdded().Raise(t);
        return t;
    }
    void Despawn(Tower* t) {
        t->gameObject()->SetActive(false);
        _pool.ReturnItem(t);
        Items().Remove(t);
        // Raised last here too: by now the tower is inactive, back in the pool and gone from
        // Items.
        _onRemoved().Raise(t);
    }
    // Counts set-up calls, and so towers made; reusing a tower does not raise it.
    int made = 0;
    int idBase = 0;  // tells the towers of two spawners apart

protected:
    // Runs for towers made up front and for those made on demand, which is why Spawn activates
    // each tower it requests.
    void OnPoolObjectInstantiated(Tower* t) override {
        t->id = idBase + ++made;
        t->gameObject()->SetActive(false);
    }
};

// Uses the base as it is: nothing fills the pool and the hook stays unused.
class BareTowerSpawner : public Tolvern::VaultManager<Tower> {
public:
    int Pooled() const { return _pool.Count(); }
};

// Takes its items from the caller and leaves its pool unused; only the list and the event matter
// here.
class TurretSpawner : public Tolvern::VaultManager<Turret> {
public:
    void Spawn(Turret* t) {
        Items().Add(t);
        _onAdded().Raise(t);
    }
};

class VaultManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Templates::Register("Tower", [] {
            auto* g = GameObject::Create("Tower");
            g->AddComponent<Tower>();
            return g;
        });
    }
    // A scene with spawners whose pools hold `count` towers made up front.
    void Build(int countA, int countB) {
        LoadScene([&](Scene) {
            a = GameObject::Create("SpawnerA")->AddComponent<TowerSpawner>();
            b = GameObject::Create("SpawnerB")->AddComponent<TowerSpawner>();
            // Set inside the scene callback, before Awake fills the pool; with a count of 2 the
            // spawner has made two towers once loading ends.
            a->_pool._prefab = Template("Tower");
            a->_pool._count = countA;
            // The first tower of b gets id 100 + 1 = 101 and cannot be mistaken for one of a's.
            b->idBase = 100;
            b->_pool._prefab = Template("Tower");
            b->_pool._count = countB;
        });
    }
    TowerSpawner* a = nullptr;
    TowerSpawner* b = nullptr;
};

TEST_F(VaultManagerTest, SpawnersFillTheirPoolWhenCreatedAndReuseReturnedItemsOldestFirst) {
    Build(2, 0);
    EXPECT_EQ(a->made, 2);
    EXPECT_EQ(a->_pool.Count(), 2);
    for (Transform* child : {a->transform()->GetChild(0), a->transform()->GetChild(1)})
        EXPECT_FALSE(child->gameObject()->activeSelf());  // waiting items are inactive

    Tower* first = a->Spawn({1, 0, 2});
    Tower* second = a->Spawn({3, 0, 4});
    Tower* third = a->Spawn({5, 0, 6});  // the pool is empty: one more is made on demand
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(third->id, 3);
    EXPECT_EQ(a->made, 3);
    EXPECT_TRUE(third->gameObject()->activeInHierarchy());
    // A tower made on demand gets the same parent as those made up front.
    EXPECT_EQ(third->transform()->parent(), a->transform());
    EXPECT_EQ(second->transform()->position(), Vector3(3, 0, 4));
    EXPECT_EQ(a->Items().Count(), 3);
    EXPECT_EQ(&a->Items(), &a->Items());  // the list itself, not a copy

    // Returned in the opposite order to their making, so the spawns below tell
    // oldest-returned-first from lowest-id-first and from last-returned-first.
    a->Despawn(second);
    a->Despawn(first);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(a->Items().Count(), 1);
    EXPECT_EQ(a->Spawn({0, 0, 0}), second);  // returned first, handed out first
    EXPECT_EQ(a->Spawn({0, 0, 0}), first);
    EXPECT_EQ(a->made, 3);
}

TEST_F(VaultManagerTest, EventsAreSharedByEverySpawnerOfAnItemType) {
    Build(1, 1);
    std::vector<int> first, second, removed;
    int turrets = 0;
    // The handles are kept because the events are static and do not go away with the spawners.
    auto t1 = Tolvern::VaultManager<Tower>::OnAdded.Add([&](Tower* t) { first.push_back(t->id); });
    auto t2 = Tolvern::VaultManager<Tower>::OnAdded.Add([&](Tower* t) { second.push_back(t->id); });
    auto t3 = Tolvern::VaultManager<Tower>::OnRemoved.Add([&](Tower* t) { removed.push_back(t->id); });
    auto t4 = Tolvern::VaultManager<Turret>::OnAdded.Add([&](Turret*) { ++turrets; });

    auto* c = GameObject::Create("Turrets")->AddComponent<TurretSpawner>();
    Tower* x = a->Spawn({});
    b->Spawn({});
    c->Spawn(GameObject::Create("turret")->AddComponent<Turret>());
    a->Despawn(x);

    EXPECT_EQ(first, (std::vector<int>{1, 101}));
    EXPECT_EQ(second, (std::vector<int>{1, 101}));
    EXPECT_EQ(removed, (std::vector<int>{1}));
    EXPECT_EQ(turrets, 1);  // another item type has events of its own
    EXPECT_EQ(a->Items().Count(), 0);
    EXPECT_EQ(b->Items().Count(), 1);

    // The listeners capture locals by reference, so they must be gone before this function
    // returns; a later raise would otherwise write to dead variables.
    Tolvern::VaultManager<Tower>::OnAdded.Remove(t1);
    Tolvern::VaultManager<Tower>::OnAdded.Remove(t2);
    Tolvern::VaultManager<Tower>::OnRemoved.Remove(t3);
    Tolvern::VaultManager<Turret>::OnAdded.Remove(t4);
}

TEST_F(VaultManagerTest, TheBaseLeavesThePoolToTheSubclass) {
    BareTowerSpawner* bare = nullptr;
    LoadScene([&](Scene) {
        bare = GameObject::Create("Bare")->AddComponent<BareTowerSpawner>();
        bare->_pool._prefab = Template("Tower");
        bare->_pool._count = 3;
    });
    // Gives the scene two frames, so the zeros below do not merely mean that nothing has run yet.
    StepFrames(2);
    EXPECT_EQ(bare->Pooled(), 0);
    EXPECT_EQ(bare->transform()->childCount(), 0);
    EXPECT_EQ(bare->Items().Count(), 0);
}

}  // namespace
