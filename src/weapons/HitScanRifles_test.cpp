// The hit-scan rifles built by hand: the bullet's sweep and damage fall-off, the sniper's
// charge, the salvo and the held fire, and the bots' AI driving both rifles of the automatic
// type through the drag operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Async/EventRepeater.h"
#include "core/Layers.h"
#include "economy/GunSO.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/FakeBot.h"
#include "weapons/AutomaticSniperRifle.h"
#include "weapons/AutomaticSniperRifleAI.h"
#include "weapons/AutomaticSniperRifleAim.h"
#include "weapons/SniperRifle.h"
#include "weapons/SniperRifleAim.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/TripleSniperRifle.h"
#include "weapons/WeaponRecharge.h"

namespace {

using namespace Tolvern;
using namespace Tolvern::Weapon;
using engine::Vector3;

class HitScanRifles : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene([](engine::Scene) {});
        asset.DefaultDamage = 100;  // level 1 deals 100
        engine::Random::InitState(3);
    }

    // A gun at the origin pointing along +x: its barrel at the origin, its bullet on the barrel.
    template <class Gun>
    Gun* Make(float recharge = 1) {
        auto* go = engine::GameObject::Create("Rifle");
        go->SetActive(false);
        auto* barrel = engine::GameObject::Create("Barrel");
        barrel->transform()->SetParent(go->transform(), false);
        auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<SniperRifleBullet>();
        bullet->transform()->SetParent(barrel->transform(), false);
        bullet->_barrel = barrel->transform();
        bullet->_collideLayer = 1 << Layers::CharacterLayer();
        bullet->_damageDecrease = 30;
        bullet->_minDamage = 20;
        auto* r = go->AddComponent<WeaponRecharge>();
        r->_rechargeDuration = recharge;
        auto* gun = go->AddComponent<Gun>();
        gun->Stats = &asset;
        gun->_barrelTransform = barrel->transform();
        gun->_weaponRecharge = r;
        gun->_bullet = bullet;
        gun->_maxDistance = 20;
        if constexpr (!std::is_same_v<Gun, SniperRifle>) {
            auto* repeater = go->AddComponent<Common::EventRepeater>();
            repeater->_eventFrequency = 0.1f;
            gun->_shotsRepeater = repeater;
        }
        go->SetActive(true);
        gun->Init();
        gun->SetStats(1);
        return gun;
    }
    template <class Aim>
    Aim* MakeAim() {
        auto* aim = engine::GameObject::Create("Aim")->AddComponent<Aim>();
        aim->_hitLayers = 0;  // the beam runs its full length
        return aim;
    }
    engine::GameObject* Target(const char* name, Vector3 at) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(Layers::CharacterLayer());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size({0.6f, 0.6f, 0.6f});
        return go;
    }
    // What the hit handling does: one damage read per target hit.
    void Record(Projectile* bullet) {
        bullet->OnHit.Add([this](Projectile* p, engine::GameObject* o) {
            hits.push_back(o->name());
            damages.push_back(p->Damage());
        });
    }

    GunSO asset;
    std::vector<std::string> hits;
    std::vector<float> damages;
};

// The sweep reports the targets nearest first, each read 30 less than the one before and never
// below 20; it reaches from the barrel's height down to 15 below, no higher and not behind.
TEST_F(HitScanRifles, SweepHitsNearestFirstWithFallingDamage) {
    auto* gun = Make<SniperRifle>();
    SniperRifleBullet* bullet = gun->Bullet();
    struct Case {
        const char* name;
        Vector3 at;
    } targets[] = {
        {"at9", {9, 0, 0}}, {"at2", {2, 0, 0}},  {"at5", {5, 0, 0}},   {"at12low", {12, -14, 0}},
        {"above", {4, 1, 0}}, {"behind", {-3, 0, 0}}, {"past", {25, 0, 0}}, {"aside", {6, 0, 3}},
    };
    for (const Case& c : targets) Target(c.name, c.at);
    Record(bullet);
    int died = 0;
    bullet->OnDied.Add([&](Projectile*) { ++died; });
    bullet->UpdatePoints({0, 0, 0}, {20, 0, 0});
    bullet->Shoot(0.8f, 90, 0);
    EXPECT_EQ(hits, (std::vector<std::string>{"at2", "at5", "at9", "at12low"}));
    EXPECT_EQ(damages, (std::vector<float>{90, 60, 30, 20}));
    EXPECT_EQ(died, 1);
}

