#pragma once
#include "core/StateMachine/IStateMachineState.h"

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    // The state now running; null before Run and after Stop.
    virtual IStateMachineState* CurrentState() const = 0;
    // True between Run and Stop.
    virtual bool IsActive() const = 0;
    virtual void Run(IStateMachineState* startingState) = 0;
    virtual void Stop() = 0;
    // Leaves the current state and enters newState; the old Exit always precedes the new
    // Enter, and CurrentState already names the new state while its Enter runs.
    virtual void ChangeState(IStateMachineState* newState) = 0;
};
