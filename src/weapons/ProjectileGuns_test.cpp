// The hold-to-fire machine gun and the aim-and-release shotgun, on plain test objects: a pool of
// machine bullets, the gun's spawner and its firing cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Async/EventRepeater.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "ui/CamerasController.h"
#include "weapons/AutomaticRifleAnimator.h"
#include "weapons/MachineGunAnimator.h"
#include "support/FakeBot.h"
#include "weapons/ShotGunAim.h"
#include "weapons/WeaponAIFactory.h"
#include "weapons/WeaponAim.h"
#include "weapons/GunRecoilAnimator.h"
#include "weapons/MachineBullet.h"
#include "weapons/MachineGun.h"
#include "weapons/ProjectilePool.h"
#include "weapons/ShotGun.h"
#include "weapons/ShotGunAI.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace {

using namespace Tolvern;
using namespace Tolvern::Weapon;

class ProjectileGunsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Templates::Register("Test/MachineBullet", [] {
            auto* go = engine::GameObject::Create("Bullet");
            go->AddComponent<MachineBullet>();
            return go;
        });
        pool = std::make_unique<ProjectilePool>("TestBullets");
        pool->_prefab = engine::Template("Test/MachineBullet");
        pool->_initialCapacity = 4;
        pool->OnEnable();
        LoadScene([](engine::Scene) {});
        engine::Random::InitState(3);
    }
    void TearDown() override {
        pool->OnDisable();
        EngineTest::TearDown();
    }
    // A gun root (inactive while built) with a barrel pointing along world +x.
    engine::Transform* Barrel(engine::GameObject* root) {
        auto* b = engine::GameObject::Create("Barrel");
        b->transform()->SetParent(root->transform(), false);
        b->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
        return b->transform();
    }
    MachineGun* MakeMachineGun(float directionRange = 0) {
        auto* root = engine::GameObject::Create("MachineGun");
        root->SetActive(false);
        auto* repeater = root->AddComponent<Common::EventRepeater>();
        repeater->_eventFrequency = 0.1f;
        spawner = root->AddComponent<MachineGunProjectileSpawner>();
        spawner->_barrelTransform = Barrel(root);
        spawner->_projectilePool = pool.get();
        spawner->_distance = 10;
        spawner->_directionRange = directionRange;
        auto* gun = root->AddComponent<MachineGun>();
        gun->_shotsRepeater = repeater;
        gun->_projectileSpawner = spawner;
        gun->_barrelTransform = spawner->_barrelTransform;
        root->SetActive(true);
        return gun;
    }
    ShotGun* MakeShotGun(bool bindInitVars) {
        auto* root = engine::GameObject::Create("ShotGun");
        root->SetActive(false);
        auto* recharge = root->AddComponent<WeaponRecharge>();
        recharge->_rechargeDuration = 1;
        fan = root->AddComponent<ShotGunProjectileSpawner>();
        fan->_barrelTransform = Barrel(root);
        fan->pool = pool.get();
        auto* gun = root->AddComponent<ShotGun>();
        gun->_weaponRecharge = recharge;
        gun->_weaponRotator = root->AddComponent<WeaponRotator>();
        gun->_projectileSpawner = fan;
        gun->_barrelTransform = fan->_barrelTransform;
        if (bindInitVars) {
            ShotGunProjectileSpawner* s = fan;
            gun->_onShoot.AddPersistent(engine::Handle<ShotGunProjectileSpawner>(s), std::function<void()>([s] { s->InitVars(); }));
        }
        root->SetActive(true);
        gun->Init();
        gun->TryActivateWeapon();
        return gun;
    }
    std::unique_ptr<ProjectilePool> pool;
    MachineGunProjectileSpawner* spawner = nullptr;
    ShotGunProjectileSpawner* fan = nullptr;
};

