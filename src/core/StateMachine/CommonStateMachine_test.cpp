/*
 * Checks the contract shared by both state machines, running each test once per machine type.
 * Recording states write their calls to one log, so the order of Enter, Exit and the per-frame
 * calls can be compared as a list.
 */
#include "core/StateMachine/CommonStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by all tests in this program; the fixture empties it before each one.
std::vector<std::string> log;

class Named : public IStateMachineState {
public:
    explicit Named(std::string n, IStateMachine* m = nullptr) : name(std::move(n)), machine(m) {}
    void Enter() override {
        // Records whether the machine already names this state as current while Enter runs. A
        // state built without a machine logs "other".
        log.push_back(name +
                      ".Enter current=" + (machine && machine->CurrentState() == this ? "self" : "other"));
        // Runs after the log entry, so calls made from the hook appear later in the log than this
        // Enter.
        if (onEnter) onEnter();
    }
    void HandleInput() override { log.push_back(name + ".HandleInput"); }
    void LogicUpdate() override { log.push_back(name + ".LogicUpdate"); }
    void PhysicsUpdate() override { log.push_back(name + ".PhysicsUpdate"); }
    void Exit() override { log.push_back(name + ".Exit"); }
    std::string ToString() const override { return name; }
    std::string name;
    IStateMachine* machine;
    std::function<void()> onEnter;
};

template <class M>
class StateMachines : public ::testing::Test {
protected:
    void SetUp() override { log.clear(); }
    M m;
};
using Machines = ::testing::Types<CommonStateMachine, PlayerStateMachine1>;
TYPED_TEST_SUITE(StateMachines, Machines);

TYPED_TEST(StateMachines, RunEntersBeforeActiveAndTickDrivesInOrder) {
    // The fixture is a template, so its member has to be reached through this.
    auto& m = this->m;
    bool activeDuringEnter = true;
    Named a("A", &m);
    a.onEnter = [&] { activeDuringEnter = m.IsActive(); };
    m.Run(&a);
    EXPECT_FALSE(activeDuringEnter);
    EXPECT_TRUE(m.IsActive());
    EXPECT_EQ(m.CurrentState(), &a);
    EXPECT_EQ(m._currentState, "");  // Run leaves the text alone
    m.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter current=self", "A.HandleInput", "A.LogicUpdate"}));
}

TYPED_TEST(StateMachines, ChangeStateExitsFirstAndNamesTheNewStateDuringEnter) {
    auto& m = this->m;
    Named a("A", &m), b("B", &m), c("C", &m);
    m.Run(&a);
    // Switching to B runs A.Exit and B.Enter, whose hook switches to C before the outer call
    // returns. The outer call has nothing left to write, so C stays current.
    b.onEnter = [&] { m.ChangeState(&c); };  // an Enter that switches again
    log.clear();
    m.ChangeState(&b);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.Exit", "B.Enter current=self", "B.Exit", "C.Enter current=self"}));
    EXPECT_EQ(m.CurrentState(), &c);
    EXPECT_EQ(m._currentState, "C");
    log.clear();
    m.ChangeState(&c);  // no sameness check
    EXPECT_EQ(log, (std::vector<std::string>{"C.Exit", "C.Enter current=self"}));
}

TYPED_TEST(StateMachines, StopIsSafeAnytimeAndSilencesTheDrive) {
    auto& m = this->m;
    // Stop before the first Run has no state to exit, so the log stays empty.
    m.Stop();
    EXPECT_FALSE(m.IsActive());
    EXPECT_TRUE(log.empty());
    Named a("A", &m);
    m.Run(&a);
    // Run does not set the text, so this switch to the same state fills it with "A"; otherwise the
    // final check for an empty text would prove nothing.
    m.ChangeState(&a);
    log.clear();
    m.Stop();
    // The machine is stopped, so this tick must add nothing after "A.Exit".
    m.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Exit"}));
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_EQ(m._currentState, "");
}

}  // namespace
