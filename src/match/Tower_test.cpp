/*
 * Hits a Tower and checks its health, events and target state, with a paint layer that records
 * calls in place of a drawn one. The fixture builds and activates a tower; the tests subscribe
 * lambdas that count into locals, deal damage and compare. The last test adds a TowersObserver and
 * raises the spawner's announcements by hand, so the observer and the shared registries are tested
 * without a spawner.
 */
#include "match/Tower.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/Game.h"
#include "core/Vaults/VaultManager.h"
#include "match/IComponentsCache.h"
#include "match/PaintLayers.h"
#include "match/Targets.h"
#include "match/TowersObserver.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

// Records what the tower asks of its paint.
class RecordingPaint : public PaintLayers {
public:
    std::map<Team, float> amounts;
    std::vector<std::pair<Team, float>> added;
    void SetTeam(Team team) override { amounts = {{team, 1.0f}}; }
    // Only logs the call: amounts keeps what SetTeam stored, so GetAmountOfTeam does not follow
    // the hits.
    bool AddPaint(Team team, float amount01) override {
        added.emplace_back(team, amount01);
        return false;
    }
    void SetFlashAmount(float) override {}
    // A team that was not set reads as 0, because the map's operator[] inserts a zero entry.
    float GetAmountOfTeam(Team team) override { return amounts[team]; }
    Team GetMaxPaintTeam() override { return Team::Team1; }
    float FillAmount() override { return 1; }
};

class TowerTest : public engine::testing::EngineTest {
protected:
    Tower* MakeTower(Team team, int health = 100) {
        auto* go = engine::GameObject::Create("Tower");
        paint = go->AddComponent<RecordingPaint>();
        // The object stays off until _health and _towerPaint are assigned, so activation already
        // finds both. Init and ActivateTower come after that.
        go->SetActive(false);
        auto* tower = go->AddComponent<Tower>();
        tower->_health = health;
        tower->_towerPaint = paint;
        go->SetActive(true);
        tower->Init();
        tower->ActivateTower(team);
        return tower;
    }
    RecordingPaint* paint = nullptr;
};

// Enemy paint drains by the multiplier and mixes in; own paint refills without it.
TEST_F(TowerTest, HitsDrainForEnemiesAndRefillForOwners) {
    Tower* tower = MakeTower(Team::Team1, 200);
    tower->DamageMultiplier = 0.5f;
    int damaged = 0, repaired = 0;
    tower->OnTowerDamaged.Add([&](Tower*) { ++damaged; });
    tower->OnTowerRepaired.Add([&](Tower*) { ++repaired; });

    EXPECT_FALSE(tower->IsPriorityTarget());
    tower->DoDamage(Team::Team2, 40);  // from full: reported
    tower->DoDamage(Team::Team3, 40);  // not from full: not reported again
    EXPECT_EQ(damaged, 1);
    // Each hit drains 40 x 0.5 = 20 of 200, so two leave 160 / 200 = 0.8.
    EXPECT_NEAR(tower->Health()->Current01(), 0.8f, 1e-5);
    ASSERT_EQ(paint->added.size(), 2u);
    EXPECT_EQ(paint->added[0].first, Team::Team2);
    // The paint gets the share after the multiplier: 20 / 200 = 0.1.
    EXPECT_NEAR(paint->added[0].second, 0.1f, 1e-6);
    EXPECT_TRUE(tower->IsPriorityTarget());

    tower->DoDamage(Team::Team1, 50);  // own paint: 50 of 200 back, no multiplier, capped
    EXPECT_EQ(tower->Health()->Current01(), 1.0f);
    EXPECT_EQ(repaired, 1);
    // The recorded share is 50 / 200 = 0.25 although only 40 units fitted in the tank: the cap
    // applies to health, not to the paint request.
    EXPECT_NEAR(paint->added.back().second, 0.25f, 1e-6);
}

// Emptied, the tower stops standing: no longer a target, later hits from characters ignored.
TEST_F(TowerTest, EmptyTowerIsDestroyedOnce) {
    Tower* tower = MakeTower(Team::Team1);
    std::vector<engine::Vector3> destroyedAt;
    int destroyed = 0;
    tower->_onTowerDestroyed.AddListener([&](engine::Vector3 p) { destroyedAt.push_back(p); });
    tower->OnTowerDestroyed.Add([&](Tower*) { ++destroyed; });
    EXPECT_TRUE(tower->CanBeTargetForTeam(Team::Team2));
    EXPECT_FALSE(tower->CanBeTargetForTeam(Team::Team1));  // its own paint is full

    // More damage than the tower holds must still give one destruction, reported once on both the
    // scene event and the plain event.
    tower->DoDamage(Team::Team2, 150);
    EXPECT_FALSE(tower->IsAlive());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(destroyedAt.size(), 1u);
    EXPECT_TRUE(logs().Contains("DestroyThisTower"));
    EXPECT_FALSE(tower->CanBeTargetForTeam(Team::Team2));
    // The cast picks the overload that takes a character. The null attacker must do no harm, and
    // the count must stay at one.
    tower->DoDamage(static_cast<ICharacter*>(nullptr), 10);
    EXPECT_EQ(destroyed, 1);
}

// The damaged-from-full hit reaches the bots as the tower's team; the registries follow the
// spawner's announcements.
TEST_F(TowerTest, ObserverAndRegistriesFollowTheSpawnerEvents) {
    auto* observerObject = engine::GameObject::Create("Observer");
    auto* observer = observerObject->AddComponent<TowersObserver>();
    std::vector<Team> injured;
    auto token = TowersObserver::OnTowerInjured.Add([&](Team t) { injured.push_back(t); });
    int added = 0, removed = 0;
    observer->_onTowerAdded.AddListener([&](Tower*) { ++added; });
    observer->_onTowerRemoved.AddListener([&](Tower*) { ++removed; });

    Tower* tower = MakeTower(Team::Team3);
    // MakeTower announces nothing, so the test raises the event itself. The observer must already
    // be enabled here, or it would miss the tower.
    VaultManager<Tower>::OnAdded.Raise(tower);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Targets::_().Towers().Count(), 1);
    EXPECT_EQ(Game::Cache().Towers().Get(tower->gameObject()), tower);

    tower->DoDamage(Team::Team1, 10);
    // The event carries the team of the tower that was hit, Team3, not that of the attacker,
    // Team1.
    EXPECT_EQ(injured, std::vector<Team>{Team::Team3});

    VaultManager<Tower>::OnRemoved.Raise(tower);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Targets::_().Towers().Count(), 0);
    EXPECT_EQ(Game::Cache().Towers().Get(tower->gameObject()), nullptr);
    // Refilled first, because only a hit from full is reported; without this the next check would
    // pass even if the observer still listened.
    tower->Health()->Fill(100);
    tower->DoDamage(Team::Team1, 10);  // no longer followed
    EXPECT_EQ(injured.size(), 1u);

    // Switching the object off runs OnDisable, so the announcement below must leave added at 1.
    observerObject->SetActive(false);
    VaultManager<Tower>::OnAdded.Raise(tower);
    EXPECT_EQ(added, 1);
    // The event is static and outlives the test, while the lambda refers to a local vector. An
    // ASSERT that returned early would skip this removal, so the test uses EXPECT throughout.
    TowersObserver::OnTowerInjured.Remove(token);
}

}  // namespace