// Held fire shoots one bullet per repeater period, with the gun's team and damage; a stop
// raises the stop once; a deactivated gun ignores the drag; deactivating while firing stops.
TEST_F(ProjectileGunsTest, MachineGunFiresWhileHeldAndStopsOnceWhenDeactivated) {
    MachineGun* gun = MakeMachineGun();
    gun->SetOwner(Team::Team3);
    int starts = 0, stops = 0, shots = 0;
    bool shootingAtStart = true;
    gun->OnStartShoot.Add([&] {
        ++starts;
        shootingAtStart = gun->IsShooting();
    });
    gun->OnStopShoot.Add([&] { ++stops; });
    gun->OnSpawnProjectile.Add([&](Projectile* p) {
        ++shots;
        EXPECT_EQ(p->OwnerTeam, Team::Team3);
    });
    gun->OnStartDrag();  // not activated yet
    StepFrames(30);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(shots, 0);

    gun->TryActivateWeapon();
    gun->OnStartDrag();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(shootingAtStart);  // listeners of the start see the state still left
    StepFrames(60);                 // 1 s at a 0.1 s period
    EXPECT_NEAR(shots, 10, 1);
    gun->TryDeactivateWeapon();
    EXPECT_EQ(stops, 1);
    const int fired = shots;
    StepFrames(30);
    EXPECT_EQ(shots, fired);
    EXPECT_FALSE(gun->IsShooting());
}

// With no sideways spread every bullet leaves along the barrel's horizontal forward at the
// spawner's pitch plus 18 degrees, at the speed of its drawn range.
TEST_F(ProjectileGunsTest, MachineGunSpawnerLaunchesAtTheStartAngleAlongTheBarrel) {
    MakeMachineGun(0);
    spawner->_distanceRange = 0;
    Projectile* p = spawner->SpawnProjectile();
    ASSERT_NE(p, nullptr);
    const engine::Vector3 v = p->Velocity;
    const float s = std::sqrt(20.0f * 10);
    EXPECT_NEAR(v.magnitude(), s, 1e-3);
    EXPECT_NEAR(std::atan2(v.y, v.x) * 57.29578f, 18, 1e-3);
    EXPECT_NEAR(v.z, 0, 1e-4);
}

// A bullet keeps its horizontal speed, loses height speed by its drop, and its first contact
// splashes, hits and ends it; one that reaches a second without contact ends with no hit.
TEST_F(ProjectileGunsTest, MachineBulletDropsAndEndsByContactOrAge) {
    auto* bullet = static_cast<MachineBullet*>(pool->Get());
    bullet->SetPosition({0, 5, 0});
    bullet->SetFlyProps(10, 2);
    bullet->SetDirection({3, 0, 0});
    EXPECT_EQ(bullet->Velocity(), engine::Vector3(6, 0, 0));
    int hits = 0, died = 0;
    bullet->OnHit.Add([&](Projectile*, engine::GameObject*) { ++hits; });
    bullet->OnDied.Add([&](Projectile*) { ++died; });
    StepFrames(6);
    EXPECT_NEAR(bullet->Projectile::Velocity.x, 3, 1e-5);
    EXPECT_NEAR(bullet->Projectile::Velocity.y, -1, 1e-3);  // 0.1 s at 10 a second
    bullet->OnCollided(nullptr);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());  // back in the pool

    auto* aged = static_cast<MachineBullet*>(pool->Get());
    aged->OnHit.Add([&](Projectile*, engine::GameObject*) { ++hits; });
    aged->OnDied.Add([&](Projectile*) { ++died; });
    aged->SetPosition({0, 5, 0});
    aged->SetDirection({1, 0, 0});
    StepFrames(61);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(died, 2);
}

