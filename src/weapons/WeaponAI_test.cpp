#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/Bot/Bot.h"
#include "economy/GunSO.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"
#include "support/FakeBot.h"
#include "weapons/AutomaticGrenadeGunAI.h"
#include "weapons/AutomaticSniperRifleAI.h"
#include "weapons/BaseWeaponAI.h"
#include "weapons/SniperRifleAI.h"
#include "weapons/StreamWeaponAI.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAIFactory.h"
#include "weapons/WeaponRecharge.h"

namespace {

using namespace Tolvern;
using namespace Tolvern::Weapon;

struct TriggerGun : Tolvern::Weapon::Weapon {
    int starts = 0, stops = 0;
    bool held = false;
    void StartAim() override {
        starts++;
        held = true;
    }
    void StopAim() override {
        stops++;
        held = false;
    }
};

class WeaponAITest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Gun");
        gun = go->AddComponent<TriggerGun>();
        gun->Stats = &asset;
        gun->_weaponRecharge = go->AddComponent<WeaponRecharge>();
        bot.gun = gun;
        bot.rotator = engine::GameObject::Create("Rotator")->AddComponent<BotRotator>();
        engine::Random::InitState(7);
    }
    // One brain tick of one frame of game time.
    void Tick(IWeaponAI& ai, int n = 1) {
        for (int i = 0; i < n; ++i) {
            StepFrame();
            ai.UpdateAI();
        }
    }
    engine::Vector3 Error() const { return bot.rotator->_aimError; }
    // Drawn within [-range, range] on x and z, none on y.
    void ExpectErrorWithin(float range) const {
        EXPECT_LE(std::abs(Error().x), range);
        EXPECT_LE(std::abs(Error().z), range);
        EXPECT_EQ(Error().y, 0);
        EXPECT_NE(Error(), engine::Vector3::zero);
    }
    GunSO asset;
    TriggerGun* gun = nullptr;
    testing_support::FakeBot bot;
};

// Every type but the roller has a maker; the roller and values outside the enumeration name
// themselves.
TEST_F(WeaponAITest, FactoryTable) {
    struct Case {
        WeaponType type;
        const char* made;  // "auto", "tommy", the charge AI's name or the exception text
    };
    const Case cases[] = {
        {WeaponType::Pistol, "auto"},       {WeaponType::MachineGun, "auto"},
        {WeaponType::Bloblobber, "auto"},   {WeaponType::AutomaticRifle, "auto"},
        {WeaponType::TommyGun, "tommy"},    {WeaponType::Roller, "No type Roller found"},
        {WeaponType::SniperRifle, "sniper"},
        {WeaponType::AutomaticSniperRifle, "automatic sniper"},
        {WeaponType::AutomaticGrenadeGun, "automatic grenade"},
        {static_cast<WeaponType>(40), "No type 40 found"},
    };
    for (const Case& c : cases) {
        std::string got;
        try {
            auto ai = WeaponAIFactory::FactoryAI(c.type, &bot);
            got = dynamic_cast<TommyGunAI*>(ai.get())               ? "tommy"
                  : dynamic_cast<AutoGunAI*>(ai.get())              ? "auto"
                  : dynamic_cast<SniperRifleAI*>(ai.get())          ? "sniper"
                  : dynamic_cast<AutomaticSniperRifleAI*>(ai.get()) ? "automatic sniper"
                  : dynamic_cast<AutomaticGrenadeGunAI*>(ai.get())  ? "automatic grenade"
                                                                    : "?";
        } catch (const engine::Exception& e) {
            got = e.what();
        }
        EXPECT_EQ(got, c.made) << static_cast<int>(c.type);
    }
}

// Entering the run with the pause phase while the gun still fires from a fight leaves it
// firing until the next firing phase has run out; the wobble redraws only in a fight.
TEST_F(WeaponAITest, StreamAIFightThenPauseKeepsFiring) {
    AutoGunAI ai(&bot);
    ai.BotSpawned();
    EXPECT_TRUE(gun->IsActivated());
    ai.BotStartFight();
    EXPECT_TRUE(gun->held);
    ExpectErrorWithin(5);
    const engine::Vector3 drawn = Error();
    Tick(ai, 59);
    EXPECT_EQ(Error(), drawn);
    Tick(ai, 2);  // one nominal second of ticks: redrawn
    EXPECT_NE(Error(), drawn);
    ExpectErrorWithin(5);
    ai.BotStopFight();
    EXPECT_EQ(Error(), engine::Vector3::zero);
    EXPECT_TRUE(gun->held);
    // Draw until the run starts with the pause phase.
    for (int i = 0; i < 50 && ai.Phase() != 0; ++i) ai.BotStartRun();
    ASSERT_EQ(ai.Phase(), 0);
    gun->starts = gun->stops = 0;
    // The pause (at most 3 s of ticks) ends in a firing phase; the gun never stopped meanwhile.
    int ticks = 0;
    while (ai.Phase() == 0 && ticks < 200) Tick(ai), ++ticks;
    EXPECT_GE(ticks, 2 * 60);
    EXPECT_EQ(ai.Phase(), 1);
    EXPECT_EQ(gun->stops, 0);
    while (ai.Phase() == 1 && ticks < 1000) Tick(ai), ++ticks;
    EXPECT_EQ(gun->stops, 1);
    EXPECT_FALSE(gun->held);
    EXPECT_EQ(Error(), engine::Vector3::zero);  // no wobble outside a fight
    ai.BotStartHeal();
    EXPECT_EQ(ai.Phase(), -1);
    ai.BotDead();
    EXPECT_FALSE(gun->IsActivated());
}

