#pragma once
// An on/off flag with an enter and an exit event. Both events are raised while IsInState
// reads false; repeated enter or exit requests are ignored.
#include "engine/events/Event.h"

namespace Common {

class State {
public:
    engine::Event<> OnEnter;
    engine::Event<> OnExit;

    bool IsInState() const { return _isInState; }
    void TryEnterState() {
        if (_isInState) return;
        OnEnter.Raise();
        _isInState = true;
    }
    void TryExitState() {
        if (!_isInState) return;
        _isInState = false;
        OnExit.Raise();
    }

private:
    bool _isInState = false;
};

}  // namespace Common
