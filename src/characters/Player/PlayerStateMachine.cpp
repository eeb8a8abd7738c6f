/*
 * Drives the player through its states. Each Update lets the current state act on the input and
 * then choose a transition, so a state sees fresh input before it decides. ChangeState runs the
 * old state's Exit and the new one's Enter immediately, inside the caller's LogicUpdate. The
 * states share the machine's input pointer and reach one another through SM. InitStates must run
 * before Run or any state getter is useful, since it creates the states.
 */
#include "characters/Player/PlayerStateMachine.h"

#include <limits>

#include "characters/CharacterTransform.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Input/PlayerInputData.h"
#include "characters/Player/Player.h"
#include "characters/Player/Swimmer.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "ui/CameraShake.h"
#include "ui/haptics/VibrationController.h"
#include "weapons/Weapon.h"

namespace Tolvern {

// ---------------------------------------------------------------- shared tests

CharacterState::CharacterState(Character* character, ::IStateMachine* stateMachine)
    : _character(character), _stateMachine(stateMachine), SM(dynamic_cast<PlayerStateMachine*>(stateMachine)) {}

// denorm_min is the smallest positive float, so the comparison holds only for zero or less.
// IsAlive limits it to the moment before the death is handled.
bool CharacterState::IsCharacterJustDied() const {
    IHealth* h = _character ? _character->Health() : nullptr;
    return h && h->Current01() < std::numeric_limits<float>::denorm_min() && _character->IsAlive();
}

bool CharacterState::IsPlayerCanSwim() const {
    if (!_input || !_input->IsMove() || !_input->IsSwim()) return false;
    Swimmer* s = _character ? _character->Swimmer() : nullptr;
    return s && s->CanSwim();
}

// Reads as 0 without a character transform, which keeps the speed tests for starting a swim from
// passing.
float CharacterState::Speed() const {
    CharacterTransform* t = _character ? _character->CTransform() : nullptr;
    return t ? t->VelocityMagnitude : 0;
}

// ---------------------------------------------------------------- standing

PlayerStandingState::PlayerStandingState(Player* player, ::IStateMachine* machine)
    : CharacterState(player, machine), _player(player) {}

PlayerMover* PlayerStandingState::Mover() const { return _player->GetPlayerMover(); }

void PlayerStandingState::Enter() {
    // Only reports it; the next LogicUpdate tests for death first and moves on to Dead.
    if (IsCharacterJustDied()) engine::Debug::LogError("SM dirty?");
}

// Shared with the running state, so the player can aim both standing and on the move.
void PlayerStandingState::AimInput() {
    if (!_input || !Mover()) return;
    if (_input->IsRotate()) Mover()->RotatePlayerByInputOrTarget(_input->RotateValue());
    else if (_player->Weapon() && _player->Weapon()->IsShooting()) Mover()->Aiming.TryExitState();
}

void PlayerStandingState::HandleInput() { AimInput(); }

// Order sets the priority: death beats swimming, and swimming beats running. Swimming needs the
// move stick too, so testing running first would hide it.
void PlayerStandingState::LogicUpdate() {
    if (IsCharacterJustDied()) SM->ChangeState(SM->Dead());
    else if (IsPlayerCanSwim() && Speed() > 0.7f) SM->ChangeState(SM->Swimming());
    else if (_input && _input->IsMove()) SM->ChangeState(SM->Running());
}

// ---------------------------------------------------------------- running

void PlayerRunningState::Enter() {
    if (_player->TargetSelector()) _player->TargetSelector()->EnableSelector();
}

void PlayerRunningState::HandleInput() {
    // Movement comes before aiming. While the aim stick is held MovePlayer leaves the facing
    // alone, so AimInput decides it.
    if (_input && _input->IsMove() && Mover()) Mover()->MovePlayer(_input->MoveValue());
    AimInput();
}

// Unlike from standing, a swimmer reporting IsBlockSwim may start at any speed; the
// IsPlayerCanSwim test still applies.
void PlayerRunningState::LogicUpdate() {
    Swimmer* swimmer = _character->Swimmer();
    if (IsCharacterJustDied()) SM->ChangeState(SM->Dead());
    else if (IsPlayerCanSwim() && (Speed() > 0.7f || (swimmer && swimmer->IsBlockSwim())))
        SM->ChangeState(SM->Swimming());
    else if (_input && _input->IsMove()) return;
    else SM->ChangeState(SM->Standing());
}

void PlayerRunningState::Exit() {
    if (_player->TargetSelector()) _player->TargetSelector()->DisableSelector();
}

// ---------------------------------------------------------------- swimming

PlayerSwimmingState::PlayerSwimmingState(Player* player, ::IStateMachine* machine)
    : CharacterState(player, machine), _player(player) {}

// Enter and Exit share this timer, so a short dip vibrates once: in at 10.0 s and out at 10.3 s is
// under the 0.45 s gap, while out at 10.5 s vibrates again.
void PlayerSwimmingState::DiveVibration() {
    if (engine::Time::time() - _lastVibrateTime < _vibrateSequence) return;
    VibrationController::VibrateDive();
    _lastVibrateTime = engine::Time::time();
}

// Everything switched here is undone in Exit, except the weapon, which LogicUpdate brings back.
void PlayerSwimmingState::Enter() {
    DiveVibration();
    _character->DisableDamage();
    if (_player->Weapon()) _player->Weapon()->TryDeactivateWeapon();
    if (Swimmer* s = _character->Swimmer()) s->StartSwim();
    if (CameraShake* shake = CameraShake::Instance()) shake->ShakeDefault(0);
}

bool PlayerSwimmingState::IsLostSpeed() const {
    // The first 0.3 s are exempt, so a swim is not ended for low speed just after it began.
    Swimmer* s = _character->Swimmer();
    return s && s->SwimTime >= 0.3f && Speed() < 0.5f;
}

bool PlayerSwimmingState::IsStopSwiming() const {
    Swimmer* s = _character->Swimmer();
    // A blocked swim goes on whatever the input, paint or speed say, so this test has to come
    // first.
    if (s && s->IsBlockSwim()) return false;
    if (!IsPlayerCanSwim()) return true;
    return IsLostSpeed();
}

void PlayerSwimmingState::LogicUpdate() {
    if (IsCharacterJustDied()) {
        SM->ChangeState(SM->Dead());
        // Returns before the weapon is activated, so a player who dies swimming does not come up
        // armed.
        return;
    }
    if (!IsStopSwiming()) return;
    SM->ChangeState(_input && _input->IsMove() ? SM->Running() : SM->Standing());
    // Runs after ChangeState, when Exit has already ended the swim.
    if (_player->Weapon()) _player->Weapon()->TryActivateWeapon();
}

void PlayerSwimmingState::Exit() {
    DiveVibration();
    // Must happen on every way out, death and Stop included, or the character would stay immune to
    // damage.
    _character->_canBeDamaged = true;
    if (Swimmer* s = _character->Swimmer()) s->StopSwim();
    if (CameraShake* shake = CameraShake::Instance()) shake->StopShake();
}

// ---------------------------------------------------------------- dead

void PlayerDeadState::Enter() {
    engine::Debug::Log("PlayerDeadState");
    // On a Player this also resets the recharge and leaves aiming.
    _character->CharacterKilled();
    if (auto* armed = dynamic_cast<Player*>(_character); armed && armed->Weapon()) armed->Weapon()->TryDeactivateWeapon();
    _isDead = true;
}

void PlayerDeadState::HandleInput() {
    // Watches for a respawn. As HandleInput runs before LogicUpdate, the change to Standing comes
    // in the same tick that sees the character alive.
    if (_character->IsAlive()) _isDead = false;
}

void PlayerDeadState::LogicUpdate() {
    if (!_isDead) SM->ChangeState(SM->Standing());
}

// ---------------------------------------------------------------- machine

void PlayerStateMachine::InitStates() {
    // The input must be registered before Awake. With a null input the states see no sticks, so
    // the player neither moves nor swims.
    _input = InputInit::Input.Get();
    // A second call destroys the former states, so _current must not point at one of them then.
    _standing = std::make_unique<PlayerStandingState>(_player, this);
    _running = std::make_unique<PlayerRunningState>(_player, this);
    _swimming = std::make_unique<PlayerSwimmingState>(_player, this);
    _dead = std::make_unique<PlayerDeadState>(_player, this);
    for (auto* s : {_standing.get(), _running.get(), _swimming.get(), _dead.get()})
        static_cast<CharacterState*>(s)->_input = _input;
}

void PlayerStateMachine::Update() {
    if (!_isActive || !_current) return;
    _current->HandleInput();
    _current->LogicUpdate();
}

// Enters the state without calling Exit on a previous one; Stop or ChangeState does that. A null
// state marks the machine active, but Update then has nothing to tick.
void PlayerStateMachine::Run(IStateMachineState* startingState) {
    _current = startingState;
    if (startingState)
        _currentState = startingState->Name();
    else
        _currentState.clear();
    if (startingState) startingState->Enter();
    _isActive = true;
}

void PlayerStateMachine::ChangeState(IStateMachineState* newState) {
    if (_current) _current->Exit();
    // Set before Enter, so CurrentState already gives the new state while it is being entered.
    // Passing the current state again exits and re-enters it.
    _current = newState;
    if (newState)
        _currentState = newState->Name();
    else
        _currentState.clear();
    if (newState) newState->Enter();
}

void PlayerStateMachine::Stop() {
    // Lets the state clean up: stopping in mid-swim turns damage back on and ends the camera
    // shake.
    if (_current) _current->Exit();
    _current = nullptr;
    _currentState.clear();
    _isActive = false;
}

}  // namespace Tolvern
