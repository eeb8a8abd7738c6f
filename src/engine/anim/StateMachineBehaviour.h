#pragma once
// Behaviours of animator states. Headless there is no state graph, so the states of an
// animator and their behaviours are data held beside it (AnimatorStateBehaviours); a state
// change exits the behaviours of the state left, then enters those of the new state, each in
// the order they were added.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    int shortNameHash = 0;  // Animator::StringToHash of the state's name
    float normalizedTime = 0;
    float length = 0;  // seconds
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

class AnimatorStateBehaviours {
public:
    // Adds a behaviour to the named state (owned from now on).
    StateMachineBehaviour* Add(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
    // Leaves the current state (its behaviours' OnStateExit) and enters `state` (OnStateEnter),
    // also when it is the current one again. An exception in a behaviour is logged and the
    // others still run.
    void ChangeState(Animator& animator, std::string_view state, int layerIndex = 0);
    const std::string& CurrentState() const { return _current; }

private:
    struct Entry {
        std::string state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    void Call(Animator& animator, const std::string& state, int layerIndex, bool enter);
    std::vector<Entry> _entries;
    std::string _current;
};

}  // namespace engine
