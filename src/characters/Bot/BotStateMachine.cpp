/*
 * Runs a bot's brain as a state machine. The character's events start and stop it; Update, on
 * every _skipFrames-th call, runs the weapon AI and then the current state. States read goals and
 * enemies from BotTarget, steer through Pathfinder and the rotator, and move on through
 * ChangeState, which exits the old state before entering the next. What a state changes on entry,
 * such as damage switched off or a raised link cost, is undone in its Exit, so a state must not be
 * dropped without it.
 */
#include "characters/Bot/BotStateMachine.h"

#include <algorithm>
#include <cmath>

#include "characters/Bot/Bot.h"
#include "characters/Bot/BotTarget.h"
#include "characters/CharacterTransform.h"
#include "characters/IHealth.h"
#include "characters/ITargetable.h"
#include "characters/Player/Swimmer.h"
#include "core/GameSettings.h"
#include "core/Tween/TTween.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "match/TowersObserver.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAIFactory.h"

namespace Tolvern {

using engine::Vector3;

namespace {
Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }
}  // namespace

// --- BotState

BotState::BotState(BotStateMachine* machine) : stateMachine(machine), SM(machine) {}
ICharacterAI* BotState::bot() const { return SM->Character(); }
ICharacter* BotState::Character() const { return SM->Character(); }
// A missing bot or health reads as full, so such a bot is never taken for dying or hurt.
float BotState::Health01() const {
    IHealth* h = bot() ? bot()->Health() : nullptr;
    return h ? h->Current01() : 1.0f;
}
// True while health is gone but the character still counts as alive. The state that sees this goes
// to DeadState, whose Enter calls CharacterKilled.
bool BotState::IsCharacterJustDied() const { return bot() && Health01() < 1e-6f && bot()->IsAlive(); }
// A missing transform reads as standing still, which also keeps the bot from starting a swim.
float BotState::Speed() const {
    CharacterTransform* t = bot() ? bot()->CTransform() : nullptr;
    return t ? t->VelocityMagnitude : 0.0f;
}
Weapon::IWeaponAI* BotState::AI() const { return SM->AI(); }

// --- Idle

void BotIdleState::LogicUpdate() {
    if (IsCharacterJustDied()) SM->ChangeState(SM->DeadState.get());
}

// --- Running

void BotRunningState::Enter() {
    BotTarget* target = SM->BotTarget;
    // Refreshed first, so the destination sent below is the current one.
    if (target) target->TryUpdateMoveTarget();
    if (SM->Pathfinder) SM->Pathfinder->SetRunStopDistance();
    if (auto* ai = AI()) ai->BotStartRun();
    if (target && target->HasMoveTarget()) {
        _currentMoveTarget = target->MoveTargetRef();
        // Sent on every entry, even for an unchanged goal: a fight has pointed the agent
        // elsewhere, and LogicUpdate sends a destination only when the target object changes.
        if (SM->Pathfinder) SM->Pathfinder->SetDestination(_currentMoveTarget->GetTargetPosition());
    }
    // Chosen once per entry, so a bot does not flip between swinging and plain turning in the
    // middle of a run.
    _rotateRandomly = engine::Random::Range(0, 2) == 1;
    _swimAttemptDelay.Reset(1);
}

void BotRunningState::Turn() {
    Vector3 v = SM->Pathfinder ? Flat(SM->Pathfinder->GetVelocity()) : Vector3::zero;
    BotRotator* rotator = bot()->BotRotator();
    if (!rotator) return;
    Weapon::Weapon* gun = bot()->Weapon();
    // Shooting overrides the wandering swing, so the bot keeps to its path direction while it
    // fires.
    if ((gun && gun->IsShooting()) || !_rotateRandomly) rotator->RotateToDirection(v);
    else rotator->RotateRandomly(v.normalized());
}

