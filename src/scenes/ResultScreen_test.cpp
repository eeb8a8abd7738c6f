/*
 * Tests the next button on a bare WinController, with only BuildResultNextButton run and no scene
 * loaded. The cases show a result, invoke the button's click and check its visibility, the exit
 * event and the action.
 */
#include "scenes/ResultScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "support/EngineTest.h"
#include "ui/WinController.h"

namespace Tolvern::Scenes {
namespace {

class ResultNextButton : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = engine::GameObject::Create("WinScreen")->AddComponent<WinController>();
        BuildResultNextButton(screen);
        next = screen->_nextButton;
    }
    // The action is static and outlives a test, and one test's action captures a local string by
    // reference, so it is cleared here before the next test can run it.
    void TearDown() override {
        WinController::OnNextButtonAction = nullptr;
        EngineTest::TearDown();
    }
    void Click() { next->GetComponent<engine::Button>()->onClick.Invoke(); }

    WinController* screen = nullptr;
    engine::GameObject* next = nullptr;
};

TEST_F(ResultNextButton, ShownWithEachResultAndHiddenOnceItLeaves) {
    ASSERT_NE(next, nullptr);
    // The path scripts click it by.
    std::string path = next->name();
    // Prepends each parent up to the root: "NextButton", "Canvas/NextButton",
    // "WinScreen/Canvas/NextButton".
    for (engine::Transform* t = next->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    EXPECT_EQ(path, kNextButtonPath);
    EXPECT_FALSE(next->activeInHierarchy()) << "no result yet";
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        // The loss comes second, so it also proves that the button returns after the win's click
        // hid it.
        win ? screen->ShowWinField({}, 3) : screen->ShowLoseField({}, 3);
        EXPECT_TRUE(next->activeInHierarchy());
        EXPECT_TRUE(engine::InputScript::Shown(next));
        Click();
        EXPECT_FALSE(next->activeInHierarchy());
    }
}

// The screen's exit is heard before the action runs; an action that puts another in its place
// (the tutorial's hands the menu back) runs once, and the next press runs the new one.
TEST_F(ResultNextButton, ExitEventFirstThenTheActionAsItStands) {
    // One shared string records both the event and the actions, so the final comparison checks
    // their order as well as their number.
    std::string log;
    engine::EventToken token = WinController::OnExitMatchEndScene.Add([&log] { log += "exit "; });
    WinController::OnNextButtonAction = [&log] {
        log += "first ";
        WinController::OnNextButtonAction = [&log] { log += "second "; };
    };
    screen->ShowWinField({}, 1);
    Click();
    screen->ShowWinField({}, 1);
    Click();
    EXPECT_EQ(log, "exit first exit second ");
    WinController::OnExitMatchEndScene.Remove(token);
}

// Relies on the action being unset, which TearDown restores after each test.
TEST_F(ResultNextButton, NoActionSetOnlyLeavesTheScreen) {
    int exits = 0;
    engine::EventToken token = WinController::OnExitMatchEndScene.Add([&exits] { ++exits; });
    screen->ShowLoseField({}, 1);
    Click();
    EXPECT_EQ(exits, 1);
    WinController::OnExitMatchEndScene.Remove(token);
}

}  // namespace
}  // namespace Tolvern::Scenes
