#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include "economy/GunSO.h"
#include "support/EngineTest.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace {

using namespace Tolvern;
using Tolvern::Weapon::WeaponRecharge;
using Tolvern::Weapon::WeaponRotator;

class CountingGun : public Tolvern::Weapon::Weapon {
public:
    int activations = 0, deactivations = 0;
    bool activeSeenOnActivate = true;

protected:
    void ActivateWeapon() override {
        activations++;
        activeSeenOnActivate = IsActivated();
    }
    void DeactivateWeapon() override {
        deactivations++;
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
    gun->IncreaseDamageByPercent(10);
    gun->IncreaseDamageByPercent(10);
    EXPECT_FLOAT_EQ(gun->Damage(), 44);
    EXPECT_TRUE(logs().Contains("Bazooka IncreaseDamage by 2"));
    gun->SetStats(3);
    EXPECT_EQ(gun->Damage(), 40);
}

TEST_F(WeaponTest, DisablingForgetsTheHolder) {
    int torsoCalls = 0, disabled = 0;
    gun->_weaponRotator->OnAngleSet.Add([&](float) { torsoCalls++; });
    gun->OnDisableWeapon.Add([&] { disabled++; });
    gun->_weaponRecharge->OnShoot();
    gun->DisableWeapon();
    gun->SetTorsoAngle(20);
    EXPECT_EQ(torsoCalls, 0);
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(gun->_weaponRecharge->IsRecharged);
    EXPECT_EQ(gun->_weaponRotator->CurrentAngle(), 20);
}

}  // namespace