// Level damage 100 with a minimum share of 0.5: a release without a drag fires at 50 and the
// minimum radius, a drag while recharged at 0.8 of both ranges (90), a drag only before the
// recharge ended at the minimum; a power token's 10 percent raises both ends.
TEST_F(HitScanRifles, SniperChargeSetsDamageAndRadius) {
    struct Case {
        const char* what;
        bool dragBeforeRecharge, dragWhenRecharged;
        int bonus;
        float damage, radius;
    } cases[] = {
        {"release only", false, false, 0, 50, 0.3f},
        {"drag while recharged", false, true, 0, 90, 0.3f + 0.5f * 0.8f},
        {"drag before the recharge", true, false, 0, 50, 0.3f},
        {"token bonus", false, true, 10, 99, 0.3f + 0.5f * 0.8f},
    };
    for (const Case& c : cases) {
        hits.clear();
        damages.clear();
        auto* gun = Make<SniperRifle>();
        gun->_minRadius = 0.3f;
        gun->_maxRadius = 0.8f;
        gun->SetAim(MakeAim<SniperRifleBotAim>());
        gun->SetOwner(Team::Team1);
        if (c.bonus) gun->IncreaseDamageByPercent(c.bonus);
        Target("enemy", {3, 0, 0});
        Record(gun->Bullet());
        gun->TryActivateWeapon();
        gun->WeaponRecharge()->IsRecharged = !c.dragBeforeRecharge;
        gun->OnStartDrag();
        if (c.dragBeforeRecharge || c.dragWhenRecharged) gun->OnDrag({0, 0});
        gun->WeaponRecharge()->IsRecharged = true;
        int starts = 0;
        gun->OnStartShoot.Add([&] { ++starts; });
        gun->OnStopDrag();
        ASSERT_EQ(damages.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(damages[0], c.damage) << c.what;
        EXPECT_FLOAT_EQ(gun->Bullet()->Radius(), c.radius) << c.what;
        EXPECT_EQ(starts, 1) << c.what;
        EXPECT_FALSE(gun->WeaponRecharge()->IsRecharged) << c.what;
        EXPECT_FALSE(gun->AimState.IsInState()) << c.what;
        engine::Object::Destroy(gun->gameObject());
        for (auto* t : engine::FindObjectsOfType<engine::BoxCollider>(true)) engine::Object::Destroy(t->gameObject());
        StepFrame();
    }
}

// A salvo raises its shots 0, 1, 2 and ends with the repeater off; deactivating mid-salvo fires
// no more. An idle activated rifle reports a stop every frame.
TEST_F(HitScanRifles, SalvoFiresItsShotsAndStopsWhenPutAway) {
    for (bool putAway : {false, true}) {
        auto* gun = Make<TripleSniperRifle>();
        gun->_aimDirectionRange = 6;
        gun->SetAim(MakeAim<AutomaticSniperRfileBotAim>());
        gun->SetOwner(Team::Team1);
        gun->TryActivateWeapon();
        int stops = 0;
        gun->OnStopShoot.Add([&] { ++stops; });
        StepFrames(3);
        EXPECT_EQ(stops, 3);
        std::vector<int> shots;
        gun->OnShootOnce.Add([&](int i) { shots.push_back(i); });
        gun->OnStartDrag();
        gun->OnStopDrag();
        EXPECT_TRUE(gun->IsAnimatingShoot());
        StepFrames(2);  // the first shot comes at once
        if (putAway) gun->TryDeactivateWeapon();
        StepFrames(30);
        const std::vector<int> expected = putAway ? std::vector<int>{0} : std::vector<int>{0, 1, 2};
        EXPECT_EQ(shots, expected);
        EXPECT_FALSE(gun->_shotsRepeater->enabled());
        engine::Object::Destroy(gun->gameObject());
        StepFrame();
    }
}

// Held with an empty recharge, the automatic rifle keeps firing; every shot's hits come
// between its spawn report and its bullet's end.
TEST_F(HitScanRifles, AutomaticFiresWhileHeldWhateverTheRecharge) {
    auto* gun = Make<AutomaticSniperRifle>(5);
    gun->SetAim(MakeAim<AutomaticSniperRfileBotAim>());
    gun->SetOwner(Team::Team1);
    gun->TryActivateWeapon();
    Target("enemy", {4, 0, 0});
    std::string trace;
    gun->OnSpawnProjectile.Add([&](Projectile*) { trace += "s"; });
    gun->Bullet()->OnHit.Add([&](Projectile*, engine::GameObject*) { trace += "h"; });
    gun->Bullet()->OnDied.Add([&](Projectile*) { trace += "d"; });
    gun->OnStartDrag();
    StepFrames(60);
    gun->OnStopDrag();
    StepFrames(30);
    EXPECT_FALSE(gun->WeaponRecharge()->IsRecharged);
    EXPECT_EQ(trace, "shdshdshdshdshdshdshdshdshdshd");
}

// The automatic type's bot AI drives either rifle class through the drag operations: the salvo
// rifle fires its salvo at the charge's end, the hold-to-fire rifle fires through the charge
// and stops at its end.
TEST_F(HitScanRifles, AutomaticTypeAIDrivesBothRifleClasses) {
    for (bool salvo : {true, false}) {
        testing_support::FakeBot bot;
        Tolvern::Weapon::Weapon* gun = nullptr;
        if (salvo) {
            auto* t = Make<TripleSniperRifle>(0);
            t->SetAim(MakeAim<AutomaticSniperRfileBotAim>());
            gun = t;
        } else {
            auto* a = Make<AutomaticSniperRifle>(0);
            a->SetAim(MakeAim<AutomaticSniperRfileBotAim>());
            gun = a;
        }
        gun->SetOwner(Team::Team2);
        bot.gun = gun;
        int shots = 0;
        gun->OnShoot.Add([&](Vector3, Vector3) { ++shots; });
        AutomaticSniperRifleAI ai(&bot, gun);
        ai.BotSpawned();
        ai.BotStartRun();  // idle charge of 1..3 s
        const float charge = ai.ChargeDuration();
        int ticks = 0;
        while (shots == 0 && ticks < 400) {
            StepFrame();
            gun->WeaponRecharge()->TryRechrge();  // the holder's tick
            ai.UpdateAI();
            ++ticks;
        }
        ASSERT_GT(shots, 0) << salvo;
        if (salvo) {
            // The salvo starts at the release, after the whole charge.
            EXPECT_GE(ticks, static_cast<int>(charge * 60) - 1);
            EXPECT_FALSE(ai.Dragging());
            StepFrames(40);
            EXPECT_EQ(shots, 3);
        } else {
            // Firing from the first aim tick, and on until the charge ends.
            EXPECT_LT(ticks, 10);
            while (ai.Dragging() && ticks < 400) {
                StepFrame();
                gun->WeaponRecharge()->TryRechrge();
                ai.UpdateAI();
                ++ticks;
            }
            EXPECT_FALSE(gun->IsShooting());
            const int fired = shots;
            EXPECT_NEAR(fired, static_cast<int>(charge * 10), 2);
            StepFrames(30);
            EXPECT_EQ(shots, fired);
        }
        engine::Object::Destroy(gun->gameObject());
        StepFrame();
    }
}

}  // namespace

