/*
 * Runs the tower guard against real towers, a real arrow and a spawner, and checks the link, the
 * multiplier, the arrow and the log. The fixture puts the guard and its arrow on one object and
 * builds towers over a fixed paint stub. The difficulty switch is shared by all tests, so it is
 * saved before and put back after each one.
 */
#include "match/SetUpPlayerTower.h"

#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "engine/scene/GameObject.h"
#include "match/PaintLayers.h"
#include "match/Tower.h"
#include "engine/scene/Templates.h"
#include "match/SpawnPoint.h"
#include "match/TowerSpawner.h"
#include "support/EngineTest.h"
#include "ui/WarningArrow.h"

namespace {

using namespace Tolvern;

// Paint that stays full and Team1's whatever is added to it, so a tower's paint state is the same
// before and after a hit.
class FullPaint : public PaintLayers {
public:
    void SetTeam(Team) override {}
    bool AddPaint(Team, float) override { return false; }
    void SetFlashAmount(float) override {}
    float GetAmountOfTeam(Team) override { return 1; }
    Team GetMaxPaintTeam() override { return Team::Team1; }
    float FillAmount() override { return 1; }
};

class SetUpPlayerTowerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved = GameSettings::Difficulty().TowerDamageReduction;
        auto* go = engine::GameObject::Create("Guard");
        arrow = go->AddComponent<WarningArrow>();
        guard = go->AddComponent<SetUpPlayerTower>();
        guard->_warningArrow = arrow;
    }
    void TearDown() override {
        GameSettings::Difficulty().TowerDamageReduction = saved;
        EngineTest::TearDown();
    }
    Tower* MakeTower(Team team) {
        auto* go = engine::GameObject::Create("Tower");
        // Kept inactive until the paint and the hit delay are set, so activation finds the tower
        // configured.
        go->SetActive(false);
        auto* paint = go->AddComponent<FullPaint>();
        auto* tower = go->AddComponent<Tower>();
        tower->_towerPaint = paint;
        tower->_hitDelay = 0;
        go->SetActive(true);
        tower->Init();
        tower->ActivateTower(team);
        return tower;
    }
    bool saved = true;
    WarningArrow* arrow = nullptr;
    SetUpPlayerTower* guard = nullptr;
};

// Only the player's tower is guarded; its damage factor follows the difficulty switch.
TEST_F(SetUpPlayerTowerTest, DamageFactorFollowsTheSwitchForThePlayersTowerOnly) {
    const struct {
        bool reduction;
        Team team;
        float multiplier;
        bool linked;
    } cases[] = {
        {true, Team::Team1, 0.1f, true},
        {false, Team::Team1, 1.0f, true},
        {true, Team::Team2, 0.5f, false},
    };
    for (const auto& c : cases) {
        GameSettings::Difficulty().TowerDamageReduction = c.reduction;
        Tower* tower = MakeTower(c.team);
        // Neither value the guard can write, so the Team2 row shows that the multiplier was left
        // alone.
        tower->DamageMultiplier = 0.5f;
        guard->TryAddWarningArrow(tower);
        EXPECT_FLOAT_EQ(tower->DamageMultiplier, c.multiplier);
        // Compared with this row's tower, not with null: in the Team2 row the guard still holds
        // the tower of the row before.
        EXPECT_EQ(guard->PlayerTower() == tower, c.linked);
        EXPECT_EQ(logs().Contains("Player's Tower DamageMultiplier set"), c.linked);
        // Without this, the message logged by the first two rows would still be found in the Team2
        // row, which expects none.
        logs().Clear();
    }
}

// An enemy hit on the full tower shows the arrow at it; unlinking removes the handlers, so
// later hits leave the arrow alone.
TEST_F(SetUpPlayerTowerTest, ArrowFollowsHitsUntilUnlinked) {
    Tower* tower = MakeTower(Team::Team1);
    // Away from the origin, so the target check below compares a distinctive position.
    tower->SetPosition({3, 0, 4});
    guard->TryAddWarningArrow(tower);

    tower->DoDamage(Team::Team2, 10);
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_EQ(arrow->Target(), tower->Position());

    guard->DisableWarning();
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_EQ(guard->PlayerTower(), nullptr);
    EXPECT_TRUE(logs().Contains("Player's TryUnlinkFromWarningArrow"));
    // A hidden arrow alone would not prove the unlinking; the empty listener list does.
    EXPECT_FALSE(tower->OnTowerDamaged.HasListeners());
}

// The level scene may destroy the tower first; unlinking afterwards must not touch it.
TEST_F(SetUpPlayerTowerTest, TowerDestroyedFirstIsForgottenSafely) {
    Tower* tower = MakeTower(Team::Team1);
    guard->TryAddWarningArrow(tower);
    engine::Object::Destroy(tower->gameObject());
    // The frame lets the destruction take effect before the handle is read.
    StepFrames(1, 1.0 / 60.0);
    EXPECT_EQ(guard->PlayerTower(), nullptr);
    guard->DisableWarning();
    // The message is written only past the null check, so its absence shows that the unlinking
    // returned early and made no call on the tower.
    EXPECT_FALSE(logs().Contains("Player's TryUnlinkFromWarningArrow"));
}

// The player's arrival links the player's team's tower of the current spawner, whose count
// is logged; the damage factor is left alone.
TEST_F(SetUpPlayerTowerTest, PlayerArrivalLinksTheTeamsTowerOfTheSpawner) {
    engine::Templates::Register("GuardTower", [] {
        auto* go = engine::GameObject::Create("GuardTower");
        auto* paint = go->AddComponent<FullPaint>();
        go->AddComponent<Tower>()->_towerPaint = paint;
        return go;
    });
    auto* go = engine::GameObject::Create("Spawner");
    // Activated only once the pool has its prefab, the same order as in MakeTower.
    go->SetActive(false);
    auto* spawner = go->AddComponent<TowerSpawner>();
    spawner->_pool._prefab = engine::Template("GuardTower");
    go->SetActive(true);
    auto* point = engine::GameObject::Create("Base")->AddComponent<SpawnPoint>();
    // One point serves both towers: the first is created for Team2, the second for Team1. The
    // spawner then lists two towers, hence the logged 2, and only the second can be linked.
    point->SetTeam(Team::Team2);
    spawner->CreateTower(point);
    point->SetTeam(Team::Team1);
    Tower* own = spawner->CreateTower(point);
    own->DamageMultiplier = 0.5f;
    // Null will do, since the handler ignores its argument.
    guard->OnPlayerSpawned(nullptr);
    EXPECT_TRUE(logs().Contains("2"));
    EXPECT_EQ(guard->PlayerTower(), own);
    EXPECT_FLOAT_EQ(own->DamageMultiplier, 0.5f);
    own->DoDamage(Team::Team2, 10);
    EXPECT_TRUE(arrow->IsShown());
}

}  // namespace
