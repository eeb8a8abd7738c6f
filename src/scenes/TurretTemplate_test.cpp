/*
 * Spawns a turret from the registered template on a team's point, lets three seconds of frames run
 * against one still enemy, and checks what came of it. Two doubles stand in for the rest of the
 * match: one hands back whichever target the test chose, the other counts requests for bullets.
 * That count is then the yardstick for the tank, and the tank for the gauge.
 */
#include "scenes/TurretTemplate.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/ITargetProvider.h"
#include "characters/TargetProvider.h"
#include "core/Pools/BasePoolSO.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/TurretFill.h"
#include "match/TurretPoint.h"
#include "match/TurretRotator.h"
#include "match/TurretSpawner.h"
#include "match/TurretTargetDetector.h"
#include "support/EngineTest.h"
#include "support/MatchCharacterDouble.h"
#include "weapons/Projectile.h"

namespace {

using namespace Tolvern;
using engine::testing::MatchCharacterDouble;

// Answers the turret query alone, ignoring range, team and position, so the test does not exercise
// the choice of a target.
class OneTarget : public ITargetProvider {
public:
    void SetPlayerTeam(Team) override {}
    void SetPlayerPushTeam(Team) override {}
    TargetRef GetRandomTarget(Team, engine::Vector3) override { return nullptr; }
    void EnableWinHack(bool) override {}
    ITargetable* TryGetCharacterTargetForTurret(engine::Vector3, float, Team, engine::Vector3, float) override {
        return answer;
    }
    ITargetable* TryGetTarget(engine::Vector3, float, float, float, Team, engine::Vector3) override { return nullptr; }
    ITargetable* TryGetCharacterTargetToken(engine::Vector3, float) override { return nullptr; }
    ITargetable* answer = nullptr;
};

// Hands out the same projectile at each request, so `shots` counts requests rather than distinct
// bullets.
class CountingPool : public Pool::BasePoolSO<Weapon::Projectile> {
public:
    Weapon::Projectile* Get() override {
        ++shots;
        return bullet;
    }
    Weapon::Projectile* bullet = nullptr;
    int shots = 0;
};

class TurretTemplateTest : public engine::testing::EngineTest {
protected:
    // The provider is installed statically and would outlast the test, so it is reset before the
    // base teardown.
    void TearDown() override {
        TargetProvider::ResetStatics();
        EngineTest::TearDown();
    }
};

// A turret from the template on a team's point finds its target, turns to it and fires on the
// shot clock: each shot takes a bullet, recoils the barrel and costs 3 tank units; the gauge
// and colours follow the tank and the owner.
TEST_F(TurretTemplateTest, ATeamsTurretFromTheTemplateFiresAtItsTarget) {
    CountingPool pool;
    pool.bullet = engine::GameObject::Create("Bullet")->AddComponent<Weapon::Projectile>();
    Scenes::RegisterTurretTemplate({}, &pool);
    auto provider = std::make_unique<OneTarget>();
    // Taken before the move below, which leaves `provider` empty.
    OneTarget* one = provider.get();
    TargetProvider::SetCurrent(std::move(provider));
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<MatchCharacterDouble>();
    enemy->team = Team::Team2;
    enemy->transform()->SetPosition({0, 0, 10});
    one->answer = enemy;

    auto* points = engine::GameObject::Create("Points");
    auto* pointGo = engine::GameObject::Create("TurretPoint");
    pointGo->transform()->SetParent(points->transform(), false);
    pointGo->AddComponent<TurretPoint>()->SetTeam(Team::Team1);
    auto* go = engine::GameObject::Create("Spawner");
    // Kept inactive until the prefab and the points' parent are set, so the spawner wakes with
    // both.
    go->SetActive(false);
    auto* spawner = go->AddComponent<TurretSpawner>();
    spawner->_pool._prefab = engine::Template(Scenes::kTurretTemplate);
    spawner->_spawnPointsParent = points->transform();
    go->SetActive(true);
    ASSERT_EQ(spawner->Items().Count(), 1);
    Turret* turret = spawner->Items()[0];
    EXPECT_TRUE(turret->IsActive());

    StepFrames(180);  // 3 s: first query at 0.5 s, then a shot every 0.6 s
    // At the earliest, shots fall at 0.5, 1.1, 1.7, 2.3 and 2.9 s, hence at most 5; the lower
    // bound allows a later start.
    EXPECT_GE(pool.shots, 3);
    EXPECT_LE(pool.shots, 5);
    // 3 units are 0.375 percent of an 800 unit tank; 4 shots would leave 98.5.
    EXPECT_NEAR(turret->Fill()->FillAmountPercent(), 100.0f - 0.375f * pool.shots, 1e-3f);
    EXPECT_EQ(pool.bullet->OwnerTeam, Team::Team1);
    // The detector aims along its negative local x; a dot above 0.99 puts it within about 8
    // degrees of the enemy.
    const engine::Vector3 aim = -turret->TargetDetector()->transform()->right();
    EXPECT_GT(engine::Vector3::Dot(aim, engine::Vector3(0, 0, 1)), 0.99f);

    auto* gauge = turret->transform()->Find("Base/Gauge")->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(gauge->material()->GetFloat("_Fill"), turret->Fill()->FillAmountPercent() / 100.0f, 1e-4f);
}

}  // namespace
