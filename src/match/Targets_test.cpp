#include "match/Targets.h"

#include <gtest/gtest.h>

#include "core/Game.h"
#include "match/CacheController.h"
#include "match/MovePoint.h"
#include "match/RBBox.h"
#include "support/EngineTest.h"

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

class MatchRegistryEvents : public engine::testing::EngineTest {};

// A roaming point disabled and enabled again is listed once, at the end.
TEST_F(MatchRegistryEvents, RoamingPointsFollowTheirEnabling) {
    Targets& t = Targets::_();
    auto* a = engine::GameObject::Create("A")->AddComponent<MovePoint>();
    auto* b = engine::GameObject::Create("B")->AddComponent<MovePoint>();
    ASSERT_EQ(t.MovePoints().Count(), 2);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(t.MovePoints().Count(), 1);
    a->gameObject()->SetActive(true);
    ASSERT_EQ(t.MovePoints().Count(), 2);
    EXPECT_EQ(t.MovePoints()[0], b);
    EXPECT_EQ(t.MovePoints()[1], a);
}

// An enabled box is a target and cached by its object; a broken one leaves the targets only.
TEST_F(MatchRegistryEvents, BoxesJoinOnEnableAndLeaveTargetsWhenBroken) {
    Targets& t = Targets::_();
    auto* root = engine::GameObject::Create("Box");
    auto* full = engine::GameObject::Create("Full");
    auto* broken = engine::GameObject::Create("Broken");
    broken->SetActive(false);
    root->SetActive(false);
    auto* box = root->AddComponent<RBBox>();
    box->_fullBox = full;
    box->_brokenBox = broken;
    root->SetActive(true);
    ASSERT_EQ(t.LootBoxes().Count(), 1);
    EXPECT_EQ(Game::Cache().Lootboxes().Get(root), box);
    EXPECT_TRUE(box->CanBeTargetForTeam(Team::Team4));
    box->IsInZone = true;
    EXPECT_FALSE(box->CanBeTargetForTeam(Team::Team4));

    std::vector<RBBox*> order;
    box->OnDestroed.Add([&](RBBox* b) { order.push_back(b); });
    auto token = RBBox::OnLootboxDestroyed.Add([&](RBBox* b) { order.push_back(nullptr); });
    box->BoxDestroyed();
    RBBox::OnLootboxDestroyed.Remove(token);
    EXPECT_EQ(order, (std::vector<RBBox*>{box, nullptr}));
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_EQ(t.LootBoxes().Count(), 0);
    EXPECT_EQ(Game::Cache().Lootboxes().Get(root), box);  // until the level unloads
}

}  // namespace

namespace {
using namespace Tolvern;
class MatchRegistryReset : public engine::testing::EngineTest {};

// The registries exist from the game's start (no call needed first) and the engine's reset
// gives fresh ones: a roaming point freed by the reset, without OnDisable, is not kept.
TEST_F(MatchRegistryReset, RegistriesAreMadeAtStartAndRenewedByTheReset) {
    ASSERT_NO_THROW(Targets::_());
    engine::GameObject::Create("A")->AddComponent<MovePoint>();
    ASSERT_EQ(Targets::_().MovePoints().Count(), 1);
    Targets* before = &Targets::_();
    engine::Engine::Reset();
    EXPECT_EQ(Targets::_().MovePoints().Count(), 0);
    engine::GameObject::Create("B")->AddComponent<MovePoint>();
    EXPECT_EQ(Targets::_().MovePoints().Count(), 1);
    EXPECT_EQ(Game::Cache().Paintables().Count(), 0);
    (void)before;
}
}  // namespace