void BotRunningState::LogicUpdate() {
    if (IsCharacterJustDied()) {
        SM->ChangeState(SM->DeadState.get());
        // After ChangeState this state is no longer current, so it must do nothing more.
        return;
    }
    Turn();
    BotTarget* target = SM->BotTarget;
    if (target) {
        target->TryUpdateMoveTarget();
        // Compares identity, not position: a goal that moves but stays the same object does not
        // cause a new destination here.
        if (target->MoveTarget() != _currentMoveTarget.get()) {
            _currentMoveTarget = target->MoveTargetRef();
            if (_currentMoveTarget && SM->Pathfinder)
                SM->Pathfinder->SetDestination(_currentMoveTarget->GetTargetPosition());
        }
        target->TryUpdateFightTarget();
    }
    AgentController* agent = SM->Pathfinder;
    Swimmer* swimmer = bot()->Swimmer();
    // The order sets the priority: an enemy beats a link, and a link beats healing by swimming.
    // Countdown stands last, so it is called only in updates where the bot is hurt below 0.9, able
    // to swim and faster than 0.5.
    if (target && target->HasFightTarget()) SM->ChangeState(SM->FightState.get());
    else if (agent && agent->IsOnUnderSwimLink()) SM->ChangeState(SM->BotUnderSwimState.get());
    else if (agent && agent->IsOnJumpDownLink()) SM->ChangeState(SM->BotJumpDownState.get());
    else if (Health01() < 0.9f && swimmer && swimmer->CanSwim() && Speed() > 0.5f && _swimAttemptDelay.Countdown())
        SM->ChangeState(SM->BotSwimState.get());
}

// --- Fight

void BotFightingState::Enter() {
    if (SM->Pathfinder) {
        SM->Pathfinder->DisableRotation();
        // Running leaves a stopping distance of 9, which would halt the agent short of a close
        // fight position.
        SM->Pathfinder->SetFightStopDistance();
    }
    if (auto* ai = AI()) ai->BotStartFight();
    // Starting with a full timer makes the first update pick a position at once.
    _updateFightPositionTime = _updateFightPositonFrequency;
}

// Picks a point on the bot's side of the target, at a random distance within the gun's fighting
// range, then shifts it by the difficulty error. With the target at the origin, the bot at (10, 0,
// 0), a drawn distance of 5 and errors 1 and -1, the result is (6, 0, -1). Without a gun the
// distance is 0, leaving the target's position plus the error. The target must not be null.
Vector3 BotFightingState::GetFightPosition(ITargetable* target) const {
    float e = GameSettings::Difficulty().BotTargetError;
    float ex = engine::Random::Range(-e, e);
    float ez = engine::Random::Range(-e, e);
    Vector3 t = target->GetTargetPosition();
    Vector3 d = (bot()->CTransform()->Transform()->position() - t).normalized();
    Weapon::Weapon* gun = bot()->Weapon();
    float r = gun ? engine::Random::Range(gun->AimProperties().MinFightDistance(), gun->AimProperties().MaxFightDistance())
                  : 0.0f;
    return t + d * r + Vector3(ex, 0, ez);
}

void BotFightingState::LogicUpdate() {
    if (IsCharacterJustDied()) {
        SM->ChangeState(SM->DeadState.get());
        return;
    }
    BotTarget* target = SM->BotTarget;
    // Refreshed before use, since this may change or lose the enemy; the tests below then decide
    // between fighting on and running.
    if (target) target->TryUpdateFightTarget();
    if (target && target->HasFightTarget()) {
        // The cap makes the timer land exactly on the interval, so the equality test below holds.
        _updateFightPositionTime =
            std::min(_updateFightPositionTime + engine::Time::deltaTime(), _updateFightPositonFrequency);
        if (_updateFightPositionTime == _updateFightPositonFrequency) {
            if (SM->Pathfinder) SM->Pathfinder->SetDestination(GetFightPosition(target->FightTarget()));
            _updateFightPositionTime = 0;
        }
        if (BotRotator* rotator = bot()->BotRotator()) rotator->SmoothRotateToTarget(target->FightTarget());
    }
    AgentController* agent = SM->Pathfinder;
    if (!target || !target->HasFightTarget()) {
        SM->ChangeState(SM->RunningState.get());
    } else if (agent && agent->IsOnUnderSwimLink()) {
        engine::Debug::Log("IsOnUnderSwimLink", SM);
        Vector3 p = bot()->CTransform()->Transform()->position();
        Vector3 end = agent->GetOffMeshEndPosition();
        // In a fight the bot dives only when it is nearer the far end than its enemy: at 4 against
        // 7 it goes, at 7 against 4 it fights on. A jump-down link below has no such condition.
        if (Vector3::Distance(end, p) < Vector3::Distance(end, target->FightTarget()->GetTargetPosition()))
            SM->ChangeState(SM->BotUnderSwimState.get());
    } else if (agent && agent->IsOnJumpDownLink()) {
        engine::Debug::Log("IsOnJumpDownLink", SM);
        SM->ChangeState(SM->BotJumpDownState.get());
    }
}

