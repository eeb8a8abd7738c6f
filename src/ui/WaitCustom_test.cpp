/*
 * Drives the animation runner frame by frame and checks the exact times at which it poses a
 * recording probe, how often finish callbacks run and where entries stand in the list. The fixture
 * creates a fresh runner for each test, which also becomes the shared Instance. The bounce test
 * does not use it and poses its animation directly at chosen times.
 */
#include "ui/WaitCustom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/BounceAnimation.h"

namespace {

using namespace Tolvern;

struct Probe : AnimatedData {
    void Evaluate(float time) override { times.push_back(time); }
    std::vector<float> times;
};

class WaitCustomTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runner = engine::GameObject::Create("Runner")->AddComponent<WaitCustom>();
    }
    WaitCustom* runner = nullptr;
    // A power of two, so the summed times are exact in float and can be compared with EXPECT_EQ.
    static constexpr double kQuarter = 0.25;
};

TEST_F(WaitCustomTest, RunsToOneThenFinishesOnce) {
    Probe probe;
    int finished = 0;
    EXPECT_EQ(WaitCustom::Instance, runner);
    WaitCustom::Instance->Play(&probe, 2)->OnFinish(&probe, [&] { finished++; });
    // Each frame adds 0.25 x 2 = 0.5, so the second one finishes; the last two show that nothing
    // runs afterwards.
    StepFrames(4, kQuarter);
    EXPECT_EQ(probe.times, (std::vector<float>{0.5f, 1.0f}));  // posed last at the finishing time
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runner->IsAnimationPlayed(&probe), -1);
    runner->Play(nullptr, 1);
    EXPECT_EQ(runner->IsAnimationPlayed(nullptr), -1);
}

TEST_F(WaitCustomTest, ReplayRestartsAndKeepsLoopAndCallbacks) {
    Probe probe, other;
    int finished = 0;
    runner->Play(&other, 1)->Play(&probe, 1)->SetLoop(&probe)->OnFinish(&probe, [&] { finished++; });
    // Both gain 0.25 a frame and reach 1 on the fourth; `other` is dropped there, while the
    // looping probe goes on to 1.25.
    StepFrames(5, kQuarter);
    EXPECT_FLOAT_EQ(probe.times.back(), 1.25f);       // a looping entry keeps growing
    EXPECT_EQ(runner->IsAnimationPlayed(&probe), 0);  // `other` finished, probe moved up
    runner->Play(&probe, 4);
    StepFrame(kQuarter);
    EXPECT_FLOAT_EQ(probe.times.back(), 1.0f);  // restarted at the new speed, still looping
    EXPECT_EQ(runner->IsAnimationPlayed(&probe), 0);
    runner->Stop(&probe);
    StepFrame(kQuarter);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runner->IsAnimationPlayed(&probe), -1);
}

TEST_F(WaitCustomTest, StopByPositionAndReplayFromAFinishCallback) {
    Probe a, b;
    int finishedA = 0;
    runner->Play(&a, 1)->OnFinish(&a, [&] {
        finishedA++;
        runner->Play(&a, 1);  // removed right after its callbacks all the same
    });
    runner->Play(&b, 1);
    runner->Stop(7);  // outside: nothing
    runner->Stop(0);
    // The callback's Play finds the entry still in the list and only resets it, so no second entry
    // outlives the removal.
    StepFrame(kQuarter);
    EXPECT_EQ(finishedA, 1);
    EXPECT_EQ(runner->IsAnimationPlayed(&a), -1);
    EXPECT_EQ(runner->IsAnimationPlayed(&b), 0);
    EXPECT_EQ(b.times, std::vector<float>{0.25f});  // the next entry is not skipped
}

TEST_F(WaitCustomTest, TimeScaleZeroFreezes) {
    Probe probe;
    runner->Play(&probe, 1);
    SetTimeScale(0);
    StepFrames(3, kQuarter);
    // Frames with no elapsed time still pose the data, at an unchanged time.
    EXPECT_EQ(probe.times, (std::vector<float>{0, 0, 0}));
}

TEST_F(WaitCustomTest, BounceIsDampedAroundOneAndEndsAtOne) {
    auto* target = engine::GameObject::Create("Button")->transform();
    BounceAnimation bounce(target);
    bounce.SetAmplitude(0.5f);
    // The expected swing around 1 shrinks with (1 - t)^1.8: the scale is about 0.607 at 0.125 and
    // 1.215 at 0.375, and past 1 it stays at 1.
    const std::pair<float, float> samples[] = {{0, 1},
                                               {0.125f, 1 - 0.5f * std::pow(0.875f, 1.8f)},
                                               {0.375f, 1 + 0.5f * std::pow(0.625f, 1.8f)},
                                               {1, 1},
                                               {3, 1}};
    for (auto [t, scale] : samples) {
        bounce.Evaluate(t);
        EXPECT_NEAR(target->localScale().x, scale, 1e-5) << t;
        EXPECT_NEAR(target->localScale().y, scale, 1e-5) << t;
        EXPECT_EQ(target->localScale().z, 1) << t;
    }
}

}  // namespace
