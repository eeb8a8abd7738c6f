// The menu's mode buttons: a tap on each, where the input script puts it, reaches the menu's mode
// start with its own mode (and no other button's).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/FindObjects.h"
#include "engine/time/Time.h"
#include "economy/ShopController.h"
#include "economy/inventory/ShopTabs.h"
#include "ui/GameModeButton.h"
#include "ui/GameModeField.h"
#include <algorithm>
#include "saves/Save.h"
#include "scenes/ModeChoice.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

struct ModeButtonCase {
    const char* button;
    const char* mode;  // as the menu's mode start logs it
};

class ModeChoiceTest : public engine::testing::EngineTest, public testing::WithParamInterface<ModeButtonCase> {};

TEST_P(ModeChoiceTest, EachModeButtonStartsItsModeThroughTheMenuStart) {
    const ModeButtonCase& c = GetParam();
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    Saves::Save::_BattlePass::SaveBatllePassCups(Scenes::kRoyalBattleCups);  // royal battle open
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    engine::InputScript script;
    ASSERT_FALSE(script.Parse(std::string("2.5 click MainMenu/Canvas/ModeField/") + c.button));
    for (int i = 0; i < 200 && !logs().Contains("EnableGameMode"); ++i) {
        script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
        StepFrame();
    }
    EXPECT_FALSE(script.failed());
    EXPECT_EQ(logs().Count("EnableGameMode"), 1);
    EXPECT_TRUE(logs().Contains(std::string("EnableGameMode: ") + c.mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeChoiceTest,
                         testing::Values(ModeButtonCase{"TutorialButton", "Tutorial"},
                                         ModeButtonCase{"TeamBrawlButton", "TeamBrawl"},
                                         ModeButtonCase{"RoyalBattleButton", "RoyalBattle"},
                                         ModeButtonCase{"DeathmatchButton", "Deathmatch"}),
                         [](const testing::TestParamInfo<ModeButtonCase>& i) { return std::string(i.param.mode); });

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

struct CupsCase {
    int cups;
    bool open;
};

class RoyalBattleLockTest : public engine::testing::EngineTest, public testing::WithParamInterface<CupsCase> {};

// The royal-battle button in the real menu: locked below its cups, open from exactly them on,
// and the unlock is stored with the player statistics.
TEST_P(RoyalBattleLockTest, TheButtonOpensAtExactlyItsCups) {
    const CupsCase& c = GetParam();
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    Saves::Save::_BattlePass::SaveBatllePassCups(c.cups);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    engine::InputScript script;
    ASSERT_FALSE(script.Parse("2.5 click MainMenu/Canvas/ModeField/RoyalBattleButton"));
    for (int i = 0; i < 200; ++i) {
        script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
        StepFrame();
    }
    auto* field = engine::FindObjectOfType<GameModeField>(true);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->CupsToUnlock(), std::max(0, Scenes::kRoyalBattleCups - c.cups));
    EXPECT_EQ(field->BattleRoyale()->IsLocked(), !c.open);
    EXPECT_EQ(engine::GameObject::Find("MainMenu/Canvas/ModeField/RoyalBattleButton/Lock") != nullptr, !c.open);
    EXPECT_EQ(logs().Contains("EnableGameMode: RoyalBattle"), c.open);
    EXPECT_EQ(logs().Contains("RoyalBattleButton is not interactable"), !c.open);
    EXPECT_EQ(field->GameModes()[GameMode::RoyalBattle], c.open);
    bool stored = false;
    if (Saves::Save::Stats.IsSaveExist()) Saves::Save::Stats.Load().GameModes.TryGetValue(GameMode::RoyalBattle, stored);
    EXPECT_EQ(stored, c.open);
}

INSTANTIATE_TEST_SUITE_P(Cups, RoyalBattleLockTest,
                         testing::Values(CupsCase{0, false}, CupsCase{49, false}, CupsCase{50, true},
                                         CupsCase{51, true}),
                         [](const testing::TestParamInfo<CupsCase>& i) { return std::to_string(i.param.cups); });

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

struct ShopTapCase {
    const char* name;
    const char* lines;
    bool opens;
};

class MenuShopTap : public engine::testing::EngineTest, public testing::WithParamInterface<ShopTapCase> {};

// The menu's figure opens the shop, on its weapon tab, on a quick tap; a press held past a tenth
// of a second and then released opens nothing.
TEST_P(MenuShopTap, OpensTheShopOnAQuickTapOnly) {
    const ShopTapCase& c = GetParam();
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    engine::InputScript script;
    ASSERT_FALSE(script.Parse(c.lines));
    for (int i = 0; i < 240; ++i) {
        script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
        StepFrame();
    }
    auto* shop = engine::FindObjectOfType<ShopController>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(script.failed());
    EXPECT_EQ(shop->IsOpen(), c.opens);
    // The figure holds a gun: its tap opens the inventory on the weapon tab.
    if (c.opens) {
        auto* tabs = engine::FindObjectOfType<ShopTabs>(true);
        ASSERT_TRUE(tabs && tabs->_gunTab);
        EXPECT_EQ(tabs->CurrentTab(), tabs->_gunTab);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, MenuShopTap,
                         testing::Values(ShopTapCase{"Tap", "2.5 click MainMenu/Canvas/ShopTap\n", true},
                                         ShopTapCase{"LongPress", "2.5 touch down 0 173 320\n2.8 touch up 0\n", false}),
                         [](const testing::TestParamInfo<ShopTapCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace Tolvern