// Pairs with BotStartFight in Enter, and also runs when Stop ends a fight.
void BotFightingState::Exit() {
    if (auto* ai = AI()) ai->BotStopFight();
}

// --- Swim

void BotSwimState::Enter() {
    if (Swimmer* s = bot()->Swimmer()) s->StartSwim();
    if (auto* ai = AI()) ai->BotStartHeal();
    // Damage stays off until Exit restores it.
    bot()->DisableDamage();
    // Adopts the goal the agent is already heading for, so LogicUpdate does not send the same
    // destination again.
    if (SM->BotTarget && SM->BotTarget->HasMoveTarget()) _currentMoveTarget = SM->BotTarget->MoveTargetRef();
}

// Enemies are not looked for here, so a swim ends through death, a link, the loss of swimming or a
// speed below 0.5. Running starts a swim only above 0.5.
void BotSwimState::LogicUpdate() {
    if (IsCharacterJustDied()) {
        SM->ChangeState(SM->DeadState.get());
        return;
    }
    BotTarget* target = SM->BotTarget;
    if (target) {
        target->TryUpdateMoveTarget();
        if (target->MoveTarget() != _currentMoveTarget.get()) {
            _currentMoveTarget = target->MoveTargetRef();
            if (_currentMoveTarget && SM->Pathfinder)
                SM->Pathfinder->SetDestination(_currentMoveTarget->GetTargetPosition());
        }
    }
    AgentController* agent = SM->Pathfinder;
    Swimmer* swimmer = bot()->Swimmer();
    if (!swimmer || !swimmer->CanSwim() || Speed() < 0.5f) SM->ChangeState(SM->RunningState.get());
    else if (agent && agent->IsOnUnderSwimLink()) SM->ChangeState(SM->BotUnderSwimState.get());
    else if (agent && agent->IsOnJumpDownLink()) SM->ChangeState(SM->BotJumpDownState.get());
}

// Also reached through Stop, so a bot disabled in the middle of a swim does not keep its damage
// switched off.
void BotSwimState::Exit() {
    if (Swimmer* s = bot()->Swimmer()) s->StopSwim();
    bot()->EnableDamage();
}

// --- JumpDown and UnderSwim

void BotJumpDownState::BeginCrossing() {
    // Shared by both crossings. The link is copied because the agent's own data can change before
    // Exit, and RestoreLinkCost must reach the same link.
    AgentController* agent = SM->Pathfinder;
    if (agent) agent->SetRunStopDistance();
    _link = agent ? agent->GetCurrentLink() : engine::OffMeshLinkData{};
    _endPosition = _link.endPos;
    // The path starts where the bot stands, not at the link's start point, so it does not jump on
    // the first step.
    _startPosistion = bot()->CTransform()->Transform()->position();
    // The high cost steers path finding away from this link while it is being crossed.
    if (engine::OffMeshLink* l = _link.offMeshLink()) l->costOverride(1000);
    _time = 0;
}

void BotJumpDownState::RestoreLinkCost() {
    // A negative override gives the link back its ordinary cost. Empty link data has no link
    // object and is skipped.
    if (engine::OffMeshLink* l = _link.offMeshLink()) l->costOverride(-1);
}

void BotJumpDownState::Enter() { BeginCrossing(); }

