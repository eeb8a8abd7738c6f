#include "engine/anim/StateMachineBehaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

struct Recorder : StateMachineBehaviour {
    Recorder(std::vector<std::string>& log, std::string name, bool throws = false)
        : log(log), name(std::move(name)), throws(throws) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override {
        log.push_back("enter " + name + " " + std::to_string(layer));
        EXPECT_NE(info.shortNameHash, 0);
        a.SetInteger("entered", a.GetInteger("entered") + 1);
        if (throws) throw std::runtime_error("boom");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { log.push_back("exit " + name); }
    std::vector<std::string>& log;
    std::string name;
    bool throws;
};

class AnimBehavioursTest : public engine::testing::EngineTest {};

// A state change exits the old state's behaviours, then enters the new one's in added order;
// re-entering a state calls them again; a throwing behaviour is logged and the next still runs.
TEST_F(AnimBehavioursTest, StateChangeExitsThenEntersInOrder) {
    auto* animator = GameObject::Create("Model")->AddComponent<Animator>();
    animator->AddParameter("entered", AnimatorControllerParameterType::Int);
    std::vector<std::string> log;
    AnimatorStateBehaviours states;
    states.Add("Idle", std::make_unique<Recorder>(log, "a", true));
    states.Add("Idle", std::make_unique<Recorder>(log, "b"));
    states.Add("Run", std::make_unique<Recorder>(log, "c"));
    states.ChangeState(*animator, "Idle");
    states.ChangeState(*animator, "Run", 1);
    states.ChangeState(*animator, "Run", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a 0", "enter b 0", "exit a", "exit b", "enter c 1", "exit c",
                                             "enter c 1"}));
    EXPECT_EQ(animator->GetInteger("entered"), 4);
    EXPECT_EQ(states.CurrentState(), "Run");
    EXPECT_EQ(logs().Count("boom"), 1);
}

// The timeline stand-in: each Play counts and starts from 0; it runs in scaled time and stops
// at its duration, raising stopped once; Stop ends it early, also raising stopped.
TEST_F(AnimBehavioursTest, PlayableDirectorPlaysItsDurationAndReportsTheStop) {
    auto* director = GameObject::Create("Timeline")->AddComponent<PlayableDirector>();
    director->duration = 0.5;
    int stops = 0;
    director->stopped.Add([&](PlayableDirector*) { ++stops; });
    director->Play();
    EXPECT_TRUE(director->isPlaying());
    StepFrames(15);
    EXPECT_NEAR(director->time, 0.25, 0.02);
    StepFrames(20);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(stops, 1);
    director->Play();
    director->Stop();
    director->Stop();
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(director->PlayCount(), 2);
    SetTimeScale(0);
    director->Play();
    StepFrames(60);
    EXPECT_TRUE(director->isPlaying());  // time stands at time scale 0
}

}  // namespace