// A volley of 30 pellets: 30 spawns and shots, one start; with the fan laid out before each
// volley pellet i leaves sideways by -0.45 + 0.03 i (within the jitter); without it every
// pellet leaves straight ahead and the counter keeps growing.
TEST_F(ProjectileGunsTest, ShotGunVolleyFansOutOnlyWithItsFanLaidOut) {
    for (bool bound : {true, false}) {
        ShotGun* gun = MakeShotGun(bound);
        gun->SetOwner(Team::Team2);
        gun->WeaponRecharge()->IsRecharged = true;
        int starts = 0, spawns = 0, shots = 0;
        std::vector<float> sideways;
        gun->OnStartShoot.Add([&] { ++starts; });
        gun->OnShoot.Add([&](engine::Vector3, engine::Vector3 v) {
            ++shots;
            sideways.push_back(v.z / v.x);  // the barrel points along +x, its right is -z
        });
        gun->OnSpawnProjectile.Add([&](Projectile*) { ++spawns; });
        gun->OnStartDrag();
        gun->OnStopDrag();
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(spawns, 30);
        EXPECT_EQ(shots, 30);
        ASSERT_EQ(sideways.size(), 30u);
        for (int i = 0; i < 30; ++i) {
            const float expected = bound ? -(-0.45f + 0.03f * static_cast<float>(i)) : 0.0f;
            EXPECT_NEAR(sideways[static_cast<size_t>(i)], expected, bound ? 0.0106f : 1e-5) << i << (bound ? " fanned" : " straight");
        }
        EXPECT_EQ(fan->SpawnCounter(), 30);
        StepFrames(90);
        gun->WeaponRecharge()->IsRecharged = true;
        gun->OnStartDrag();
        gun->OnStopDrag();
        EXPECT_EQ(fan->SpawnCounter(), bound ? 30 : 60);
        StepFrames(70);  // every pellet back in the pool
    }
}

// A release before the recharge fires nothing and hides the aim but leaves the aim state
// entered: the next drag shows nothing new, and its release fires once recharged, which
// leaves the state. Deactivating while aiming clears the flags and levels the torso.
TEST_F(ProjectileGunsTest, ShotGunReleaseBeforeRechargeKeepsTheAimState) {
    ShotGun* gun = MakeShotGun(true);
    gun->SetOwner(Team::Team1);
    gun->WeaponRecharge()->IsRecharged = false;
    int spawns = 0;
    gun->OnSpawnProjectile.Add([&](Projectile*) { ++spawns; });
    gun->OnStartDrag();
    EXPECT_TRUE(gun->IsShooting());
    gun->OnStopDrag();
    EXPECT_EQ(spawns, 0);
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_TRUE(gun->AimState.IsInState());
    gun->OnStartDrag();
    EXPECT_FALSE(gun->IsShooting());  // entering an entered state does nothing
    gun->WeaponRecharge()->IsRecharged = true;
    gun->OnStopDrag();
    EXPECT_EQ(spawns, 30);
    EXPECT_FALSE(gun->AimState.IsInState());

    gun->WeaponRecharge()->IsRecharged = true;
    gun->OnStartDrag();
    gun->SetIsAutoShoot(true);
    gun->SetTorsoAngle(30);
    gun->TryDeactivateWeapon();
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_FALSE(gun->IsAutoShoot());
    EXPECT_FLOAT_EQ(gun->WeaponRotator()->CurrentAngle(), 0);
}

// The recoil kicks the torso up by its offset and back within the first two thirds of its
// time, then switches itself off; a restart during the kick starts from the angle reached.
TEST_F(ProjectileGunsTest, RecoilKicksAndSwitchesItselfOff) {
    auto* go = engine::GameObject::Create("Recoil");
    go->SetActive(false);
    auto* rotator = go->AddComponent<WeaponRotator>();
    auto* recoil = go->AddComponent<GunRecoilAnimator>();
    recoil->_weaponRotator = rotator;
    recoil->_resetRotationOnDisable = false;
    recoil->SetEnabled(false);
    go->SetActive(true);
    recoil->SetEnabled(true);
    float highest = 0;
    for (int f = 0; f < 8; ++f) {
        StepFrame(0.01);
        highest = std::max(highest, rotator->CurrentAngle());
    }
    EXPECT_NEAR(highest, 20, 0.5);
    recoil->StartShootAnimation();
    const float from = rotator->CurrentAngle();
    EXPECT_GT(from, 0);
    StepFrames(30);
    EXPECT_FALSE(recoil->enabled());
    EXPECT_NEAR(rotator->CurrentAngle(), from, 1e-3);
}

