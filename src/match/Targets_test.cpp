#include "match/Targets.h"

#include <gtest/gtest.h>

#include "core/Game.h"
#include "match/CacheController.h"
#include "match/MovePoint.h"
#include "core/Layers.h"
#include "engine/core/Exceptions.h"
#include "match/CharactersNoCache.h"
#include "match/LevelEvents.h"
#include "match/RBBox.h"
#include "match/RBBoxToken.h"
#include "paint/PaintablePlatform.h"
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

namespace {
using namespace Tolvern;
class ComponentCache : public engine::testing::EngineTest {};

// FindByLayer reads the store of the hit object's layer; boxes and unknown layers answer none
// with the log line, an unregistered object answers none silently.
TEST_F(ComponentCache, FindByLayerAndDuplicateKeys) {
    auto& cache = static_cast<CacheController&>(Game::Cache());
    auto* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(Layers::PaintPlatformLayer());
    auto* platform = floor->AddComponent<PaintablePlatform>();
    platform->CacheObject();  // a platform is both a paintable and a platform
    EXPECT_EQ(cache.Paintables().Get(floor), platform);
    EXPECT_EQ(cache.Platforms().Get(floor), platform);
    EXPECT_EQ(cache.FindByLayer(floor), dynamic_cast<IDamageable*>(static_cast<PaintableObject*>(platform)));

    auto* stranger = engine::GameObject::Create("Stranger");
    stranger->SetLayer(Layers::TowerLayer());
    EXPECT_EQ(cache.FindByLayer(stranger), nullptr);
    EXPECT_FALSE(logs().Contains("Hit Unknown object"));
    for (int layer : {Layers::LootBoxLayer(), 0}) {
        stranger->SetLayer(layer);
        EXPECT_EQ(cache.FindByLayer(stranger), nullptr);
    }
    EXPECT_EQ(logs().Count("Hit Unknown object"), 2);

    // A second registration of the same object fails to the raiser and leaves the store whole.
    EXPECT_THROW(PaintableObject::OnAdded.Raise(platform), engine::ArgumentException);
    EXPECT_EQ(cache.Paintables().Count(), 1);
    EXPECT_EQ(cache.Paintables().Get(floor), platform);
    cache.Paintables().Remove(floor);
    EXPECT_EQ(cache.Paintables().Get(floor), nullptr);
}

// Power tokens share the boxes' target list; the level-loaded lines count what registered, the
// targets' line one frame later; after the unload clears nothing is left in either registry.
TEST_F(ComponentCache, TokensLevelLoadLinesAndUnloadClear) {
    auto* token = reinterpret_cast<ITargetable*>(0x50);
    RBBoxToken::OnTokenAdded.Raise(token);
    EXPECT_EQ(Targets::_().LootBoxes().Count(), 1);
    EXPECT_EQ(Targets::_().Tokens().Count(), 0);
    auto* floor = engine::GameObject::Create("Floor")->AddComponent<PaintablePlatform>();
    floor->CacheObject();
    LevelEvents::OnLevelLoaded.Raise();
    EXPECT_TRUE(logs().Contains("<color=lime><i>Towers 0, Turrets 0, Paintable 1, Platforms 1, LootBoxes 0, "
                                "Characters 0</i></color>\t\n"));
    EXPECT_FALSE(logs().Contains("MovePoints"));
    StepFrame();
    EXPECT_TRUE(logs().Contains("<color=lime><i>Towers 0, Turrets 0, MovePoints 0, LootBoxes 1</i></color>\t\n"));
    RBBoxToken::OnTokenRemoved.Raise(token);
    EXPECT_EQ(Targets::_().LootBoxes().Count(), 0);
    RBBoxToken::OnTokenAdded.Raise(token);
    LevelEvents::ClearCacheAfterUnload();
    LevelEvents::ClearTargetsAfterUnload();
    EXPECT_EQ(Game::Cache().Paintables().Count() + Game::Cache().Platforms().Count(), 0);
    EXPECT_EQ(Targets::_().LootBoxes().Count(), 0);
}

// The store that keeps nothing finds the character on the object or a parent.
TEST_F(ComponentCache, CharactersNoCacheSearchesParents) {
    CharactersNoCache store;
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    store.Add(child, nullptr);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.Get(child), nullptr);
    EXPECT_EQ(store.Get(nullptr), nullptr);
    EXPECT_THROW(store.ForEach([](engine::GameObject* const&, ICharacter* const&) {}), engine::NotImplementedException);
}
}  // namespace
