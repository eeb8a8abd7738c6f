#pragma once
// A test that plays the real main scene: the game starts as the headless app starts it (the
// weapons' content, the player's gun choice, the loader scene), with no network, and runs frames
// until the main menu has started.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Testing {

class MainSceneTest : public engine::testing::EngineTest {
protected:
    // Starts the game and steps to the main menu's start (at most 600 frames); a test whose
    // menu never starts fails here. `pistol` also chooses the pistol as the player's gun first.
    void StartToMainMenu(bool pistol = false) {
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        WeaponManager::Init(Scenes::WeaponContent::MakeForThisStart()->Guns(), nullptr);
        if (pistol) WeaponManager::SetPlayerWeapon(WeaponType::Pistol, false);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    }
};

}  // namespace Tolvern::Testing
