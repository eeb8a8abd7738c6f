// The aim registry as the main scene builds it: the player's shared aims in its slots and the
// bots' pools filled, so a bot's aim is lent and taken back there.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/SceneManager.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "weapons/WeaponAim.h"

namespace {

using namespace Tolvern;

class WeaponAimSceneTest : public engine::testing::EngineTest {};

TEST_F(WeaponAimSceneTest, MainSceneFillsTheAimSlotsAndPools) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
    ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    Weapon::ShotGunAim* cone = Weapon::WeaponAim::ShotGunAimSlot;
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->gameObject()->scene().name(), Scenes::kMainScene);
    ASSERT_NE(cone->_aim, nullptr);
    EXPECT_FALSE(cone->_aim->activeSelf());  // hidden until the player aims
    ASSERT_NE(Weapon::WeaponAim::GetRifleAim(true), nullptr);
    Weapon::ISniperRifleAim* botAim = Weapon::WeaponAim::GetRifleAim(false);
    ASSERT_NE(botAim, nullptr);
    const int left = Weapon::WeaponAim::SniperRifleBotAimPool->Count();
    Weapon::WeaponAim::ReturnSniperRifleBotAim(botAim);
    EXPECT_EQ(Weapon::WeaponAim::SniperRifleBotAimPool->Count(), left + 1);
    ASSERT_NE(Weapon::WeaponAim::GetAutomaticSniperRifleAim(false), nullptr);
    // The trajectory aims: the player's drawn ones hidden, the bots' lent and taken back.
    Weapon::BazookaPlayerAim* bazooka = Weapon::WeaponAim::BazookaAimSlot;
    ASSERT_NE(bazooka, nullptr);
    EXPECT_EQ(Weapon::WeaponAim::GetBazookaAim(true), bazooka);
    ASSERT_NE(bazooka->_circleTransform, nullptr);
    EXPECT_FALSE(bazooka->_circleTransform->gameObject()->activeSelf());
    Weapon::GrenadeGunPlayerAim* grenade = Weapon::WeaponAim::GrenadeGunAimSlot;
    ASSERT_NE(grenade, nullptr);
    ASSERT_NE(grenade->_line, nullptr);
    EXPECT_FALSE(grenade->_line->enabled);
    EXPECT_EQ(grenade->_line->positionCount(), grenade->_pointsCount);
    ASSERT_NE(Weapon::WeaponAim::BazookaBotAimPool, nullptr);
    ASSERT_NE(Weapon::WeaponAim::GrenadeGuBotAimPool, nullptr);
    const int bazookas = Weapon::WeaponAim::BazookaBotAimPool->Count();
    Weapon::IBazookaAim* bazookaBot = Weapon::WeaponAim::GetBazookaAim(false);
    ASSERT_NE(dynamic_cast<Weapon::BazookaBotAim*>(bazookaBot), nullptr);
    Weapon::WeaponAim::ReturnBazookaBotAim(bazookaBot);
    Weapon::WeaponAim::ReturnBazookaBotAim(bazookaBot);  // a second return is ignored
    Weapon::WeaponAim::ReturnBazookaBotAim(bazooka);     // as is the player's aim
    EXPECT_EQ(Weapon::WeaponAim::BazookaBotAimPool->Count(), bazookas);
    Weapon::IGrenadeGunAim* grenadeBot = Weapon::WeaponAim::GetGrenadeGunAim(false);
    ASSERT_NE(dynamic_cast<Weapon::GrenadeGunBotAim*>(grenadeBot), nullptr);
    EXPECT_FALSE(logs().Contains("already being activated"));
}

}  // namespace
