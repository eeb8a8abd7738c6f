#include "match/LevelTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

class LevelTimerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        timer = engine::GameObject::Create("Timer")->AddComponent<LevelTimer>();
        timer->OnSecondsUpdated.Add([this](int s) { seconds.push_back(s); });
        timer->_onTimerEnd.AddListener([this] { ++ends; });
        timer->OnTimerEnd.Add([this] { ++codeEnds; });
    }
    LevelTimer* timer = nullptr;
    std::vector<int> seconds;
    int ends = 0;
    int codeEnds = 0;
};

// Counting runs in scaled time, announces every frame, and the frame that reaches 0 announces
// 0 and then the end, once.
TEST_F(LevelTimerTest, CountsDownEveryFrameAndEndsOnce) {
    timer->SetDuration(1.0f);
    timer->StartTimer();
    EXPECT_EQ(seconds, std::vector<int>{1});
    StepFrames(30);
    EXPECT_EQ(seconds.size(), 31u);
    EXPECT_NEAR(timer->TimeLeft(), 0.5f, 1e-3f);
    SetTimeScale(0);  // the try-out panel
    StepFrames(120);
    EXPECT_NEAR(timer->TimeLeft(), 0.5f, 1e-3f);
    EXPECT_EQ(ends, 0);
    SetTimeScale(1);
    StepFrames(60);
    EXPECT_EQ(seconds.back(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(codeEnds, 1);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(LevelTimerTest, StopAndStartEdges) {
    // Stopped: no end events.
    timer->SetDuration(5);
    timer->StartTimer();
    StepFrame();
    timer->StopTimer();
    StepFrames(400);
    EXPECT_EQ(ends, 0);
    // Started at 0: ends in its first update.
    timer->SetDuration(0);
    timer->StartTimer();
    StepFrame();
    EXPECT_EQ(ends, 1);
    // The start announces the seconds of SetDuration even after SetTime.
    seconds.clear();
    timer->SetDuration(90.7f);
    timer->SetTime(30000);
    timer->StartTimer();
    EXPECT_EQ(seconds, (std::vector<int>{30, 90}));
    EXPECT_FLOAT_EQ(timer->GetTimeToEnd(), 30.0f);
    // A handler stopping the timer from the seconds events still causes the end events.
    timer->_onSecondsUpdated.AddListener([this](float) { timer->StopTimer(); });
    StepFrame();
    EXPECT_EQ(ends, 2);
    // The default duration.
    timer->SetDuration();
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 12.0f);
}

}  // namespace
