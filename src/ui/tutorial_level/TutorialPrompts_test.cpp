#include "ui/tutorial_level/TutorialPrompts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/tutorial_level/Hint.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class TutorialPromptsTest : public engine::testing::EngineTest {
protected:
    Hint* MakeHint() {
        auto* camera = GameObject::Create("Camera");
        camera->transform()->SetPosition({0, 10, -10});
        auto* go = GameObject::Create("Hint");
        go->SetActive(false);
        auto* hint = go->AddComponent<Hint>();
        hint->_cameraTransform = camera->transform();
        go->SetActive(true);
        return hint;
    }
};

TEST_F(TutorialPromptsTest, AHintGrowsInAQuarterOfARealSecondAtAnyTimeScaleAndReversesWhereItIs) {
    Hint* hint = MakeHint();
    EXPECT_EQ(hint->transform()->localScale().x, 0);
    SetTimeScale(0.1f);
    hint->Enable(true);
    StepFrames(15, 1.0 / 60);  // 0.25 s of real time
    EXPECT_FLOAT_EQ(hint->Shown(), 1);
    EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 1);
    EXPECT_FALSE(hint->IsGrowing());
    // Off while growing: it shrinks from where it stands.
    hint->Enable(false);
    StepFrames(3, 1.0 / 60);
    hint->Enable(true);
    StepFrame(1.0 / 60);
    hint->Enable(false);
    const float at = hint->Shown();
    EXPECT_NEAR(at, 1 - 2 * 4.0f / 60, 1e-4);
    // On and off in one frame leaves it shrinking.
    hint->Enable(true);
    hint->Enable(false);
    StepFrame(1.0 / 60);
    EXPECT_LT(hint->Shown(), at);
    EXPECT_TRUE(hint->IsShrinking());
    StepFrames(20, 1.0 / 60);
    EXPECT_EQ(hint->Shown(), 0);
    SetTimeScale(1);
    // The camera above and behind: looking at it is a yaw of 180 and a pitch of -45 (315); the
    // hint takes (-x, y - 180), so its face (its back side) turns to the camera.
    EXPECT_NEAR(hint->TargetRotation().x, 315, 1e-2);
    EXPECT_NEAR(hint->TargetRotation().y, 180, 1e-2);
    const engine::Vector3 e = hint->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 45, 1e-2);
    EXPECT_NEAR(std::fmod(e.y + 360, 360), 0, 1e-2);
}

TEST_F(TutorialPromptsTest, TheFigureEightPassesItsCentreAtHalvesAndItsEdgesAtQuarters) {
    auto* ui = GameObject::Create("UI")->AddComponent<TutorialUI>();
    ui->_infinitSize = 100;
    EXPECT_EQ(ui->_defaultPosition, engine::Vector2(0, -110));
    struct Case {
        float phase, x, y;
    };
    for (const Case& c : {Case{0, 0, -110}, Case{0.25f, -100, -110}, Case{0.5f, 0, -110}, Case{0.75f, 100, -110}}) {
        const engine::Vector2 p = ui->InfinitPosition(c.phase);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.phase;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.phase;
    }
    EXPECT_GT(std::fabs(ui->InfinitPosition(0.125f).y + 110), 10);  // a loop, not a line
}

TEST_F(TutorialPromptsTest, TheFingerTapsByItselfEveryDelayOnRealTime) {
    auto* finger = GameObject::Create("Finger")->AddComponent<Finger>();
    finger->_fingerRectTransform = finger->gameObject()->AddComponent<engine::RectTransform>();
    finger->_delay = 0.5f;
    finger->SetDeafult();
    SetTimeScale(0.1f);
    StepFrames(29, 1.0 / 60);
    EXPECT_EQ(finger->TouchAmount(), 0);
    StepFrame(1.0 / 60);  // the delay is over: pressed at once, then eased back
    EXPECT_EQ(finger->TouchAmount(), 1);
    EXPECT_TRUE(finger->IsTouch());
    EXPECT_NEAR(finger->_fingerRectTransform->transform()->localScale().x, 0.9f, 1e-5);
    StepFrames(20, 1.0 / 60);  // 1/3 s at speed 3
    EXPECT_EQ(finger->TouchAmount(), 0);
    SetTimeScale(1);
}

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

TEST_F(TutorialPromptsTest, TheControlArrowBobsOnASineAndWrapsAtAFullTurn) {
    auto* go = engine::GameObject::Create("ControlHint");
    go->SetActive(false);
    auto* bob = go->AddComponent<ControlHint>();
    bob->_arrowTransform = engine::GameObject::Create("Arrow")->AddComponent<engine::RectTransform>();
    bob->_speed = 3.14159265f;  // half a turn a second
    bob->_amplitude = 20;
    go->SetActive(true);
    StepFrames(30, 1.0 / 60);  // a quarter turn
    EXPECT_NEAR(bob->_arrowTransform->anchoredPosition.y, 20, 1e-3);
    StepFrames(60, 1.0 / 60);  // three quarters
    EXPECT_NEAR(bob->_arrowTransform->anchoredPosition.y, -20, 1e-3);
    EXPECT_EQ(bob->_arrowTransform->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace Tolvern