// Moves evenly across the ground while the height follows the sine ease, so a drop starts slowly
// and speeds up. Halfway, the ease is about 0.29: from height 10 to 0 the bot is still near 7.1.
// The clamp keeps the height between the two ends.
Vector3 BotJumpDownState::Along(float t) const {
    float y = TavrinTween::TTween::InSine(t);
    y = y < 0 ? 0 : (y > 1 ? 1 : y);
    return Vector3(_startPosistion.x + (_endPosition.x - _startPosistion.x) * t,
                   _startPosistion.y + (_endPosition.y - _startPosistion.y) * y,
                   _startPosistion.z + (_endPosition.z - _startPosistion.z) * t);
}

// A straight line at an even pace, height included.
Vector3 BotUnderSwimState::Along(float t) const { return _startPosistion + (_endPosition - _startPosistion) * t; }

void BotJumpDownState::Complete() {
    if (SM->Pathfinder && SM->Pathfinder->_agent) SM->Pathfinder->_agent->CompleteOffMeshLink();
}

void BotUnderSwimState::Complete() {
    if (SM->Pathfinder) SM->Pathfinder->OnCompleteOffMeshLink();
}

void BotJumpDownState::LogicUpdate() {
    if (IsCharacterJustDied()) {
        SM->ChangeState(SM->DeadState.get());
        return;
    }
    // Progress runs from 0 to 1 and is capped, so the last step lands exactly on the end point and
    // the test for 1 succeeds. With _speed 2 and a 0.1 s frame, each step adds 0.2.
    _time = std::min(_time + engine::Time::deltaTime() * _speed, 1.0f);
    bot()->CTransform()->Transform()->SetPosition(Along(_time));
    if (_time == 1) {
        // Must come before the change of state: while the agent still counts as on the link,
        // RunningState would send the bot into the same crossing again.
        Complete();
        SM->ChangeState(SM->RunningState.get());
    }
}

void BotJumpDownState::Exit() { RestoreLinkCost(); }

// Sets up the swim and its protection first, then records the crossing; Exit has to undo all of
// it.
void BotUnderSwimState::Enter() {
    if (Swimmer* s = bot()->Swimmer()) s->StartSwim();
    if (auto* ai = AI()) ai->BotStartUnderSwim();
    bot()->DisableDamage();
    BeginCrossing();
}

void BotUnderSwimState::Exit() {
    RestoreLinkCost();
    if (Swimmer* s = bot()->Swimmer()) s->StopSwim();
    bot()->EnableDamage();
}

// --- Dead

void BotDeadState::Enter() {
    bot()->CharacterKilled();
    _isDead = true;
}

// Runs before LogicUpdate in the same pass, so a bot whose health is back above 0 returns to
// running without waiting for another update.
void BotDeadState::HandleInput() {
    if (Health01() > 0) _isDead = false;
}

void BotDeadState::LogicUpdate() {
    if (!_isDead) SM->ChangeState(SM->RunningState.get());
}

// --- the machine

void BotStateMachine::Awake() {
    // _skipFrames is the divisor in Update, so it must be at least 1.
    if (_skipFrames < 1) {
        engine::Debug::LogWarning("BotStateMachine: _skipFrames " + std::to_string(_skipFrames) + " is below 1; using 1",
                                  this);
        _skipFrames = 1;
        _reportedSkip = true;
    }
    if (ICharacterAI* bot = Character()) {
        bot->OnEnabled().Add(this, &BotStateMachine::OnCharacterEnabled);
        bot->OnDisabled().Add(this, &BotStateMachine::OnCharacterDisabled);
        bot->OnRespawn().Add(this, &BotStateMachine::OnRespawn);
        bot->OnDead().Add(this, &BotStateMachine::OnDead);
        // Remembered so that OnDestroy removes only handlers that were added.
        _eventsBound = true;
        if (BotTarget) BotTarget->Init(bot);
    } else {
        engine::Debug::LogError("BotStateMachine has no bot", this);
    }
    InitStates();
}

void BotStateMachine::OnDestroy() {
    // Comes first so the current state's Exit runs and the tower handler is gone before this
    // object is.
    Stop();
    if (!_eventsBound) return;
    if (ICharacterAI* bot = Character()) {
        bot->OnEnabled().Remove(this, &BotStateMachine::OnCharacterEnabled);
        bot->OnDisabled().Remove(this, &BotStateMachine::OnCharacterDisabled);
        bot->OnRespawn().Remove(this, &BotStateMachine::OnRespawn);
        bot->OnDead().Remove(this, &BotStateMachine::OnDead);
    }
}

