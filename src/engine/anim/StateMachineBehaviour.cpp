/*
 * Tells the behaviours attached to a state when it is left or entered. ChangeState makes both
 * calls through Call, which picks the entries by state name.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"

namespace engine {

StateMachineBehaviour* AnimatorStateBehaviours::Add(std::string_view state,
                                                    std::unique_ptr<StateMachineBehaviour> behaviour) {
    _entries.push_back({std::string(state), std::move(behaviour)});
    return _entries.back().behaviour.get();
}

void AnimatorStateBehaviours::Call(Animator& animator, const std::string& state, int layerIndex, bool enter) {
    AnimatorStateInfo info;
    info.shortNameHash = Animator::StringToHash(state);
    for (Entry& e : _entries) {
        // A state may have several entries, so the loop does not stop at the first match.
        if (e.state != state || !e.behaviour) continue;
        // Caught per behaviour, so one that throws does not keep the next from running.
        try {
            if (enter)
                e.behaviour->OnStateEnter(animator, info, layerIndex);
            else
                e.behaviour->OnStateExit(animator, info, layerIndex);
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
    }
}

void AnimatorStateBehaviours::ChangeState(Animator& animator, std::string_view state, int layerIndex) {
    // Before the first change there is no state to leave.
    if (!_current.empty()) Call(animator, _current, layerIndex, false);
    _current = std::string(state);
    Call(animator, _current, layerIndex, true);
}

}  // namespace engine
