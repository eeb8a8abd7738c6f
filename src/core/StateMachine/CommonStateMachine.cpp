/*
 * Implements two state machines with the same behaviour through shared helpers that take each
 * machine's fields by reference. Run, ChangeState and Stop move the current state and its text,
 * while Tick drives whichever state is current.
 */
#include "core/StateMachine/CommonStateMachine.h"

namespace {

// Both machines share the contract; the flag lives in a different place.
template <class M>
void RunIn(M& m, IStateMachineState*& current, bool& active, IStateMachineState* starting) {
    // Set before Enter so that the state finds itself current; the active flag follows only after
    // Enter returns. The starting state must not be null.
    current = starting;
    starting->Enter();
    active = true;
}

void StopIn(IStateMachineState*& current, std::string& text, bool& active) {
    if (current) current->Exit();
    current = nullptr;
    text.clear();
    active = false;
}

void ChangeIn(IStateMachineState*& current, std::string& text, IStateMachineState* next) {
    // Callers only switch a running machine; a missing current state is simply not exited.
    if (current) current->Exit();
    current = next;
    if (next)
        text = next->Name();
    else
        text.clear();
    // Enter comes last because it may call ChangeState itself: the inner switch then has the final
    // word on both state and text.
    if (next) next->Enter();
}

// The pointer is a copy, so if HandleInput switches states, LogicUpdate still goes to the state
// that began the tick.
void TickIn(IStateMachineState* current, bool active) {
    if (!active || !current) return;
    current->HandleInput();
    current->LogicUpdate();
}

}  // namespace

void CommonStateMachine::Run(IStateMachineState* s) {
    RunIn(*this, currentState_, isActive_, s);
}
void CommonStateMachine::Stop() {
    StopIn(currentState_, _currentState, isActive_);
}
void CommonStateMachine::ChangeState(IStateMachineState* s) {
    ChangeIn(currentState_, _currentState, s);
}
void CommonStateMachine::Tick() {
    TickIn(currentState_, isActive_);
}

void PlayerStateMachine1::Run(IStateMachineState* s) {
    RunIn(*this, currentState_, _isActive, s);
}
void PlayerStateMachine1::Stop() {
    StopIn(currentState_, _currentState, _isActive);
}
void PlayerStateMachine1::ChangeState(IStateMachineState* s) {
    ChangeIn(currentState_, _currentState, s);
}
void PlayerStateMachine1::Tick() {
    TickIn(currentState_, _isActive);
}