void BotStateMachine::InitStates() {
    IdleState = std::make_unique<BotIdleState>(this);
    RunningState = std::make_unique<BotRunningState>(this);
    DeadState = std::make_unique<BotDeadState>(this);
    FightState = std::make_unique<BotFightingState>(this);
    BotSwimState = std::make_unique<::Tolvern::BotSwimState>(this);
    BotUnderSwimState = std::make_unique<::Tolvern::BotUnderSwimState>(this);
    BotJumpDownState = std::make_unique<::Tolvern::BotJumpDownState>(this);
    // Each state's text made now, and room for the longest in the machine's kept text, so a
    // change of state in play copies without allocating.
    size_t longest = 0;
    for (IStateMachineState* state : {static_cast<IStateMachineState*>(IdleState.get()),
                                      static_cast<IStateMachineState*>(RunningState.get()),
                                      static_cast<IStateMachineState*>(DeadState.get()),
                                      static_cast<IStateMachineState*>(FightState.get()),
                                      static_cast<IStateMachineState*>(BotSwimState.get()),
                                      static_cast<IStateMachineState*>(BotUnderSwimState.get()),
                                      static_cast<IStateMachineState*>(BotJumpDownState.get())})
        longest = std::max(longest, state->Name().size());
    _currentState.reserve(longest);
}

// May return null, so callers test the result. The error is logged once, and again only after a
// new weapon AI has been made and lost.
Weapon::IWeaponAI* BotStateMachine::AI() {
    if (!WeaponAI && !_reportedNoAI) {
        _reportedNoAI = true;
        engine::Debug::LogError("Bot " + gameObject()->name() + " has no weapon AI", this);
    }
    return WeaponAI.get();
}

// The flag makes repeated calls harmless: two subscriptions in a row add one handler, and Stop may
// unsubscribe at any time.
void BotStateMachine::Subscribe(bool on) {
    if (on && !_towerSubscribed) TowersObserver::OnTowerInjured.Add(this, &BotStateMachine::OnTowerInjured);
    if (!on && _towerSubscribed) TowersObserver::OnTowerInjured.Remove(this, &BotStateMachine::OnTowerInjured);
    _towerSubscribed = on;
}

void BotStateMachine::OnCharacterEnabled(ICharacter*) {
    Subscribe(true);
    // The weapon AI hears of the spawn before SetupAI, because entering RunningState already calls
    // BotStartRun on it.
    if (auto* ai = AI()) ai->BotSpawned();
    SetupAI(IsEnableMoveTarget, IsEnableFightTarget);
}

// Back to the pool: leave the state in force (a swim gives damage back, a crossing its link's
// cost) and stop hearing about towers.
void BotStateMachine::OnCharacterDisabled(ICharacter*) { Stop(); }

void BotStateMachine::OnDisable() {
    // Stop may already have run through OnCharacterDisabled; a second call finds no current state,
    // so Exit is not repeated.
    Stop();
    IsEnableFightTarget = IsEnableMoveTarget = true;
}

void BotStateMachine::SetupAI(bool move, bool fight) {
    if (BotTarget) {
        // The switches are set before Run, since RunningState's Enter already consults the target.
        BotTarget->EnableFightTarget(fight);
        BotTarget->EnableMoveTarget(move);
    }
    Run(RunningState.get());
    // A goal chosen here, after entry, reaches the agent in the next LogicUpdate, which notices
    // the changed target.
    if (move && BotTarget) BotTarget->GetNewMoveTarget();
}

void BotStateMachine::OnCharacterWeaponSet() {
    ICharacterAI* bot = Character();
    Weapon::Weapon* gun = bot ? bot->Weapon() : nullptr;
    if (!gun) return;
    try {
        // Assigned only once the factory has returned, so an exception leaves the earlier AI in
        // place.
        WeaponAI = Weapon::WeaponAIFactory::FactoryAI(gun->Type(), bot);
        _reportedNoAI = false;
    } catch (const std::exception& e) {
        // No AI for this gun: the bot keeps the one it had.
        engine::Debug::LogException(e, this);
    }
}

