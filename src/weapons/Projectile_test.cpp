#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/IComponentsCache.h"
#include "support/EngineTest.h"
#include "support/FakeBot.h"
#include "ui/CameraShake.h"
#include "ui/CameraViewport.h"
#include "ui/CamerasController.h"
#include "weapons/ExplodeFX.h"
#include "weapons/IRadius.h"
#include "weapons/ProjectileHitHandler.h"
#include "weapons/ProjectilePool.h"
#include "weapons/Weapon.h"

namespace {

using namespace Tolvern;
using namespace Tolvern::Weapon;

struct Blob : Projectile, IRadius {
    float damage = 7;
    float Damage() override { return damage; }
    float Radius() override { return 2; }
    void Die() { Disable(); }
};

class ProjectileTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Templates::Register("Test/Blob", [] {
            auto* go = engine::GameObject::Create("Blob");
            go->AddComponent<Blob>();
            return go;
        });
        pool = std::make_unique<ProjectilePool>("BlobPool");
        pool->_prefab = engine::Template("Test/Blob");
        pool->_initialCapacity = 1;
        pool->OnEnable();
        LoadScene([](engine::Scene) {});
        auto* gunObject = engine::GameObject::Create("Gun");
        gunObject->SetActive(false);
        gun = gunObject->AddComponent<Tolvern::Weapon::Weapon>();
        handler = gunObject->AddComponent<ProjectileHitHandler>();
        handler->_gun = gun;
        gunObject->SetActive(true);
        gun->OwnerTeam = Team::Team2;
    }
    void TearDown() override {
        pool->OnDisable();
        EngineTest::TearDown();
    }
    Blob* Shoot() {
        auto* p = static_cast<Blob*>(pool->Get());
        gun->OnSpawnProjectile.Raise(p);
        return p;
    }
    std::unique_ptr<ProjectilePool> pool;
    Tolvern::Weapon::Weapon* gun = nullptr;
    ProjectileHitHandler* handler = nullptr;
};

// Each layer reaches exactly its event; a box goes straight to the box; any other layer only
// the unknown-hit event. Followers drop off when the projectile dies.
TEST_F(ProjectileTest, DispatchByLayer) {
    std::string log;
    auto note = [&](const char* tag) { return [&log, tag](Projectile*, engine::GameObject*) { log += tag; }; };
    handler->OnPlatformHit.AddListener(note("P"));
    handler->OnEnvironmentHit.AddListener(note("E"));
    handler->OnCharacterHit.AddListener(note("C"));
    handler->OnTowerHit.AddListener(note("T"));
    handler->OnTurretHit.AddListener(note("U"));
    handler->OnUnknownHit.AddListener(note("?"));
    int died = 0;
    handler->OnProjectileDied.AddListener([&](Projectile*) { ++died; });
    auto* target = engine::GameObject::Create("Target");
    Blob* p = Shoot();
    for (int layer : {Layers::PaintPlatformLayer(), Layers::PaintEnvironmentLayer(), Layers::CharacterLayer(),
                      Layers::TowerLayer(), Layers::TurretLayer(), Layers::LootBoxLayer(), 0, 31}) {
        target->SetLayer(layer);
        p->OnHit.Raise(p, target);
    }
    EXPECT_EQ(log, "PECTU??");
    p->Die();
    EXPECT_EQ(died, 1);
    p->OnHit.Raise(p, target);
    EXPECT_EQ(log, "PECTU??");  // no longer followed
}

// A death raised twice returns the projectile once; an empty pool grows by one; the pool's own
// return is the only subscription a reused projectile carries between shots.
TEST_F(ProjectileTest, PoolReturnsOnceAndGrows) {
    Blob* a = Shoot();
    EXPECT_EQ(pool->_countFactory, 1);
    Blob* b = Shoot();  // the pre-made one is out: one more is made
    EXPECT_EQ(pool->_countFactory, 2);
    a->Die();
    a->Die();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->OnDied.Count(), 1);
    Blob* c = Shoot();
    Blob* d = Shoot();
    EXPECT_EQ(c, a);
    EXPECT_NE(d, a);  // returned once only: the next one is new
    EXPECT_EQ(pool->_countFactory, 3);
    // Pooled projectiles are moved by code: their container has a kinematic body.
    auto* body = a->transform()->parent()->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    (void)b;
}