// The factory makes the shotgun's AI for its type; running, the bot aims and fires a volley
// after its pause and charge; a gun of another class is refused once and never fired.
TEST_F(ProjectileGunsTest, ShotGunBotFiresAfterItsPauseAndCharge) {
    ShotGun* gun = MakeShotGun(true);
    gun->SetOwner(Team::Team2);
    testing_support::FakeBot bot;
    bot.gun = gun;
    auto ai = WeaponAIFactory::FactoryAI(WeaponType::ShotGun, &bot);
    ASSERT_NE(ai, nullptr);
    int volleys = 0;
    gun->OnStartShoot.Add([&] { ++volleys; });
    ai->BotSpawned();
    ai->BotStartRun();
    auto* charge = dynamic_cast<ShotGunAI*>(ai.get());
    ASSERT_NE(charge, nullptr);
    EXPECT_FLOAT_EQ(charge->WaitDuration(), 1);
    EXPECT_GE(charge->ChargeDuration(), 1);
    EXPECT_LE(charge->ChargeDuration(), 3);
    gun->WeaponRecharge()->IsRecharged = true;
    for (int tick = 0; tick < 240 && volleys == 0; ++tick) {
        StepFrame();
        ai->UpdateAI();
    }
    EXPECT_EQ(volleys, 1);

    MachineGun* other = MakeMachineGun();
    bot.gun = other;
    auto wrong = WeaponAIFactory::FactoryAI(WeaponType::ShotGun, &bot);
    wrong->BotSpawned();
    wrong->BotStartRun();
    for (int tick = 0; tick < 300; ++tick) {
        StepFrame();
        wrong->UpdateAI();
    }
    EXPECT_EQ(logs().Count("is not a ShotGun"), 1);
    EXPECT_FALSE(other->IsShooting());
}

// The player's side gives the gun the shared cone while it holds the gun; when the gun is put
// away the gun gets its empty aim back and the side switches off, so a bot taking the pooled
// gun next neither shows the player's cone nor shakes the player's camera.
TEST_F(ProjectileGunsTest, PlayerConeStaysWithThePlayer) {
    auto* coneObject = engine::GameObject::Create("Cone");
    auto* shown = engine::GameObject::Create("Shown");
    auto* cone = coneObject->AddComponent<ShotGunAim>();
    cone->_aim = shown;
    auto* registry = engine::GameObject::Create("WeaponAim");
    registry->SetActive(false);
    registry->AddComponent<WeaponAim>()->_shotGunAim = cone;
    registry->SetActive(true);
    ShotGun* gun = MakeShotGun(true);
    auto* side = gun->gameObject()->AddComponent<ShotGunPlayerLinker>();
    side->SetEnabled(false);
    side->_gun = gun;
    side->SetEnabled(true);
    EXPECT_EQ(gun->Aim(), cone);
    gun->OnStartDrag();
    EXPECT_TRUE(shown->activeSelf());
    gun->WeaponRecharge()->IsRecharged = true;
    gun->OnStopDrag();
    EXPECT_FALSE(shown->activeSelf());

    gun->DisableWeapon();  // back to the gun pool
    EXPECT_FALSE(side->enabled());
    EXPECT_NE(gun->Aim(), cone);
    gun->TryActivateWeapon();
    gun->OnStartDrag();  // a bot's aim now
    EXPECT_FALSE(shown->activeSelf());
}

// A level camera looking down at the origin from above.
void LevelCamera() {
    auto* go = engine::GameObject::Create("LevelCamera");
    go->transform()->SetPositionAndRotation({0, 20, 0}, engine::Quaternion::Euler(90, 0, 0));
    engine::GameObject::Create("Cameras")->AddComponent<CamerasController>()->levelCamera = go->AddComponent<engine::Camera>();
}

