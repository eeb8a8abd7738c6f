#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Game.h"
#include "economy/GunSO.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "saves/Save.h"
#include "support/EngineTest.h"

namespace {

using Tolvern::Game;
using Tolvern::WeaponManager;
using Tolvern::WeaponType;

class WeaponManagerTest : public testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(21); }
    void TearDown() override {
        WeaponManager::UseBotDebugWeapon = false;
        WeaponManager::UseRandomBotWeapon = false;
        WeaponManager::DebugBotWeapon = WeaponType::Pistol;
        WeaponManager::_gunsSO.clear();
        WeaponManager::_currentGun = nullptr;
        Game::SetLevelCount(0);
    }
    std::set<WeaponType> Draw(int n = 400) {
        std::set<WeaponType> seen;
        for (int i = 0; i < n; i++) seen.insert(WeaponManager::GetBotWeapon());
        return seen;
    }
};

TEST_F(WeaponManagerTest, BotGunsOpenUpWithLevelsPlayed) {
    Game::SetLevelCount(3);
    EXPECT_EQ(Draw(), std::set<WeaponType>{WeaponType::Pistol});
    Game::SetLevelCount(4);
    EXPECT_EQ(Draw(), (std::set<WeaponType>{WeaponType::Pistol, WeaponType::Bazooka}));
    Game::SetLevelCount(23);
    EXPECT_EQ(Draw(), (std::set<WeaponType>{WeaponType::Pistol, WeaponType::Bazooka, WeaponType::MachineGun,
                                            WeaponType::SniperRifle, WeaponType::Bloblobber,
                                            WeaponType::AutomaticRifle, WeaponType::GrenadeGun,
                                            WeaponType::ShotGun}));
}

TEST_F(WeaponManagerTest, DeveloperSwitches) {
    Game::SetLevelCount(0);
    WeaponManager::UseRandomBotWeapon = true;
    EXPECT_EQ(Draw().size(), 8u);
    WeaponManager::UseRandomBotWeapon = false;
    WeaponManager::UseBotDebugWeapon = true;
    WeaponManager::DebugBotWeapon = WeaponType::Roller;
    EXPECT_EQ(Draw(20), std::set<WeaponType>{WeaponType::Roller});
}

TEST_F(WeaponManagerTest, TableIndexOutsideThrows) {
    EXPECT_EQ(WeaponManager::GetWeaponOfIndex(7), WeaponType::ShotGun);
    for (int bad : {-1, 8}) {
        try {
            WeaponManager::GetWeaponOfIndex(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::Exception& e) {
            EXPECT_EQ(e.Message(), "No weapon of index: " + std::to_string(bad));
        }
    }
}

TEST_F(WeaponManagerTest, FindsTheFirstItemOfAType) {
    Tolvern::GunSO pistol, bazooka, bazooka2;
    bazooka._weaponType = bazooka2._weaponType = WeaponType::Bazooka;
    WeaponManager::_gunsSO = {&pistol, &bazooka, &bazooka2};
    EXPECT_EQ(WeaponManager::FindGunSOByWeaponType(WeaponType::Bazooka), &bazooka);
    EXPECT_EQ(WeaponManager::FindGunSOByWeaponType(WeaponType::ShotGun), nullptr);
}

class PlayerWeaponChoice : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        WeaponManager::_gunsSO.clear();
        WeaponManager::_currentGun = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(PlayerWeaponChoice, FirstRunTakesThePistolAndSavesIt) {
    Tolvern::GunSO pistol, bazooka;
    bazooka._weaponType = WeaponType::Bazooka;
    bazooka.Level = 2;
    ASSERT_FALSE(Tolvern::Saves::Save::PlayerGun.IsSaveExist());
    WeaponManager::Init({&pistol, &bazooka}, nullptr);
    EXPECT_EQ(WeaponManager::CurrentGun(), &pistol);
    EXPECT_TRUE(Tolvern::Saves::Save::PlayerGun.IsSaveExist());
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::Pistol);
    EXPECT_TRUE(logs().Contains("SetPlayerWeapon Pistol, save True"));

    WeaponManager::SetPlayerWeapon(WeaponType::Bazooka, false);
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::Bazooka);
    EXPECT_EQ(WeaponManager::PlayerWeaponLevel(), 2);
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::Pistol);
    EXPECT_TRUE(logs().Contains("SetPlayerWeapon Bazooka, save False"));

    // The next start restores the saved choice.
    WeaponManager::SetPlayerWeapon(WeaponType::Bazooka, true);
    WeaponManager::Init({&pistol, &bazooka}, nullptr);
    EXPECT_EQ(WeaponManager::CurrentGun(), &bazooka);
}

}  // namespace
