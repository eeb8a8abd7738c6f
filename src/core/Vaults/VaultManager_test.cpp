#include "core/Vaults/VaultManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tower {
    int id;
};
struct Turret {
    int id;
};

// Two spawners of the same item type, following the add/remove contract.
class TowerSpawnerA : public Tolvern::VaultManager<Tower> {
public:
    void Spawn(Tower* t) {
        Items().Add(t);
        _onAdded().Raise(t);
    }
    void Despawn(Tower* t) {
        Items().Remove(t);
        _onRemoved().Raise(t);
    }
};
class TowerSpawnerB : public Tolvern::VaultManager<Tower> {
public:
    void Spawn(Tower* t) {
        Items().Add(t);
        _onAdded().Raise(t);
    }
};
class TurretSpawner : public Tolvern::VaultManager<Turret> {
public:
    void Spawn(Turret* t) {
        Items().Add(t);
        _onAdded().Raise(t);
    }
};

TEST(VaultManagerTest, EventsAreSharedPerItemType) {
    std::vector<int> first, second, removed, turrets;
    auto t1 = Tolvern::VaultManager<Tower>::OnAdded.Add([&](Tower* t) { first.push_back(t->id); });
    auto t2 = Tolvern::VaultManager<Tower>::OnAdded.Add([&](Tower* t) { second.push_back(t->id); });
    auto t3 = Tolvern::VaultManager<Tower>::OnRemoved.Add([&](Tower* t) { removed.push_back(t->id); });
    auto t4 = Tolvern::VaultManager<Turret>::OnAdded.Add([&](Turret* t) { turrets.push_back(t->id); });

    TowerSpawnerA a;
    TowerSpawnerB b;
    TurretSpawner c;
    Tower x{1}, y{2};
    Turret z{3};
    a.Spawn(&x);
    b.Spawn(&y);
    c.Spawn(&z);
    a.Despawn(&x);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
    EXPECT_EQ(removed, (std::vector<int>{1}));
    EXPECT_EQ(turrets, (std::vector<int>{3}));  // another item type has its own events
    EXPECT_EQ(a.Items().Count(), 0);
    EXPECT_EQ(b.Items().Count(), 1);
    EXPECT_EQ(&b.Items(), &b.Items());  // the list itself, not a copy

    Tolvern::VaultManager<Tower>::OnAdded.Remove(t1);
    Tolvern::VaultManager<Tower>::OnAdded.Remove(t2);
    Tolvern::VaultManager<Tower>::OnRemoved.Remove(t3);
    Tolvern::VaultManager<Turret>::OnAdded.Remove(t4);
}

}  // namespace
