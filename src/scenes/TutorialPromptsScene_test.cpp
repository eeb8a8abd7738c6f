// The tutorial level's prompts through the real main scene: the first stage shows its label and
// the finger's figure-eight, and the level's stage events hand the screen over to the fight.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "match/TutorialController.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/tutorial_level/Hint.h"
#include "ui/tutorial_level/TutorialPrompts.h"

namespace Tolvern {
namespace {

class TutorialPromptsSceneTest : public engine::testing::EngineTest {};

TEST_F(TutorialPromptsSceneTest, TheFirstStageShowsItsPromptsAndTheStageEventsHandOverToTheFight) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    engine::InputScript script;
    ASSERT_FALSE(script.Parse("2.5 click MainMenu/Canvas/ModeField/TutorialButton\n"));
    TutorialUI* ui = nullptr;
    TutorialController* controller = nullptr;
    engine::Vector2 firstFinger;
    bool moved = false;
    for (int i = 0; i < 60 * 8 && !moved; ++i) {
        script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
        StepFrame();
        if (!controller) controller = engine::FindObjectOfType<TutorialController>(true);
        if (!ui) ui = engine::FindObjectOfType<TutorialUI>(true);
        if (!ui || !ui->_moveText->activeSelf() || !ui->_fingerTransform->gameObject()->activeSelf()) continue;
        const engine::Vector2 at = ui->_fingerTransform->anchoredPosition;
        if (firstFinger == engine::Vector2()) firstFinger = at;
        moved = (at - firstFinger).magnitude() > 5;
    }
    EXPECT_FALSE(script.failed());
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(moved) << "the finger's figure-eight never moved";
    EXPECT_FALSE(ui->_fightText->activeSelf());

    // The stage's end and the next one's start, as the controller raises them.
    controller->_onStageDone.Invoke("move_player");
    controller->_onStageStarted.Invoke("kill_enemy");
    EXPECT_FALSE(ui->_moveText->activeSelf());
    EXPECT_FALSE(ui->_fingerTransform->gameObject()->activeSelf());
    EXPECT_TRUE(ui->_fightText->activeSelf());
    // The level's own hint grows in when switched on, in a quarter of a second.
    controller->_fightHint->Enable(true);
    StepFrames(16);
    EXPECT_FLOAT_EQ(controller->_fightHint->transform()->localScale().x, 1);
}

}  // namespace
}  // namespace Tolvern
