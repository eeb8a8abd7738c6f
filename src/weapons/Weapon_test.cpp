/*
 * Tests what the weapon base class does for its guns: activation, damage, disabling, hiding and
 * the developer fire key. A small counting gun records the calls it receives, and the fixture
 * wires it to a stats asset, a cooldown and a rotator on the same object. Several tests check
 * order as well as outcome, since listeners can see the gun in the middle of a change.
 */
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include "economy/GunSO.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "weapons/Pistol.h"
#include "support/EngineTest.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace {

using namespace Tolvern;
using Tolvern::Weapon::WeaponRecharge;
using Tolvern::Weapon::WeaponRotator;

// Records its hook calls: counts for activation and deactivation, and a string for the effects,
// where + is a start and - a stop, so order and number can be compared at once.
class CountingGun : public Tolvern::Weapon::Weapon {
public:
    int activations = 0, deactivations = 0;
    bool activeSeenOnActivate = true;
    std::string fx;
    void StartShotFXAsync() override { fx += "+"; }
    void StopShotFXAsync() override { fx += "-"; }

protected:
    void ActivateWeapon() override {
        activations++;
        // Starts as true above, so a false afterwards proves both that the handler ran and that
        // the gun was not yet marked active.
        activeSeenOnActivate = IsActivated();
    }
    void DeactivateWeapon() override {
        deactivations++;
        // The base version has to run too, as the test also counts the OnDeactivateWeapon event.
        Weapon::DeactivateWeapon();
    }
};

class WeaponTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        asset._weaponType = WeaponType::Bazooka;
        asset.DefaultDamage = 20;
        auto* go = engine::GameObject::Create("Gun");
        gun = go->AddComponent<CountingGun>();
        gun->Stats = &asset;
        gun->_weaponRecharge = go->AddComponent<WeaponRecharge>();
        gun->_weaponRotator = go->AddComponent<WeaponRotator>();
    }
    GunSO asset;
    CountingGun* gun = nullptr;
};

TEST_F(WeaponTest, ActivationRunsItsHandlersOncePerChange) {
    int deactivatedEvents = 0;
    gun->OnDeactivateWeapon.Add([&] { deactivatedEvents++; });
    // The gun has not been activated yet, so this must do nothing; the doubled calls further down
    // check the same for repeats.
    gun->TryDeactivateWeapon();
    EXPECT_EQ(gun->deactivations, 0);
    gun->TryActivateWeapon();
    gun->TryActivateWeapon();
    EXPECT_EQ(gun->activations, 1);
    EXPECT_FALSE(gun->activeSeenOnActivate);  // the handler runs before the flag is set
    EXPECT_TRUE(gun->IsActivated());
    gun->TryDeactivateWeapon();
    gun->TryDeactivateWeapon();
    EXPECT_EQ(gun->deactivations, 1);
    EXPECT_EQ(deactivatedEvents, 1);
    EXPECT_EQ(gun->Type(), WeaponType::Bazooka);
}

TEST_F(WeaponTest, DamageByLevelAndTokenBonuses) {
    gun->SetStats(1);
    EXPECT_EQ(gun->Damage(), 20);
    gun->SetStats(3);
    EXPECT_EQ(gun->Damage(), 40);
    // The bonus is a share of the default damage, not of the levelled damage: 10 percent of 20 is
    // 2, so two bonuses turn 40 into 44. Compounding on 40 would give 48.4.
    gun->IncreaseDamageByPercent(10);
    gun->IncreaseDamageByPercent(10);
    EXPECT_FLOAT_EQ(gun->Damage(), 44);
    EXPECT_TRUE(logs().Contains("Bazooka IncreaseDamage by 2"));
    // Setting the stats again drops the bonuses, so the same level is back at 40.
    gun->SetStats(3);
    EXPECT_EQ(gun->Damage(), 40);
}

