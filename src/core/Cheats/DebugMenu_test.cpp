/*
 * Exercises the cheat panels by building small object trees in code, driving them through their
 * toggles, dropdown and press handlers, then reading back the static switches, label texts and
 * logs they change. Panels that need their references at activation are built on an inactive
 * object, wired, and only then activated. The last test loads the main scene instead.
 */
#include "core/Cheats/DebugMenu.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/AppLovinManager.h"
#include "saves/PlayerStatsData.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

class CheatsTest : public engine::testing::EngineTest {};

TEST_F(CheatsTest, WeaponTableMapsIndicesAndTheRollerHasNone) {
    const std::pair<int, WeaponType> table[] = {{0, WeaponType::Pistol},       {3, WeaponType::Bazooka},
                                                {4, WeaponType::Bloblobber},   {8, WeaponType::AutomaticGrenadeGun},
                                                {10, WeaponType::TommyGun},    {11, WeaponType::AutomaticSniperRifle},
                                                {12, WeaponType::Pistol},      {-1, WeaponType::Pistol}};
    // Index 12 is past the dropdown's twelve entries and -1 is below them; both fall back to
    // Pistol.
    for (auto [index, weapon] : table) EXPECT_EQ(WeaponOfDropdownIndex(index), weapon) << index;
    EXPECT_EQ(DropdownIndexOfWeapon(WeaponType::Roller), -1);
    EXPECT_EQ(DropdownIndexOfWeapon(WeaponType::TommyGun), 10);
}

TEST_F(CheatsTest, BotWeaponTogglesLeaveOnlyTheLastOneOn) {
    // These switches are static and outlive the test, so their values are saved here and put back
    // at the end. The checks in between are EXPECTs, which don't return early, so a failed one
    // still reaches the restore.
    const WeaponType savedWeapon = WeaponManager::DebugBotWeapon;
    const bool savedOne = WeaponManager::UseBotDebugWeapon, savedAll = WeaponManager::UseRandomBotWeapon;
    auto* go = engine::GameObject::Create("BotWeapon");
    go->SetActive(false);  // wired before it is created, as a scene does
    auto* panel = go->AddComponent<BotWeaponDebug>();
    panel->_enableOneToggle = engine::GameObject::Create("One")->AddComponent<engine::Toggle>();
    panel->_enableAllToggle = engine::GameObject::Create("All")->AddComponent<engine::Toggle>();
    panel->_dropDown = go->AddComponent<engine::Dropdown>();
    // Twelve entries give the indices 0 to 11, so the value 10 chosen below exists.
    panel->_dropDown->options.assign(12, "w");
    go->SetActive(true);
    panel->_enableOneToggle->SetIsOn(true);
    EXPECT_TRUE(WeaponManager::UseBotDebugWeapon);
    // Turning this toggle on has to clear the other one in both places, the static flag and the
    // visible toggle.
    panel->_enableAllToggle->SetIsOn(true);
    EXPECT_TRUE(WeaponManager::UseRandomBotWeapon);
    EXPECT_FALSE(WeaponManager::UseBotDebugWeapon);
    EXPECT_FALSE(panel->_enableOneToggle->isOn());
    panel->_dropDown->SetValue(10);
    EXPECT_EQ(WeaponManager::DebugBotWeapon, WeaponType::TommyGun);
    WeaponManager::DebugBotWeapon = savedWeapon;
    WeaponManager::UseBotDebugWeapon = savedOne;
    WeaponManager::UseRandomBotWeapon = savedAll;
}

TEST_F(CheatsTest, CheatsDebugWithoutAdvertisementObjectAndItsSaveLabel) {
    // The test covers the case of no advertisement object, so it stops here if one is present.
    ASSERT_EQ(AppLovinManager::Ad, nullptr);
    auto* go = engine::GameObject::Create("Cheats");
    go->SetActive(false);
    auto* cheats = go->AddComponent<CheatsDebug>();
    cheats->_saveText = go->AddComponent<engine::Text>();
    cheats->_enableADToggle = engine::GameObject::Create("Ad")->AddComponent<engine::Toggle>();
    go->SetActive(true);
    EXPECT_FALSE(cheats->_enableADToggle->isOn());
    cheats->_enableADToggle->SetIsOn(true);  // nothing to switch: no crash
    EXPECT_EQ(cheats->_saveText->text(), "Save is clear");
    // Default-constructed stats are enough for a save to count as existing.
    Saves::Save::Stats.Save(Saves::PlayerStatsData());
    cheats->RefreshSave();
    EXPECT_EQ(cheats->_saveText->text(), "Save exists");
    // The label has to follow without another RefreshSave call, unlike after the direct save
    // above.
    cheats->ClearSave();
    EXPECT_EQ(cheats->_saveText->text(), "Save is clear");
}

TEST_F(CheatsTest, UiHideFlipsOpacityAndCameraAndTestPackRoundTrips) {
    auto* go = engine::GameObject::Create("Hide");
    auto* hide = go->AddComponent<UIHideCheat>();
    hide->_group = go->AddComponent<engine::CanvasGroup>();
    hide->_camera = go->AddComponent<engine::Camera>();
    // The same handler hides and shows: the first press gives alpha 0 and a disabled camera, the
    // second restores both.
    hide->OnPress();
    EXPECT_EQ(hide->_group->alpha, 0);
    EXPECT_FALSE(hide->_camera->enabled());
    hide->OnPress();
    EXPECT_EQ(hide->_group->alpha, 1);
    EXPECT_TRUE(hide->_camera->enabled());

    int a = 0, b = 0;
    float f = 0;
    TestPack::fromUINT(TestPack::toUINT(12, 6, 0.683123f), a, b, f);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 6);
    // The fraction loses precision when packed, so it may differ by one part in 4194303 (2^22 -
    // 1); the two integers must come back exactly.
    EXPECT_NEAR(f, 0.683123f, 1.0f / 4194303);
    go->AddComponent<TestPack>()->Test();
    EXPECT_TRUE(logs().Contains("12, 6, 0.6831"));
}

TEST_F(CheatsTest, TestProgressFormula) {
    auto* p = engine::GameObject::Create("P")->AddComponent<TestProgress>();
    const struct {
        int level;
        float start;
        float add;
        int colour;
    } cases[] = {{0, 0, 1, -1}, {1, 0, 0.2f, 0}, {5, 0, 1, 0}, {7, 0.4f, 0.8f, 1}, {16, 0, 0.2f, 0}};
    for (auto c : cases) {
        p->_level = c.level;
        p->_defaultStart = c.start;
        p->Recompute();
        EXPECT_FLOAT_EQ(p->_progressionAdd, c.add) << c.level;
        EXPECT_EQ(p->_debugColorLevel, c.colour) << c.level;
    }
}

TEST_F(CheatsTest, TheMainSceneCarriesTheDebugMenuOnlyInBuildsWithCheats) {
    engine::SceneManager::LoadScene(Scenes::kMainScene);
    // Comparing two booleans checks both directions: the menu must be present with cheats built
    // and absent without them.
    EXPECT_EQ(engine::FindObjectOfType<DebugMenu>(true) != nullptr, Scenes::CheatsBuilt());
}

}  // namespace
}  // namespace Tolvern
