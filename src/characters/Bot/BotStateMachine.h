#pragma once
// The bot brain: a few times a second it decides whether the bot roams to its move target,
// fights its fight target, swims in own paint to heal, crosses an off-mesh link (a jump down
// or a swim under a wall), is dead, or is frozen. The states run on one frame in `_skipFrames`
// and advance by one frame's time per tick, so their timers run at a fraction of real time.
#include <memory>
#include <string>

#include "core/Async/Countdowner.h"
#include "core/Pools/Interface.h"
#include "core/StateMachine/IStateMachine.h"
#include "characters/ITargetProvider.h"
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IWeaponAI.h"

namespace Tolvern {

class AgentController;
class BotStateMachine;
class BotTarget;
class ICharacter;
class ICharacterAI;
class ITargetable;

class BotState : public IStateMachineState {
public:
    explicit BotState(BotStateMachine* machine);
    void Enter() override {}
    void HandleInput() override {}
    void LogicUpdate() override {}
    void PhysicsUpdate() override {}
    void Exit() override {}

    ::IStateMachine* stateMachine;
    BotStateMachine* SM;

protected:
    ICharacterAI* bot() const;
    ICharacter* Character() const;
    bool IsCharacterJustDied() const;
    float Speed() const;
    float Health01() const;
    Weapon::IWeaponAI* AI() const;
};

class BotIdleState : public BotState {
public:
    using BotState::BotState;
    void LogicUpdate() override;
    std::string ToString() const override { return "BotIdleState"; }
};

class BotRunningState : public BotState {
public:
    using BotState::BotState;
    void Enter() override;
    void LogicUpdate() override;
    std::string ToString() const override { return "BotRunningState"; }

    bool _rotateRandomly = false;
    TargetRef _currentMoveTarget;  // held, so a new place cannot take its address
    Common::Countdowner _swimAttemptDelay{0};

private:
    void Turn();
};

class BotFightingState : public BotState {
public:
    using BotState::BotState;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    std::string ToString() const override { return "BotFightingState"; }

    float _updateFightPositonFrequency = 0.5f;
    float _updateFightPositionTime = 0;

private:
    engine::Vector3 GetFightPosition(ITargetable* target) const;
};

class BotSwimState : public BotState {
public:
    using BotState::BotState;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    std::string ToString() const override { return "BotSwimState"; }

    TargetRef _currentMoveTarget;  // held, so a new place cannot take its address
};

class BotJumpDownState : public BotState {
public:
    using BotState::BotState;
    void Enter() override;
    void LogicUpdate() override;
    void Exit() override;
    std::string ToString() const override { return "BotJumpDownState"; }

    engine::Vector3 _startPosistion, _endPosition;
    engine::OffMeshLinkData _link;
    float _speed = 5;
    float _time = 0;

protected:
    void BeginCrossing();
    void RestoreLinkCost();
    virtual engine::Vector3 Along(float t) const;
    virtual void Complete();
};

class BotUnderSwimState : public BotJumpDownState {
public:
    explicit BotUnderSwimState(BotStateMachine* machine) : BotJumpDownState(machine) { _speed = 2; }
    void Enter() override;
    void Exit() override;
    std::string ToString() const override { return "BotUnderSwimState"; }

protected:
    engine::Vector3 Along(float t) const override;
    void Complete() override;
};

class BotDeadState : public BotState {
public:
    using BotState::BotState;
    void Enter() override;
    void HandleInput() override;
    void LogicUpdate() override;
    std::string ToString() const override { return "BotDeadState"; }

    bool _isDead = false;
};

class BotStateMachine : public engine::Behaviour, public ::IStateMachine {
public:
    Common::Interface<ICharacterAI> _characterAI;
    engine::SceneEvent<std::string> _onStateChanged;
    int _skipFrames = 4;
    std::unique_ptr<Weapon::IWeaponAI> WeaponAI;
    ::Tolvern::BotTarget* BotTarget = nullptr;
    AgentController* Pathfinder = nullptr;
    std::unique_ptr<IStateMachineState> IdleState, RunningState, DeadState, FightState, BotSwimState,
        BotUnderSwimState, BotJumpDownState;
    int _framesCounter = 0;
    bool IsEnableFightTarget = true, IsEnableMoveTarget = true;
    std::string _currentState;

    ICharacterAI* Character() const { return _characterAI.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitStates();
    void OnCharacterEnabled(ICharacter*);
    void OnCharacterDisabled(ICharacter*);
    void SetupAI(bool move, bool fight);
    void OnCharacterWeaponSet();
    void OnRespawn(ICharacter*);
    void OnDead(ICharacter*);
    void OnTowerInjured(Team towerOfTeam);
    void EnableFight(bool enable);
    void EnableMove(bool enable);
    void UpdateDebug();

    IStateMachineState* CurrentState() const override { return _current; }
    bool IsActive() const override { return _isActive; }
    void Run(IStateMachineState* start) override;
    void ChangeState(IStateMachineState* next) override;
    void Stop() override;

    // The weapon AI, or null with one error per machine.
    Weapon::IWeaponAI* AI();

private:
    void Subscribe(bool on);
    IStateMachineState* _current = nullptr;
    bool _isActive = false;
    bool _towerSubscribed = false;
    bool _eventsBound = false;
    bool _reportedNoAI = false;
    bool _reportedSkip = false;
};

}  // namespace Tolvern
