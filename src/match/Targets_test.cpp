#include "match/Targets.h"

#include <gtest/gtest.h>

#include "core/Game.h"
#include "match/CacheController.h"

namespace {

using namespace Tolvern;

// Between matches both registries are empty, whatever the level left in them.
TEST(MatchRegistries, ClearingEmptiesEveryStore) {
    auto* fake = reinterpret_cast<ITargetable*>(0x10);
    auto* point = reinterpret_cast<MovePoint*>(0x20);
    Targets& t = Targets::_();
    EXPECT_EQ(&t, &Targets::_());
    t.Characters().Add(fake);
    t.Characters().Add(fake);
    t.Characters().Remove(fake);
    EXPECT_EQ(t.Characters().Count(), 1);
    t.Towers().Add(fake);
    t.Turrets().Add(fake);
    t.MovePoints().Add(point);
    t.LootBoxes().Add(fake);
    t.Tokens().Add(fake);
    t.ClearAllTargets();
    EXPECT_EQ(t.Characters().Count() + t.Towers().Count() + t.Turrets().Count() + t.MovePoints().Count() +
                  t.LootBoxes().Count() + t.Tokens().Count(),
              0);

    IComponentsCache& cache = Game::Cache();
    auto* key = reinterpret_cast<engine::GameObject*>(0x30);
    cache.Characters().Add(key, reinterpret_cast<ICharacter*>(0x40));
    cache.Paintables().Add(key, reinterpret_cast<PaintableObject*>(0x40));
    cache.Platforms().Add(key, reinterpret_cast<PaintablePlatform*>(0x40));
    cache.Towers().Add(key, reinterpret_cast<Tower*>(0x40));
    cache.Turrets().Add(key, reinterpret_cast<Turret*>(0x40));
    cache.Lootboxes().Add(key, reinterpret_cast<RBBox*>(0x40));
    EXPECT_EQ(cache.Platforms().Get(key), reinterpret_cast<PaintablePlatform*>(0x40));
    EXPECT_EQ(cache.Towers().Get(reinterpret_cast<engine::GameObject*>(0x31)), nullptr);
    cache.ClearAll();
    EXPECT_EQ(cache.Characters().Count() + cache.Paintables().Count() + cache.Platforms().Count() +
                  cache.Towers().Count() + cache.Turrets().Count() + cache.Lootboxes().Count(),
              0);
}

}  // namespace
