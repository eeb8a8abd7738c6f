/*
 * Drives the countdown by simulated frames, 60 to the second, and checks the total, the split into
 * minutes and seconds, and the stop at zero. Each test gets a fresh scene with one Timer.
 */
#include "saves/Timer.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace Tolvern::Saves {
namespace {

class TimerTest : public engine::testing::EngineTest {
protected:
    Timer* timer = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene([this](engine::Scene) { timer = engine::GameObject::Create("t")->AddComponent<Timer>(); });
    }
};

TEST_F(TimerTest, CountsDownOncePerSecondAndFinishes) {
    timer->TimerStart(62);
    EXPECT_EQ(timer->_minutes, 1);
    EXPECT_EQ(timer->_seconds, 2);
    StepFrames(30);
    EXPECT_EQ(timer->GetTimeToTimerFinish(), 62);  // first step after one second
    // Now 3.5 seconds in, three steps have run: 1:01, 1:00, 0:59.
    StepFrames(60 * 3);
    EXPECT_EQ(timer->GetTimeToTimerFinish(), 59);
    EXPECT_EQ(timer->_minutes, 0);  // borrowed from the minutes
    EXPECT_EQ(timer->_seconds, 59);
    StepFrames(60 * 60);
    EXPECT_FALSE(timer->IsTimerActive());
    EXPECT_EQ(timer->GetTimeToTimerFinish(), 0);
    StepFrames(120);
    EXPECT_EQ(timer->GetTimeToTimerFinish(), 0);  // the step stopped
}

TEST_F(TimerTest, RestartingDoesNotDoubleTheRate) {
    timer->TimerStart();
    StepFrames(90);
    timer->TimerStart(10);
    // 3.5 seconds after the restart three steps have run, 10 to 7; a surviving first repeat would
    // have taken off more.
    StepFrames(60 * 3 + 30);
    EXPECT_EQ(timer->GetTimeToTimerFinish(), 7);
    SetTimeScale(0);
    StepFrames(600);
    EXPECT_EQ(timer->GetTimeToTimerFinish(), 7);
    timer->ResetTimer();
    EXPECT_FALSE(timer->IsTimerActive());
}

}  // namespace
}  // namespace Tolvern::Saves
