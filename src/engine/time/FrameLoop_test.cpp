/*
 * Steps whole frames and checks what the loop ran and what the clocks read afterwards. Hooks and
 * the Phases component append names to one shared list, which a test clears before the frame it
 * looks at. From that list the tests read the order of the phases and the number of fixed steps.
 */
#include "engine/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> order;

class Phases : public Behaviour {
public:
    void FixedUpdate() override {
        order.push_back("FixedUpdate");
        // Read inside the step, where Time gives the fixed clock; after several steps in a frame
        // the last one's values remain.
        fixedDt = Time::deltaTime();
        fixedTime = Time::time();
    }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    float fixedDt = 0, fixedTime = 0;
};

class Loop : public engine::testing::EngineTest {
protected:
    void Hook(FramePhase p, std::string name) {
        AddPhaseCallback(p, [name] { order.push_back(name); });
    }
};

TEST_F(Loop, PhasesRunInOrder) {
    order.clear();
    GameObject::Create("p")->AddComponent<Phases>();
    // Registered in the reverse of frame order, so the expected sequence can only come from the
    // phases, not from the order of registration.
    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::EndOfFrame, "end"},
        {FramePhase::Render, "render"},
        {FramePhase::PreRender, "prerender"},
        {FramePhase::Canvas, "canvas"},
        {FramePhase::Animators, "animators"},
        {FramePhase::PathRequests, "paths"},
        {FramePhase::Tweens, "tweens"},
        {FramePhase::Navigation, "navigation"},
        {FramePhase::FixedContacts, "contacts"},
        {FramePhase::FixedDynamics, "dynamics"},
        {FramePhase::Input, "input"},
    };
    for (auto& [p, n] : hooks) Hook(p, n);
    FrameLoop::OnBeforeFirstCameraRender([] { order.push_back("before camera"); });
    // Exactly one fixed step long, so the fixed phases appear once in the list.
    StepFrame(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "FixedUpdate", "dynamics", "contacts", "navigation",
                                               "Update", "tweens", "paths", "animators", "LateUpdate",
                                               "canvas", "before camera", "prerender", "render", "end"}));
    order.clear();
    StepFrame(0.001);  // no fixed step; the one-shot callback is gone
    EXPECT_EQ(std::count(order.begin(), order.end(), "before camera"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "FixedUpdate"), 0);
}

TEST_F(Loop, HookTimeAddsUpPerPhase) {
    // The total runs for the life of the process, so only the growth from here is compared: three
    // frames of at least 2 ms give 0.006 s or more.
    const double nav0 = FrameLoop::HookSeconds(FramePhase::Navigation);
    AddPhaseCallback(FramePhase::Navigation, [] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (std::chrono::steady_clock::now() < until) {
        }
    });
    StepFrames(3);
    EXPECT_GE(FrameLoop::HookSeconds(FramePhase::Navigation) - nav0, 0.006);
    EXPECT_EQ(FrameLoop::HookSeconds(FramePhase::Count), 0);
}

TEST_F(Loop, FixedStepsFollowScaledTimeWithoutACap) {
    auto* p = GameObject::Create("p")->AddComponent<Phases>();
    // Steps are scale * dt / 0.02: 0.5 * 0.08 gives 0.04 s of scaled time and so 2 steps, while
    // scale 0 gives none however long the frame.
    struct Case {
        float scale;
        double dt;
        int steps;
    } cases[] = {{1, 0.1, 5}, {0, 0.5, 0}, {1, 1.0, 50}, {0.5f, 0.08, 2}};
    for (auto& c : cases) {
        // Restarts the clocks, so no remainder of the previous case adds a step. It also drops the
        // objects and the time scale, which is why both are set up again afterwards.
        Engine::Reset();
        p = GameObject::Create("p")->AddComponent<Phases>();
        SetTimeScale(c.scale);
        order.clear();
        StepFrame(c.dt);
        EXPECT_EQ(std::count(order.begin(), order.end(), "FixedUpdate"), c.steps) << c.dt << " x" << c.scale;
    }
    Engine::Reset();
    p = GameObject::Create("p")->AddComponent<Phases>();
    // Steps at 0.02 and 0.04, so the component keeps 0.04, while outside the step deltaTime reads
    // the whole frame.
    StepFrame(0.05);
    EXPECT_FLOAT_EQ(p->fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(p->fixedTime, 0.04f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST_F(Loop, ClocksAndFrameStamps) {
    SetTimeScale(0);
    // 0.5 and its sums are exact in binary, so the clocks can be compared for equality.
    StepFrames(3, 0.5);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 1.5f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 1.5f);
    EXPECT_EQ(Time::frameCount(), 3);
    Debug::Log("stamped");
    EXPECT_EQ(logs().Find("stamped")->frame, 3);
}

}  // namespace