void BotStateMachine::OnRespawn(ICharacter*) {
    if (auto* ai = AI()) ai->BotSpawned();
    // A dead bot leaves the field with its object switched off, which stopped this brain: the
    // respawn starts it again as the enable does, or the bot would stand for the rest of the match.
    // The targeting switches are the bot's own and hold across its death (the disable on the
    // way reset only the ones for its next enabling).
    if (!_isActive) {
        Subscribe(true);
        if (BotTarget)
            SetupAI(BotTarget->IsMoveTargetEnabled(), BotTarget->IsFightTargetEnabled());
        else
            SetupAI(IsEnableMoveTarget, IsEnableFightTarget);
    }
}

void BotStateMachine::OnDead(ICharacter*) {
    if (auto* ai = AI()) ai->BotDead();
}

void BotStateMachine::OnTowerInjured(Team towerOfTeam) {
    ICharacterAI* bot = Character();
    // Only a hit on a tower of the bot's own team makes it choose again, and only while move
    // targets are on.
    if (bot && towerOfTeam == bot->Team() && BotTarget && BotTarget->IsMoveTargetEnabled()) BotTarget->GetNewMoveTarget();
}

void BotStateMachine::EnableFight(bool enable) {
    if (BotTarget) BotTarget->EnableFightTarget(enable);
}

void BotStateMachine::EnableMove(bool enable) {
    if (BotTarget) BotTarget->EnableMoveTarget(enable);
}

// Enters without leaving an earlier state; moves between states belong to ChangeState.
void BotStateMachine::Run(IStateMachineState* start) {
    _current = start;
    start->Enter();
    _isActive = true;
}

void BotStateMachine::ChangeState(IStateMachineState* next) {
    // The old state must exit first. From swim to under-swim, Exit turns damage back on and Enter
    // turns it off again; the other way round the bot would cross unprotected. Callers should do
    // nothing after this that relies on still being the current state.
    if (_current) _current->Exit();
    _current = next;
    _currentState = next->Name();
    next->Enter();
}

void BotStateMachine::Stop() {
    Subscribe(false);
    // The machine is cleared before Exit runs, so a nested or repeated Stop finds nothing left to
    // leave.
    IStateMachineState* leaving = _current;
    _current = nullptr;
    _currentState.clear();
    _isActive = false;
    if (leaving) leaving->Exit();
}

void BotStateMachine::Update() {
    // Tested again here because the value can change after Awake, and a zero would break the
    // remainder below.
    if (_skipFrames < 1) {
        if (!_reportedSkip)
            engine::Debug::LogWarning(
                "BotStateMachine: _skipFrames " + std::to_string(_skipFrames) + " is below 1; using 1", this);
        _reportedSkip = true;
        _skipFrames = 1;
    }
    // With _skipFrames 3 the counter runs 1, 2, 0, so the brain works on every third call.
    _framesCounter = (_framesCounter + 1) % _skipFrames;
    if (_framesCounter != 0) return;
    ICharacterAI* bot = Character();
    Weapon::Weapon* gun = bot ? bot->Weapon() : nullptr;
    // The weapon AI runs ahead of the state and depends on an activated gun, not on the machine
    // being active.
    if (gun && gun->IsActivated())
        if (auto* ai = AI()) ai->UpdateAI();
    if (_isActive && _current) {
        _current->HandleInput();
        // Tested again because HandleInput may have stopped the machine.
        if (_current) _current->LogicUpdate();
    }
}

void BotStateMachine::UpdateDebug() {
    auto text = [](ITargetable* t) -> std::string {
        // A target that is a scene object shows its name, one that is not shows as a place, and
        // none as empty text.
        auto* b = dynamic_cast<engine::Behaviour*>(t);
        return b ? b->gameObject()->name() : (t ? "place" : "");
    };
    std::string s = "State: " + (_current ? _current->ToString() : std::string()) + "\nTarget: " +
                    text(BotTarget ? BotTarget->FightTarget() : nullptr) +
                    "\nDestination: " + text(BotTarget ? BotTarget->MoveTarget() : nullptr);
    _onStateChanged.Invoke(s);
}

}  // namespace Tolvern
