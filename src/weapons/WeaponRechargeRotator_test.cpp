/*
 * Tests the cooldown and the pitch of a gun by stepping frames of known length and calling the
 * parts by hand. Both parts sit on one gun object and read the frame time, so a frame must be
 * stepped before the call that uses it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace {

using namespace Tolvern::Weapon;

class GunParts : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gun = engine::GameObject::Create("Gun");
        recharge = gun->AddComponent<WeaponRecharge>();
        rotator = gun->AddComponent<WeaponRotator>();
        rotator->_rotateTransform = gun->transform();
    }
    // One frame of `dt`; the gun parts then read it as the frame time.
    void Frame(double dt) { StepFrame(dt); }

    engine::GameObject* gun = nullptr;
    WeaponRecharge* recharge = nullptr;
    WeaponRotator* rotator = nullptr;
};

TEST_F(GunParts, CooldownReportsChargeAndEndsOnce) {
    recharge->_rechargeDuration = 0.5f;
    std::vector<float> charges;
    int recharged = 0;
    recharge->OnChargeChanged.Add([&](float c) { charges.push_back(c); });
    recharge->OnRecharged.Add([&] { recharged++; });
    recharge->OnShoot();
    // Each tick takes 0.125 from 0.5, so the first leaves 0.375 and reports 1 - 0.375 / 0.5 =
    // 0.25. The fourth reaches 0; the fifth and sixth find the gun recharged and report nothing.
    // These fractions are exact in binary, so the floats can be compared for equality.
    for (int i = 0; i < 6; i++) {
        Frame(0.125);
        recharge->TryRechrge();
    }
    EXPECT_EQ(charges, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(recharged, 1);
    EXPECT_TRUE(recharge->IsRecharged);

    // A reset mid-cooldown ends it silently.
    recharge->OnShoot();
    Frame(0.125);
    recharge->TryRechrge();
    recharge->ToDefault();
    EXPECT_TRUE(recharge->IsRecharged);
    EXPECT_EQ(recharge->_rechargeTimer, 0);
    // The gun counts as recharged after the reset, so this tick returns at once and the event
    // count stays at 1.
    recharge->TryRechrge();
    EXPECT_EQ(recharged, 1);
}

TEST_F(GunParts, TimeScaleZeroHoldsTheCooldown) {
    recharge->_rechargeDuration = 0.5f;
    recharge->OnShoot();
    // At time scale 0 the frame time is 0, so a tick subtracts nothing and the timer keeps its
    // full 0.5.
    SetTimeScale(0);
    Frame(0.125);
    recharge->TryRechrge();
    EXPECT_FALSE(recharge->IsRecharged);
    EXPECT_EQ(recharge->_rechargeTimer, 0.5f);
}

TEST_F(GunParts, PitchSetsTheGunAndTellsTheArmRig) {
    std::vector<float> told;
    rotator->OnAngleSet.Add([&](float a) { told.push_back(a); });
    rotator->SetTorsoAngle(30);
    // The gun turns by the negated angle, and -30 degrees reads back as 330.
    EXPECT_NEAR(gun->transform()->localEulerAngles().x, 330, 1e-3);
    EXPECT_NEAR(gun->transform()->localEulerAngles().y, 0, 1e-3);
    EXPECT_EQ(told, std::vector<float>{-30});

    rotator->SetTorsoAngle(0);
    // 0.02 x 20 closes 0.4 of the gap, from 0 to 4 of 10; a 0.05 frame gives a factor of 1 and
    // lands on 10.
    Frame(0.02);
    rotator->LerpToRotation(10);
    EXPECT_NEAR(rotator->CurrentAngle(), 4, 1e-5);
    rotator->SetTorsoAngle(0);
    Frame(0.05);
    rotator->LerpToRotation(10);
    EXPECT_FLOAT_EQ(rotator->CurrentAngle(), 10);

    rotator->DisableWeapon();
    told.clear();
    // Only the listeners are gone: the gun itself still pitches, to -5 degrees, read back as 355.
    rotator->SetTorsoAngle(5);
    EXPECT_TRUE(told.empty());
    EXPECT_NEAR(gun->transform()->localEulerAngles().x, 355, 1e-3);
}

}  // namespace
