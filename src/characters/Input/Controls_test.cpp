/*
 * Drives the on-screen controls with simulated touches and checks what the game reads from them:
 * stick direction, taps, movement events, the place of the floating base, the swim hold and the
 * hints. Tests start from a panel that is already enabled and has run one frame. Touch positions
 * are written in canvas units and converted by InputPanel::Screen. A simulated touch is followed
 * by StepFrame before its effect is checked, because the controls react in the frame loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/Input/JoyTest.h"
#include "characters/Input/JoystickEventInit.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Input/SwimButton.h"
#include "characters/TavrJoystick.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "support/InputPanel.h"

using namespace Tolvern;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using engine::testing::InputPanel;

namespace {

class ControlsTest : public engine::testing::EngineTest {
protected:
    // The engine is set up before the panel is built, and TearDown undoes this in reverse. The
    // panel's Awake switches its input off, so it has to be enabled here; the frame that follows
    // lets components start, and so place the joystick bases, before a test touches them.
    void SetUp() override {
        EngineTest::SetUp();
        panel = std::make_unique<InputPanel>();
        panel->input->EnabaleInput();
        StepFrame();
    }
    void TearDown() override {
        panel.reset();
        EngineTest::TearDown();
    }
    // A finger on the move area: down at `from` (canvas units), then to each point, one frame each.
    void Drag(int finger, Vector2 from, std::vector<Vector2> to, bool lift = true) {
        Input::BeginTouch(finger, InputPanel::Screen(from));
        StepFrame();
        // An empty list skips this loop and leaves a press and a release: a tap. With `lift` false
        // the finger stays down, and the test has to move or end it itself.
        for (Vector2 p : to) {
            Input::MoveTouch(finger, InputPanel::Screen(p));
            StepFrame();
        }
        if (lift) {
            Input::EndTouch(finger);
            StepFrame();
        }
    }
    std::unique_ptr<InputPanel> panel;
};

TEST_F(ControlsTest, ADragMovesTheKnobWithinItsRangeAndTheValueIsItsDirection) {
    const Vector2 start(-400, -100);
    // 300 units exceed the knob's range of 100, so the knob stops at start.x + 100 and Movement
    // has length 1; the later 30 units give 30 / 100 = 0.3.
    Drag(0, start, {start + Vector2(300, 0)}, false);
    EXPECT_TRUE(panel->move->IsMove);
    EXPECT_EQ(panel->move->Movement, Vector2(1, 0));
    EXPECT_NEAR(panel->move->GetComponent<engine::RectTransform>()->anchoredPosition.x, start.x + 100, 1e-3f);
    EXPECT_TRUE(panel->input->IsMove());
    EXPECT_FALSE(panel->input->IsRotate());
    Input::MoveTouch(0, InputPanel::Screen(start + Vector2(30, 0)));
    StepFrame();
    EXPECT_NEAR(panel->move->Movement.x, 0.3f, 1e-4f);
    EXPECT_EQ(panel->input->MoveValue(), Vector2(1, 0));  // the size is not passed on
    // The base jumped to the press point and goes home at release.
    EXPECT_NEAR((panel->moveBase->_joystickTransform->anchoredPosition - start).magnitude(), 0, 1e-3f);
    Input::EndTouch(0);
    StepFrame();
    EXPECT_FALSE(panel->move->IsMove);
    EXPECT_EQ(panel->move->Movement, Vector2(0, 0));
    EXPECT_EQ(panel->input->MoveValue(), Vector2(0, 0));
    EXPECT_EQ(panel->moveBase->_joystickTransform->anchoredPosition, panel->moveBase->DefaultPosition());
    // 1300 / (2340 / 1080) = 600 gives a 1300 × 600 canvas, so the lower left corner is (-650,
    // -300) and the offset brings it to (-450, -150).
    EXPECT_EQ(panel->moveBase->DefaultPosition(), Vector2(-450, -150));  // 2340 × 1080, pivot offset (200, 150)
}

TEST_F(ControlsTest, ATapCallsTheFightCallbackOnceAnyDragSuppressesIt) {
    int taps = 0;
    panel->input->OnClickFight([&] { ++taps; });
    Drag(1, {300, 0}, {});
    EXPECT_EQ(taps, 1);
    Drag(1, {300, 0}, {{320, 0}});  // one drag event, past the threshold
    EXPECT_EQ(taps, 1);
    // Switching the panel off and on again does not bring the callback back; a caller has to
    // register it anew.
    panel->input->DisableInput();
    panel->input->EnabaleInput();
    Drag(1, {300, 0}, {});
    EXPECT_EQ(taps, 1);  // DisableInput cleared the callback
}

TEST_F(ControlsTest, DisableInputDuringADragEndsItAndTheRestIsIgnored) {
    Drag(0, {-400, 0}, {{-350, 0}}, false);
    ASSERT_TRUE(panel->input->IsMove());
    panel->input->DisableInput();
    // The sticks are reset inside DisableInput, so no frame is needed before this holds.
    EXPECT_FALSE(panel->input->IsMove());
    panel->input->EnabaleInput();
    // The finger is still down, but its press came before the reset, so its moves must not start
    // the stick again.
    Input::MoveTouch(0, InputPanel::Screen({-300, 0}));
    StepFrame();
    EXPECT_FALSE(panel->input->IsMove());
    EXPECT_EQ(panel->move->Movement, Vector2(0, 0));
    Input::EndTouch(0);
    StepFrame();
    // A drag without a press at all.
    engine::PointerEventData e;
    e.position = InputPanel::Screen({-300, 0});
    // Called directly, past the event system, to check that OnDrag itself demands an earlier
    // press.
    panel->move->OnDrag(e);
    EXPECT_FALSE(panel->move->IsMove);
}

TEST_F(ControlsTest, JoystickEventsRaiseOnChangeAndZeroOnceWhenTheDragEnds) {
    auto* camGo = engine::GameObject::Create("cam");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetRotation(engine::Quaternion::Euler(60, 90, 0));  // looking down, facing +x
    camGo->AddComponent<engine::Camera>();
    auto* go = engine::GameObject::Create("events");
    // Inactive until _joystick and the listeners are set, because Awake uses _joystick to
    // initialise the stick.
    go->SetActive(false);
    auto* ev = go->AddComponent<JoystickEventInit>();
    ev->_joystick = panel->move;
    std::vector<Vector2> screen;
    std::vector<Vector3> world;
    ev->_onMoveScreenSpace.AddListener([&](Vector2 v) { screen.push_back(v); });
    ev->_onMoveWorldSpace.AddListener([&](Vector3 v) { world.push_back(v); });
    go->SetActive(true);
    // The stick's (0, 0.5) turned by the camera is about (0.25, -0.43, 0); flattened onto the
    // ground it is (0.25, 0, 0), and restoring the stick's length gives (0.5, 0, 0). The second
    // move repeats the first point, so it must raise nothing.
    Drag(0, {-400, 0}, {{-400, 50}, {-400, 50}}, false);  // up: the camera's forward on the ground
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0], Vector2(0, 0.5f));
    EXPECT_NEAR(world[0].x, 0.5f, 1e-4f);
    EXPECT_NEAR(world[0].y, 0, 1e-5f);
    EXPECT_NEAR(world[0].z, 0, 1e-4f);
    Input::EndTouch(0);
    // More than one frame, to show that the zero event is not repeated while the stick rests.
    StepFrames(3);
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(screen[1], Vector2(0, 0));
    EXPECT_EQ(world[1], Vector3(0, 0, 0));
}

TEST_F(ControlsTest, TheFloatingBaseUsesTheScreenAspectAndKeepsItsSizeOnAZeroScreen) {
    engine::Screen::width = 2400;
    engine::Screen::height = 1080;
    auto* go = engine::GameObject::Create("base");
    auto* joy = go->AddComponent<JoyTest>();
    joy->CheckPosition();
    // 1300 / (2400 / 1080) = 585: a wider screen gives a lower canvas.
    EXPECT_FLOAT_EQ(joy->CanvasSize().y, 585.0f);
    engine::Screen::width = 0;
    auto* go2 = engine::GameObject::Create("base2");
    auto* joy2 = go2->AddComponent<JoyTest>();
    joy2->CheckPosition();
    // The size is still (0, 0), so this call computes again, but the warning is not logged a
    // second time.
    joy2->CheckPosition();
    EXPECT_EQ(joy2->CanvasSize(), Vector2(0, 0));
    // Start computes again on both: joy meets the zero width for the first time and logs its
    // warning, while joy2 has already logged its own.
    StepFrame();  // both start
    EXPECT_FLOAT_EQ(joy->CanvasSize().y, 585.0f);  // kept
    EXPECT_EQ(logs().Count("JoyTest: the screen has no size"), 2);  // once per base
    engine::Screen::width = 2340;
    joy2->CheckPosition();
    EXPECT_FLOAT_EQ(joy2->CanvasSize().y, 600.0f);
}

TEST_F(ControlsTest, TheSwimButtonFollowsItsTouchThroughOutOfOrderEnds) {
    auto* go = engine::GameObject::Create("SwimTracker");
    go->transform()->SetParent(panel->swim->transform()->parent(), false);
    // SwimButton takes its parent, rect and radius once in Awake, so the object stays inactive
    // until its size and position are set.
    go->SetActive(false);
    auto* r = go->AddComponent<engine::RectTransform>();
    // Centred anchors: its anchored position is its place in the parent, as the button expects.
    r->sizeDelta = panel->swimRect->sizeDelta;
    r->anchoredPosition = panel->swimRect->CanvasPosition();
    auto* hint = engine::GameObject::Create("hint");
    auto* button = go->AddComponent<SwimButton>();
    button->_hint = hint;
    go->SetActive(true);
    button->EnableHint(true);
    const Vector2 on = panel->SwimPoint();
    // Finger 0 steers elsewhere, finger 1 holds swim; finger 0 lifts first: still held.
    Input::BeginTouch(0, InputPanel::Screen({-400, 0}));
    StepFrame();
    Input::BeginTouch(1, on);
    StepFrame();
    EXPECT_TRUE(button->IsHold());
    EXPECT_EQ(button->HoldFinger(), 1);
    EXPECT_FALSE(hint->activeSelf());
    Input::EndTouch(0);
    StepFrame();
    EXPECT_TRUE(button->IsHold());
    // Touch 0 is still listed in this frame, in its ended phase, with the swim finger at index 1;
    // HoldFinger already names the index that finger has in the next frame.
    EXPECT_EQ(button->HoldFinger(), 0);
    StepFrame();  // touch 0 is now the swim finger
    EXPECT_TRUE(button->IsHold());
    Input::EndTouch(1);
    StepFrame();
    EXPECT_FALSE(button->IsHold());
    EXPECT_TRUE(hint->activeSelf());
    // A hold whose touch vanishes from the list counts as released.
    Input::BeginTouch(2, on);
    StepFrame();
    ASSERT_TRUE(button->IsHold());
    Input::SetNextFrameTouches({});
    StepFrame();
    EXPECT_FALSE(button->IsHold());
}

TEST_F(ControlsTest, HintsShowWhileTheirControlRests) {
    auto* hint = engine::GameObject::Create("moveHint");
    panel->input->_moveHint = hint;
    panel->input->EnableMoveHint(true);
    // Enabling only sets a flag; the panel's Update shows the hint.
    StepFrame();
    EXPECT_TRUE(hint->activeSelf());
    Drag(0, {-400, 0}, {{-350, 0}}, false);
    EXPECT_FALSE(hint->activeSelf());
    Input::EndTouch(0);
    StepFrames(2);
    EXPECT_TRUE(hint->activeSelf());
    panel->input->EnableMoveHint(false);
    // Disabling hides the hint at once, without a frame.
    EXPECT_FALSE(hint->activeSelf());
    Input::BeginTouch(3, panel->SwimPoint());
    StepFrame();
    EXPECT_TRUE(panel->input->IsSwim());
    Input::EndTouch(3);
    StepFrame();
    EXPECT_FALSE(panel->input->IsSwim());
}

}  // namespace
