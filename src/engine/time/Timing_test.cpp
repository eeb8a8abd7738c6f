// Where in the frame the waits and delayed calls resume, and what the clocks read there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Timing : public engine::testing::EngineTest {};

std::vector<std::string> seen;

Task<> TaskAfterFixedStep() {
    co_await NextFixedStep();
    seen.push_back("task " + std::to_string(Time::fixedTime()));
}
IEnumerator RoutineAfterFixedStep() {
    co_yield WaitForFixedUpdate();
    seen.push_back("routine " + std::to_string(Time::fixedTime()));
}

class FixedAsker : public Behaviour {
public:
    void FixedUpdate() override {
        if (asked) return;
        asked = true;
        seen.push_back("asked " + std::to_string(Time::fixedTime()));
        task = TaskAfterFixedStep();
        StartCoroutine(RoutineAfterFixedStep());
    }
    bool asked = false;
    Task<> task;
};

// Asked for inside FixedUpdate, a task's NextFixedStep and a routine's WaitForFixedUpdate both
// resume after the next fixed step, not the one running.
TEST_F(Timing, FixedStepWaitsAskedInsideAFixedStepResumeAfterTheNextOne) {
    seen.clear();
    GameObject::Create("a")->AddComponent<FixedAsker>();
    StepFrames(3, 0.02);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "asked 0.020000");
    EXPECT_EQ(seen[1], "task 0.040000");
    EXPECT_EQ(seen[2], "routine 0.040000");
}

// InvokeRepeating keeps its grid and fires at every due time the frame reached: a 0.01 s
// period at 60 frames a second fires about 100 times a second, not 60.
class Repeater : public Behaviour {
public:
    int calls = 0;
};
TEST_F(Timing, InvokeRepeatingFiresEveryDueTimeOfTheFrame) {
    auto* r = GameObject::Create("r")->AddComponent<Repeater>();
    r->InvokeRepeating("tick", [r] { ++r->calls; }, 0.01f, 0.01f);
    StepFrames(59);  // time 0.9833: due times 0.01 .. 0.98
    EXPECT_EQ(r->calls, 98);
    StepFrame();
    EXPECT_NEAR(r->calls, 100, 1);
}

// Inside a fixed step deltaTime reads the scaled step and unscaledDeltaTime the step's unscaled
// length; outside it they read the frame's.
class FixedClock : public Behaviour {
public:
    void FixedUpdate() override {
        fixedDelta = Time::deltaTime();
        fixedUnscaled = Time::unscaledDeltaTime();
    }
    void Update() override { frameUnscaled = Time::unscaledDeltaTime(); }
    float fixedDelta = -1, fixedUnscaled = -1, frameUnscaled = -1;
};
TEST_F(Timing, UnscaledDeltaTimeInsideAFixedStepIsTheStepsUnscaledLength) {
    auto* c = GameObject::Create("c")->AddComponent<FixedClock>();
    SetTimeScale(0.5f);
    StepFrames(12, 0.05);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(c->fixedUnscaled, 0.04f);
    EXPECT_FLOAT_EQ(c->frameUnscaled, 0.05f);
}

// AfterFirstFrame resumes at the update point of the frame after the one in which Start ran:
// awaited from Start or inside a frame, the next frame; awaited before the first frame (as a
// loader's Awake at start-up), the second frame. NextFrame from there is the first frame.
Task<> Stamp(UpdatePointAwaiter wait, long long& at) {
    co_await wait;
    at = Time::frameCount();
}
class StartWaiter : public Behaviour {
public:
    void Awake() override { fromAwake = Stamp(AfterFirstFrame(), awakeAt); nextFrame = Stamp(NextFrame(), nextAt); }
    void Start() override {
        startFrame = Time::frameCount();
        fromStart = Stamp(AfterFirstFrame(), startAt);
    }
    Task<> fromAwake, fromStart, nextFrame;
    long long awakeAt = -1, startAt = -1, nextAt = -1, startFrame = -1;
};
TEST_F(Timing, AfterFirstFrameFollowsTheFrameOfStart) {
    StartWaiter* w = nullptr;
    LoadScene([&](Scene) { w = GameObject::Create("w")->AddComponent<StartWaiter>(); });
    StepFrames(4);
    EXPECT_EQ(w->startFrame, 1);
    EXPECT_EQ(w->nextAt, 1);
    EXPECT_EQ(w->awakeAt, 2);
    EXPECT_EQ(w->startAt, 2);
}

}  // namespace