// A remote player's machine gun: its fire effects start once however often the fire is asked
// for, and end one frame after the stop; off screen nothing starts. No bullet is spawned.
TEST_F(ProjectileGunsTest, MachineGunCosmeticFireRunsOnceAndOnlyOnScreen) {
    MachineGun* gun = MakeMachineGun();
    int starts = 0, stops = 0, spawns = 0;
    gun->_onStartShoot.AddListener([&] { ++starts; });
    gun->_onStopShoot.AddListener([&] { ++stops; });
    gun->OnSpawnProjectile.Add([&](Projectile*) { ++spawns; });
    gun->StartShotFXAsync();  // no level camera: not on screen
    EXPECT_EQ(starts, 0);
    LevelCamera();
    gun->StartShotFXAsync();
    gun->StartShotFXAsync();
    EXPECT_EQ(starts, 1);
    StepFrames(10);
    gun->StopShotFXAsync();
    EXPECT_EQ(stops, 0);
    StepFrame();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(spawns, 0);
    EXPECT_FALSE(gun->IsCosmeticFireRunning());
}

// A remote player's shotgun shot plays its effects and blocks another until its kick ends.
TEST_F(ProjectileGunsTest, ShotGunCosmeticShotWaitsForItsKick) {
    ShotGun* gun = MakeShotGun(true);
    auto* recoil = gun->gameObject()->AddComponent<GunRecoilAnimator>();
    recoil->_weaponRotator = gun->WeaponRotator();
    recoil->SetEnabled(false);
    gun->_recoilAnimator = recoil;
    gun->_onShoot.AddListener([recoil] { recoil->SetEnabled(true); });
    int shots = 0;
    gun->_onShoot.AddListener([&] { ++shots; });
    gun->StartShotFXAsync();  // off screen
    EXPECT_EQ(shots, 0);
    LevelCamera();
    gun->StartShotFXAsync();
    gun->StartShotFXAsync();
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(gun->IsCosmeticShotRunning());
    StepFrames(20);  // the kick takes 0.2 s
    EXPECT_FALSE(gun->IsCosmeticShotRunning());
    EXPECT_TRUE(gun->enabled());
    gun->StartShotFXAsync();
    EXPECT_EQ(shots, 2);
}

// The rifle kicks back once per shot interval while firing and slides home after; the machine
// gun's rotor spins up while firing and everything resets when the animator is switched off.
TEST_F(ProjectileGunsTest, FiringAnimatorsFollowTheShots) {
    auto* go = engine::GameObject::Create("Rifle");
    go->SetActive(false);
    auto* body = engine::GameObject::Create("Body")->transform();
    auto* rifle = go->AddComponent<AutomaticRifleAnimator>();
    rifle->_animateTransform = body;
    rifle->_shootPosition = {0, 0, -0.2f};
    rifle->_shotFrequency = 0.1f;
    auto* rotor = engine::GameObject::Create("Rotor")->transform();
    auto* machine = go->AddComponent<MachineGunAnimator>();
    machine->_gunTransform = engine::GameObject::Create("Gun")->transform();
    machine->_rotorTransform = rotor;
    go->SetActive(true);
    rifle->StartAnimateGun();
    machine->OnStartShoot();
    int kicks = 0;
    bool back = false;
    for (int f = 0; f < 60; ++f) {
        StepFrame();
        const bool out = body->localPosition().z < -0.2f - 0.05f;
        if (out && back) ++kicks;
        back = !out;
    }
    EXPECT_NEAR(kicks, 10, 1);  // one a shot interval over a second
    EXPECT_FLOAT_EQ(rifle->AnimatingFactor(), 1);
    EXPECT_FLOAT_EQ(machine->RotorSpeedFactor(), 1);
    EXPECT_GT(machine->RotorAngle(), 0);
    rifle->StopAnimateGun();
    machine->OnStopShoot();
    StepFrames(30);
    EXPECT_FLOAT_EQ(rifle->AnimatingFactor(), 0);
    EXPECT_NEAR(body->localPosition().z, 0, 1e-6);
    EXPECT_LT(machine->RotorSpeedFactor(), 1);
    machine->SetEnabled(false);
    EXPECT_FLOAT_EQ(machine->RotorAngle(), 0);
    EXPECT_TRUE(engine::Quaternion::Angle(rotor->localRotation(), engine::Quaternion::Euler(0, 90, 0)) < 1e-3f);
}

}  // namespace