// Phases count ticks, not game time: a brain ticking every 4th frame stretches them fourfold.
TEST_F(WeaponAITest, StreamPhasesCountTicks) {
    TommyGunAI ai(&bot);
    ai.BotStartFight();
    ExpectErrorWithin(3);
    ai.BotStopFight();
    for (int i = 0; i < 50 && ai.Phase() != 1; ++i) ai.BotStartRun();
    ASSERT_EQ(ai.Phase(), 1);
    int frames = 0, ticks = 0;
    while (ai.Phase() == 1 && ticks < 700) {
        StepFrames(4);
        frames += 4;
        ai.UpdateAI();
        ++ticks;
    }
    EXPECT_EQ(ai.Phase(), 0);
    EXPECT_GE(ticks, 2 * 60);
    EXPECT_LE(ticks, 10 * 60 + 1);
    EXPECT_EQ(frames, ticks * 4);
}

// The charge-and-release rhythm: a charge of 0 fires on the first recharged tick; a pause begun
// while idle carries on into a fight, measured against the fight's new pause length.
struct ChargeAI : BaseWeaponAI, IWeaponAI {
    using BaseWeaponAI::BaseWeaponAI;
    int shots = 0, aims = 0;
    float idleWait = 1, fightWait = 0.5f;
    void UpdateIdleChargeTime() override {
        _waitDuration = idleWait;
        _chargeDuration = 0;
    }
    void UpdateFightChargeTime() override {
        _waitDuration = fightWait;
        _chargeDuration = 0;
    }
    void BotStartRun() override { BaseWeaponAI::BotStartRun(); }
    void BotStartJump() override { BaseWeaponAI::BotStartJump(); }
    void BotStartFight() override { BaseWeaponAI::BotStartFight(); }
    void BotStopFight() override { BaseWeaponAI::BotStopFight(); }
    void BotStartUnderSwim() override { BaseWeaponAI::BotStartUnderSwim(); }
    void BotStartHeal() override { BaseWeaponAI::BotStartHeal(); }
    void BotDead() override { BaseWeaponAI::BotDead(); }
    void BotSpawned() override { BaseWeaponAI::BotSpawned(); }
    void UpdateAI() override {
        auto aim = [&] { aims++; };
        auto shot = [&] {
            shots++;
            if (_isShootIdle) UpdateIdleChargeTime();
            if (_isShootFight) UpdateFightChargeTime();
        };
        if (_isShootIdle) WaitRechargeAimShoot(aim, shot);
        if (_isShootFight) WaitRechargeAimShoot(aim, shot);
    }
    bool Waiting() const { return _isWaiting; }
};

TEST_F(WeaponAITest, ChargeRhythmCarriesAPauseIntoTheFight) {
    ChargeAI ai(gun, &bot);
    ai.BotSpawned();
    ai.BotStartRun();
    gun->_weaponRecharge->IsRecharged = false;
    Tick(ai, 3);
    EXPECT_EQ(ai.aims, 3);  // aimed every tick, never fires unrecharged
    EXPECT_EQ(ai.shots, 0);
    gun->_weaponRecharge->IsRecharged = true;
    Tick(ai);
    EXPECT_EQ(ai.shots, 1);
    EXPECT_TRUE(ai.Waiting());
    EXPECT_EQ(gun->starts, 0);  // the first shot needs no StartAim
    Tick(ai, 20);               // a third of the 1 s idle pause
    ai.BotStartFight();         // the fight's pause is 0.5 s: about 10 ticks more
    int ticks = 0;
    while (ai.Waiting() && ticks < 100) Tick(ai), ++ticks;
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 12);
    EXPECT_EQ(gun->starts, 1);
    ai.BotStopFight();
    EXPECT_EQ(Error(), engine::Vector3::zero);
    ai.BotDead();
    EXPECT_GE(gun->stops, 1);
    EXPECT_FALSE(gun->IsActivated());
}

}  // namespace