TEST_F(WeaponTest, DisablingForgetsTheHolder) {
    int torsoCalls = 0, disabled = 0;
    gun->_weaponRotator->OnAngleSet.Add([&](float) { torsoCalls++; });
    gun->OnDisableWeapon.Add([&] { disabled++; });
    // Starts a cooldown, so that the recharged state after disabling is the work of DisableWeapon.
    gun->_weaponRecharge->OnShoot();
    gun->DisableWeapon();
    // The angle is still stored after disabling, but the former holder's listener no longer hears
    // of it.
    gun->SetTorsoAngle(20);
    EXPECT_EQ(torsoCalls, 0);
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(gun->_weaponRecharge->IsRecharged);
    EXPECT_EQ(gun->_weaponRotator->CurrentAngle(), 20);
}

TEST_F(WeaponTest, DisableDropsTheRigFirstAndResetsTheCooldownLast) {
    gun->_weaponRotator->OnAngleSet.Add([](float) {});
    gun->_weaponRecharge->OnShoot();
    bool rigGone = false, stillRecharging = false;
    // This listener looks at the gun from inside DisableWeapon: the rig's listeners must be gone
    // already, while the cooldown is still running and ends only after the event.
    gun->OnDisableWeapon.Add([&] {
        rigGone = !gun->_weaponRotator->OnAngleSet.HasListeners();
        stillRecharging = !gun->_weaponRecharge->IsRecharged;
    });
    gun->DisableWeapon();
    EXPECT_TRUE(rigGone);
    EXPECT_TRUE(stillRecharging);
    EXPECT_TRUE(gun->_weaponRecharge->IsRecharged);
}

TEST_F(WeaponTest, HideAndShowSetTheLocalScale) {
    // Starts at 2 to show that ShowGun sets the scale to 1 and does not restore the one from
    // before hiding.
    gun->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
    gun->HideGun();
    EXPECT_EQ(gun->transform()->localScale(), engine::Vector3::zero);
    gun->ShowGun();
    EXPECT_EQ(gun->transform()->localScale(), engine::Vector3::one);
}

// The developer Z key, read after the frame's updates: cosmetic fire while held, its stop on
// the release frame; nothing in a release build, nothing on the pistol.
TEST_F(WeaponTest, DeveloperKeyPlaysTheCosmeticFireInDeveloperBuildsOnly) {
    struct Case {
        bool developerBuild;
        const char* expected;
    };
    // Three held frames give three starts and the release frame one stop; the second frame after
    // the release adds nothing.
    for (Case c : {Case{true, "+++-"}, Case{false, ""}}) {
        engine::Application::isDebugBuild = c.developerBuild;
        gun->fx.clear();
        StepFrame();
        engine::Input::SetKey(engine::KeyCode::Z, true);
        StepFrames(3);
        engine::Input::SetKey(engine::KeyCode::Z, false);
        StepFrames(2);
        EXPECT_EQ(gun->fx, c.expected) << c.developerBuild;
    }
    // The build flag is static, so it is put back for the tests that follow.
    engine::Application::isDebugBuild = false;
}

TEST_F(WeaponTest, ThePistolHasNoDeveloperKey) {
    struct FxPistol : Tolvern::Weapon::Pistol {
        // Starts and stops share one counter, so 0 rules out both.
        int fx = 0;
        void StartShotFXAsync() override { fx++; }
        void StopShotFXAsync() override { fx++; }
    };
    auto* pistol = engine::GameObject::Create("Pistol")->AddComponent<FxPistol>();
    engine::Application::isDebugBuild = true;
    engine::Input::SetKey(engine::KeyCode::Z, true);
    StepFrames(2);
    engine::Input::SetKey(engine::KeyCode::Z, false);
    StepFrames(2);
    engine::Application::isDebugBuild = false;
    EXPECT_EQ(pistol->fx, 0);
    // The fixture's ordinary gun lives through the same frames and reacts to the key, two starts
    // and a stop, which shows that the pistol's silence is its own.
    EXPECT_EQ(gun->fx, "++-");
}

}  // namespace
