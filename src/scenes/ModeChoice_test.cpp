// The menu's mode buttons: a tap on each, where the input script puts it, reaches the menu's mode
// start with its own mode (and no other button's).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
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
