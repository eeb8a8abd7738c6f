#pragma once
// The plain state machine: an object its owner drives once per frame with Tick().
#include <string>

#include "core/StateMachine/IStateMachine.h"

class CommonStateMachine : public IStateMachine {
public:
    IStateMachineState* CurrentState() const override { return currentState_; }
    bool IsActive() const override { return isActive_; }
    void Run(IStateMachineState* startingState) override;
    void Stop() override;
    void ChangeState(IStateMachineState* newState) override;
    // The per-frame drive: HandleInput then LogicUpdate while active.
    void Tick();

    // Text form of the current state, for inspection; Run leaves it as it was.
    std::string _currentState;

private:
    IStateMachineState* currentState_ = nullptr;
    bool isActive_ = false;
};

// A second, identical machine whose active flag is the field _isActive.
class PlayerStateMachine1 : public IStateMachine {
public:
    IStateMachineState* CurrentState() const override { return currentState_; }
    bool IsActive() const override { return _isActive; }
    void Run(IStateMachineState* startingState) override;
    void Stop() override;
    void ChangeState(IStateMachineState* newState) override;
    void Tick();

    std::string _currentState;
    bool _isActive = false;

private:
    IStateMachineState* currentState_ = nullptr;
};
