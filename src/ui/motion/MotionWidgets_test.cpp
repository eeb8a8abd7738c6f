/*
 * Steps the widgets with fixed frame lengths and compares angles, positions, anchors and event
 * values with figures worked out by hand. Where a widget reads its settings in Awake, the object
 * is made inactive, filled in and only then activated. The time scale and the safe area are shared
 * by the whole engine, so the tests that change them put them back at the end.
 */
#include "ui/motion/MotionWidgets.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;

// Both fixtures add nothing to EngineTest; they only group the tests under a name.
class MotionWidgetsTest : public engine::testing::EngineTest {};
class SafeAreaFitterTest : public engine::testing::EngineTest {};

TEST_F(MotionWidgetsTest, SpinnersKeepTheirAngleWithinATurn) {
    struct Case {
        float speed, direction;
    };
    // 200 frames of 1/30 s at 500 degrees a second make about 3333 degrees, so the angle wraps
    // many times in either direction; at 90 it turns 600 degrees and wraps once.
    for (const Case& c : {Case{500, -1}, Case{500, 1}, Case{90, -1}}) {
        auto* r = GameObject::Create("Spinner")->AddComponent<UIRotator>();
        r->_rotateSpeed = c.speed;
        r->_rotateDirection = c.direction;
        for (int i = 0; i < 200; ++i) {
            StepFrame(1.0 / 30);
            ASSERT_GT(r->Angle(), -360) << c.speed << " " << c.direction;
            ASSERT_LE(r->Angle(), 360) << c.speed << " " << c.direction;
        }
    }
    auto* load = GameObject::Create("Load")->AddComponent<LoadRotator>();
    StepFrames(60 * 7, 1.0 / 60);
    EXPECT_GT(load->Angle(), -360);
    // -420 wraps once to -60; the tolerance takes up the rounding of 420 small steps.
    EXPECT_NEAR(load->Angle(), -60, 0.5);  // 420 degrees turned
}

TEST_F(MotionWidgetsTest, ThePingPongMoverRunsOnRealTimeBetweenItsBounds) {
    auto* go = GameObject::Create("Mover");
    // Awake works out the bounds from the axis and the amplitude, so both must be set before it
    // runs.
    go->SetActive(false);
    auto* mover = go->AddComponent<PingPongMover>();
    mover->_moveAxis = Axis::Up;
    mover->_amplitude = 10;
    mover->_frequency = 1;
    go->SetActive(true);
    // Game time now stands still, so any movement comes from unscaled time.
    SetTimeScale(0);
    // It starts half way through its cycle, at the top; a quarter on it passes the middle, and
    // at the cycle's end it is at the bottom.
    StepFrames(15, 1.0 / 60);
    // 15 frames at one cycle a second add 0.25 to the starting phase of 0.5; at 0.75 the mover is
    // at the middle.
    EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-3);
    StepFrames(15, 1.0 / 60);
    // The phase reaches 1 and wraps to 0, which is the lower bound, 0 - 10.
    EXPECT_NEAR(go->transform()->localPosition().y, -10, 1e-3);
    SetTimeScale(1);
}

TEST_F(SafeAreaFitterTest, AnchorsFollowTheSafeAreaEdges) {
    const int w = engine::Screen::width;
    EXPECT_EQ(engine::Screen::safeArea().width, static_cast<float>(w));  // the whole screen
    // The area starts at a tenth of the width and is eight tenths wide, so its right edge is at
    // 0.9.
    engine::Screen::SetSafeArea(engine::Rect(0.1f * static_cast<float>(w), 0, 0.8f * static_cast<float>(w),
                                             static_cast<float>(engine::Screen::height)));
    auto* go = GameObject::Create("Safe");
    go->SetActive(false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    go->AddComponent<SafeAreaFitter>();
    go->SetActive(true);
    EXPECT_NEAR(rect->anchorMin.x, 0.1f, 1e-6);
    EXPECT_NEAR(rect->anchorMax.x, 0.9f, 1e-6);
    // Vertically the anchors span the full height whatever the safe area is.
    EXPECT_EQ(rect->anchorMin.y, 0);
    EXPECT_EQ(rect->anchorMax.y, 1);
    engine::Screen::ResetSafeArea();
}

}  // namespace
}  // namespace Tolvern

#include "ui/motion/Movers.h"

namespace Tolvern {
namespace {

TEST_F(MotionWidgetsTest, TheSniperKicksOnceEverySixTenthsAndThePulseRaisesItsValue) {
    auto* sniper = engine::GameObject::Create("Sniper")->AddComponent<SniperShootAnimation>();
    sniper->_shootPosition = {0, 0, -1};
    int kicks = 0;
    bool back = true;
    for (int i = 0; i < 180; ++i) {  // 3 s at 60 frames a second
        StepFrame(1.0 / 60);
        const float z = sniper->transform()->localPosition().z;
        // Half way to the shoot position counts as a kick, and only if the object had come back
        // since the last one, so a kick lasting several frames counts once.
        if (z < -0.5f && back) ++kicks;
        back = z > -0.5f;
    }
    // 3 s divided by 0.6 s.
    EXPECT_EQ(kicks, 5);

    auto* pulse = engine::GameObject::Create("Pulse")->AddComponent<PingPongScale>();
    pulse->_speed = 3.14159265f;  // half a turn a second
    pulse->_defaultValue = 1;
    pulse->_amplitude = 0.5f;
    float value = 0;
    engine::Vector3 scale;
    // Both events are listened to, since the same pulse is expected as a number and as a scale.
    pulse->OnValueChanged_Float.AddListener([&](float v) { value = v; });
    pulse->OnValueChanged_Vector3.AddListener([&](engine::Vector3 v) { scale = v; });
    // Half a second at pi a second is a quarter turn, where a sine is 1: 1 + 0.5 gives 1.5.
    StepFrames(30, 1.0 / 60);
    EXPECT_NEAR(value, 1.5f, 1e-3);
    EXPECT_NEAR(scale.y, 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(PressableButton::PingPong(0.5f), 1);
    EXPECT_FLOAT_EQ(PressableButton::PingPong(0), 0);
}

}  // namespace
}  // namespace Tolvern
