/*
 * Steps a timer through frames of fixed length and checks that it counts only between start and
 * stop, follows the time scale, and restarts the stage time on reading.
 */
#include "platform/AnalitycTimer.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using Tolvern::AnalitycTimer;

class AnalitycTimerTest : public engine::testing::EngineTest {};

TEST_F(AnalitycTimerTest, CountsScaledTimeWhileOn) {
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<AnalitycTimer>();
    StepFrames(4, 0.25);
    EXPECT_EQ(timer->LevelTime(), 0);  // off at start
    timer->StartTimer();
    StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(timer->LevelTime(), 1);
    EXPECT_FLOAT_EQ(timer->StageTime(), 1);
    EXPECT_EQ(timer->StageTime(), 0);  // reading restarts the stage
    SetTimeScale(0);
    // At time scale 0 these four frames add nothing, so the level time stays at 1.
    StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(timer->LevelTime(), 1);
    SetTimeScale(1);
    timer->ResetTimer();
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(timer->LevelTime(), 0.5f);  // still counting after a reset
    timer->StopTimer();
    StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(timer->LevelTime(), 0.5f);
}

}  // namespace