// Damage goes to the cached target with the holder as attacker, also to a teammate (its own
// rule ignores it); a gun never set up hands no attacker; uncached objects take nothing; the
// paint operations log "Level unloaded?" for a missing paintable except the sphere-platform one.
TEST_F(ProjectileTest, DamageAndMissingTargets) {
    testing_support::FakeBot holder, teammate;
    auto* body = engine::GameObject::Create("Hit");
    Game::Cache().Characters().Add(body, &teammate);
    Blob* p = Shoot();
    handler->HitCharacter(p, body);
    EXPECT_EQ(teammate.lastAttacker, nullptr);
    EXPECT_EQ(teammate.damageTaken, 7);
    handler->Owner = &holder;
    handler->HitCharacter(p, body);
    EXPECT_EQ(teammate.lastAttacker, &holder);
    EXPECT_EQ(teammate.damageTaken, 14);
    // The gun put back with the projectile still flying: its later hit has no attacker.
    gun->DisableWeapon();
    handler->HitCharacter(p, body);
    EXPECT_EQ(teammate.lastAttacker, nullptr);
    EXPECT_EQ(teammate.damageTaken, 21);
    handler->SetOwner(&holder);  // the next set-up names the holder again
    EXPECT_EQ(handler->Owner, &holder);
    auto* stranger = engine::GameObject::Create("Stranger");
    handler->HitCharacter(p, stranger);
    handler->HitTower(p, stranger);
    handler->HitTurret(p, stranger);
    handler->HitLootBox(p, stranger);
    EXPECT_EQ(teammate.damageTaken, 21);

    using Op = void (ProjectileHitHandler::*)(Projectile*, engine::GameObject*);
    const std::pair<Op, int> ops[] = {
        {&ProjectileHitHandler::ExplosiveHitPlatform, 1},   {&ProjectileHitHandler::ExplosiveHitEnvironment, 1},
        {&ProjectileHitHandler::SphereHitPlatform, 0},      {&ProjectileHitHandler::SphereHitEnvironment, 1},
        {&ProjectileHitHandler::SniperRifleHitPlatform, 1}, {&ProjectileHitHandler::SniperRifleHitEnvironment, 1},
    };
    for (auto [op, lines] : ops) {
        logs().Clear();
        (handler->*op)(p, stranger);
        EXPECT_EQ(logs().Count("Level unloaded?"), lines);
    }
}

// An explosion on screen shakes once at its size (a running shake ignores the second request);
// off screen neither shake nor sound.
TEST_F(ProjectileTest, ExplodeOnlyOnScreen) {
    auto* cams = engine::GameObject::Create("Cameras")->AddComponent<CamerasController>();
    auto* camObject = engine::GameObject::Create("LevelCamera");
    cams->levelCamera = camObject->AddComponent<engine::Camera>();
    auto* shake = engine::GameObject::Create("Shake")->AddComponent<CameraShake>();
    auto* fx = engine::GameObject::Create("FX")->AddComponent<ExplodeFX>();
    fx->_explodeSize = ExplodeSize::Small;
    EXPECT_TRUE(CameraViewport::IsPointInViewport({0, 0, 10}));
    EXPECT_FALSE(CameraViewport::IsPointInViewport({0, 0, -10}));
    fx->Explode({0, 0, -10});
    EXPECT_EQ(shake->ShakesStarted(), 0);
    fx->Explode({0, 0, 10});
    EXPECT_EQ(shake->ShakesStarted(), 1);
    EXPECT_FLOAT_EQ(shake->LastShakeDuration(), 0.1f);
    StepFrames(10);
    fx->_explodeSize = ExplodeSize::Big;
    fx->Explode({0, 0, 10});
    EXPECT_EQ(shake->ShakesStarted(), 2);
    EXPECT_FLOAT_EQ(shake->LastShakeDuration(), 0.2f);
}

}  // namespace
