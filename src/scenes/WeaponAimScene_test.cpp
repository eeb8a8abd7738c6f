// The aim registry as the main scene builds it: the player's shared aims in its slots and the
// bots' pools filled, so a bot's aim is lent and taken back there.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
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
}

}  // namespace
