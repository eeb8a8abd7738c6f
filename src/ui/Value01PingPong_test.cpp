/*
 * Steps an easing value by fixed frames and compares the whole history that a listener object and
 * a scene event received, so a missing or extra notification fails as well as a wrong value.
 */
#include "ui/Value01PingPong.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

struct Listener : IOnValueChanged {
    void OnValueChanged(float value) override { values.push_back(value); }
    std::vector<float> values;
};

class Value01PingPongTest : public engine::testing::EngineTest {};

TEST_F(Value01PingPongTest, EasesToABoundThenRests) {
    auto* fade = engine::GameObject::Create("Swim")->AddComponent<Value01PingPong>();
    fade->_duration = 0.125f;
    Listener listener;
    std::vector<float> scene;
    fade->_listeners.push_back(&listener);
    fade->OnValueChanged.AddListener([&](float v) { scene.push_back(v); });

    fade->SmoothScaleToZero();
    // One frame is 0.0625 / 0.125 = half the duration, so two frames report 0.5 and 0; the other
    // two must report nothing.
    StepFrames(4, 1.0 / 16);
    EXPECT_EQ(listener.values, (std::vector<float>{0.5f, 0}));
    EXPECT_EQ(scene, listener.values);
    EXPECT_FALSE(fade->enabled());

    fade->SmoothScaleToOne();
    StepFrames(4, 1.0 / 16);  // reaches 1 after the duration and stops updating
    EXPECT_EQ(listener.values, (std::vector<float>{0.5f, 0, 0.5f, 1}));
    EXPECT_FALSE(fade->enabled());

    fade->SmoothScaleToZero();
    StepFrame(1.0 / 16);
    fade->SetDefaultScale();  // back to 1 at once, no easing left
    StepFrames(2, 1.0 / 16);
    // The list is not cleared between the steps: its last 0.5 is the single eased frame, its last
    // 1 the reset.
    EXPECT_EQ(listener.values, (std::vector<float>{0.5f, 0, 0.5f, 1, 0.5f, 1}));
}

}  // namespace
