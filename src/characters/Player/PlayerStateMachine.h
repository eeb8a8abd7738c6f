/*
 * Declares the player's states and the machine that owns and switches them. The machine calls the
 * states through a common interface, while the states hold a typed pointer back to it to name
 * their successors. Input and character are borrowed, so both must outlive the states' use of
 * them.
 */
#pragma once
// The player's four-state machine, ticked once a frame: standing, running, swimming in own
// paint, dead. Transitions are decided in LogicUpdate; the new state runs from the next frame.
#include <memory>
#include <string>

#include "core/StateMachine/IStateMachine.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Character;
class Player;
class PlayerInputData;
class PlayerMover;
class PlayerStateMachine;

// Base of the states: empty hooks let each one override just what it needs, and the shared tests
// keep their transition rules alike.
class CharacterState : public IStateMachineState {
public:
    CharacterState(Character* character, ::IStateMachine* stateMachine);
    void Enter() override {}
    void HandleInput() override {}
    void LogicUpdate() override {}
    void PhysicsUpdate() override {}
    void Exit() override {}

    // Handed over by InitStates after construction, so constructors must not use it.
    PlayerInputData* _input = nullptr;

protected:
    // Health at zero while still alive.
    bool IsCharacterJustDied() const;
    // Move stick and swim button held, then own paint under the swimmer.
    bool IsPlayerCanSwim() const;
    // Taken from the character's transform component, not from the stick.
    float Speed() const;

    Character* _character;
    ::IStateMachine* _stateMachine;
    // The same machine, cast to its concrete type. It is null for any other machine class, and the
    // transitions use it unchecked, so a PlayerStateMachine must be passed in.
    PlayerStateMachine* SM;
};

class PlayerStandingState : public CharacterState {
public:
    PlayerStandingState(Player* player, ::IStateMachine* machine);
    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    std::string ToString() const override { return "PlayerStandingState"; }

protected:
    void AimInput();
    PlayerMover* Mover() const;
    // The same object as _character, kept as a Player to reach its mover and selector without a
    // cast.
    Player* _player;
};

// Derives from standing for its aiming and mover access. It overrides all the hooks standing does,
// so none of standing's transitions apply here.
class PlayerRunningState : public PlayerStandingState {
public:
    using PlayerStandingState::PlayerStandingState;
    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    void Exit() override;
    std::string ToString() const override { return "PlayerRunningState"; }
};

class PlayerSwimmingState : public CharacterState {
public:
    PlayerSwimmingState(Player* player, ::IStateMachine* machine);
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    std::string ToString() const override { return "PlayerSwimmingState"; }

private:
    bool IsStopSwiming() const;
    bool IsLostSpeed() const;
    void DiveVibration();
    Player* _player;
    // Shortest time in seconds between two dive vibrations.
    float _vibrateSequence = 0.45f;
    float _lastVibrateTime = 0;
};

class PlayerDeadState : public CharacterState {
public:
    using CharacterState::CharacterState;
    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    std::string ToString() const override { return "PlayerDeadState"; }

private:
    // Set on death and cleared once the character is alive again, which releases the state.
    bool _isDead = false;
};

class PlayerStateMachine : public engine::Behaviour, public ::IStateMachine {
public:
    Player* _player = nullptr;

    void Awake() override { InitStates(); }
    void Update() override;

    void InitStates();
    // Starts from Standing whatever state came before.
    void OnCharacterEnabled() { Run(Standing()); }
    void SetPlayerInputData(PlayerInputData* input) { _input = input; }

    IStateMachineState* CurrentState() const override { return _current; }
    bool IsActive() const override { return _isActive; }
    void Run(IStateMachineState* startingState) override;
    void Stop() override;
    void ChangeState(IStateMachineState* newState) override;

    // These getters return null until Awake has built the states; the machine keeps ownership.
    IStateMachineState* Standing() const { return _standing.get(); }
    IStateMachineState* Running() const { return _running.get(); }
    IStateMachineState* Swimming() const { return _swimming.get(); }
    IStateMachineState* Dead() const { return _dead.get(); }
    const std::string& CurrentStateName() const { return _currentState; }
    PlayerInputData* Input() const { return _input; }

private:
    // Updated together with _current on every switch and empty when there is no state.
    std::string _currentState;
    std::unique_ptr<IStateMachineState> _standing, _running, _swimming, _dead;
    PlayerInputData* _input = nullptr;
    // Separate from _current: with either one unset, Update does nothing.
    bool _isActive = false;
    // Points at one of the owned states or is null; it never owns.
    IStateMachineState* _current = nullptr;
};

}  // namespace Tolvern