#include "weapons/AutomaticGrenadeGunAI.h"
#include "weapons/GrenadeGun.h"

namespace {

// The automatic grenade gun's AI: a fight fires at once and holds on; running, a firing phase
// aims from the gun's minimum distance toward a drawn distance in its range; a gun of another
// class is refused with one error and the AI still drives the trigger.
TEST_F(HitScanRifles, AutomaticGrenadeGunAIAimsByDistanceInItsPhases) {
    auto* go = engine::GameObject::Create("AGG");
    go->SetActive(false);
    auto* gun = go->AddComponent<AutomaticGrenadeGun>();
    gun->_shotsRepeater = go->AddComponent<Common::EventRepeater>();
    gun->_weaponRecharge = go->AddComponent<WeaponRecharge>();
    gun->Stats = &asset;
    go->SetActive(true);
    gun->Init();
    testing_support::FakeBot bot;
    bot.gun = gun;
    AutomaticGrenadeGunAI ai(&bot, gun);
    ai.BotSpawned();
    ai.BotStartFight();
    EXPECT_TRUE(gun->IsShooting());
    EXPECT_TRUE(ai.IsShootConstantly());
    ai.BotStopFight();
    EXPECT_FALSE(ai.IsShootConstantly());
    // Running: a firing phase starts within a few draws; its aim closes on the drawn distance.
    for (int i = 0; i < 20 && ai.Phase() != 1; ++i) ai.BotStartRun();
    ASSERT_EQ(ai.Phase(), 1);
    const float goal = ai.TargetAimDistance();
    EXPECT_GE(goal, gun->MinDistance());
    EXPECT_LE(goal, gun->MaxDistance());
    EXPECT_FLOAT_EQ(ai.CurrentDistance(), gun->MinDistance());
    for (int i = 0; i < 30; ++i) {
        StepFrame();
        ai.UpdateAI();
    }
    EXPECT_NEAR(ai.CurrentDistance(), goal, 0.05f);
    EXPECT_NEAR(gun->AimOffset(), (goal - gun->MinDistance()) / (gun->MaxDistance() - gun->MinDistance()), 0.01f);

    auto* other = Make<SniperRifle>();
    testing_support::FakeBot sniperBot;
    sniperBot.gun = other;
    AutomaticGrenadeGunAI wrong(&sniperBot, other);
    EXPECT_EQ(logs().Count("is not an AutomaticGrenadeGun"), 1);
    wrong.BotSpawned();
    wrong.BotStartFight();
    wrong.UpdateAI();
    EXPECT_TRUE(other->IsActivated());
}

}  // namespace
