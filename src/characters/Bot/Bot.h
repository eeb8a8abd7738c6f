#pragma once
// The bot: a character steered by its brain instead of the player, with the navigation agent
// it walks with, its locomotion blend, and its turning (towards enemies, along the path, or a
// wandering swing while running).
#include "characters/Character.h"
#include "characters/ICharacterAI.h"
#include "core/Async/Countdowner.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
class Animator;
}

namespace Tolvern {

class BotStateMachine;
class BotTarget;
class ITargetable;

// The bot's navigation agent, with the bot's settings on top of it.
class AgentController : public engine::Behaviour {
public:
    static constexpr int kUnderSwimArea = 3;
    static constexpr int kJumpDownArea = 4;

    engine::NavMeshAgent* _agent = nullptr;

    void Awake() override;
    void EnableAgent();
    void DisableAgent();
    void EnableMove() { if (_agent) _agent->updatePosition = true; }
    void DisableMove() { if (_agent) _agent->updatePosition = false; }
    void EnableRotation() { if (_agent) _agent->updateRotation = true; }
    void DisableRotation() { if (_agent) _agent->updateRotation = false; }
    void SetRunStopDistance() { if (_agent) _agent->stoppingDistance = 9; }
    void SetFightStopDistance() { if (_agent) _agent->stoppingDistance = 0; }
    void SetRunSpeed() { if (_agent) _agent->speed = 12; }
    void SetSwimSpeed() { if (_agent) _agent->speed = 15; }
    // Onto the nearest mesh point within 2, or the raw point when there is none.
    void SetPosition(engine::Vector3 p);
    // The nearest mesh point within 10 of p raised by 5, or p; nothing while the agent is off.
    void SetDestination(engine::Vector3 p);
    engine::Vector3 GetVelocity() const;
    const engine::OffMeshLinkData& GetCurrentLink() const;
    engine::Vector3 GetOffMeshEndPosition() const { return GetCurrentLink().endPos; }
    bool IsOnUnderSwimLink() const { return IsOnLinkOfArea(kUnderSwimArea); }
    bool IsOnJumpDownLink() const { return IsOnLinkOfArea(kJumpDownArea); }
    void OnCompleteOffMeshLink();

private:
    bool IsOnLinkOfArea(int area) const;
    engine::OffMeshLinkData _noLink;
};

// Locomotion blend values for the animator ("X", "Y").
class BotAnimator : public engine::Behaviour {
public:
    engine::Animator* _animator = nullptr;
    engine::Vector3 _currentVelocity;
    engine::Vector3 _targetVelocity;
    float _forceSpeed = 10;
    int _xId = 0, _yId = 0;

    BotAnimator();
    // `localVelocity`: the agent's velocity in the bot's own frame.
    void Animate(engine::Vector3 localVelocity);
    void OnStartMove() {}
    void OnStopMove() {}
};

// A wandering heading: a sine swing whose amplitude, speed and centre drift towards new
// random targets.
class BotRandomRotator {
public:
    engine::Transform* _transform = nullptr;
    float _rotateSpeed = 19.08f;
    float _minAngle = 10.39f, _maxAngle = 44.5f;
    float _maxAngleOffset = 10.25f;
    float _minAngleSpeed = 0, _maxAngleSpeed = 20.31f;
    float _angle = 0, _angleSinSpeed = 0, _angleOffset = 0;
    Common::Countdowner _angleUpdate{0.5f}, _angleSpeedUpdate{0.7f}, _offsetUpdate{0.4f};
    float _targetAngle = 0, _targetAngleSinSpeed = 0, _targetAngleOffset = 0;
    float _propertyChangeSpeed = 1;
    float _time = 0;
    float _currentAngle = 0;

    void Init(engine::Transform* transform);
    void RotateRandomly(engine::Vector3 direction);
    void TryUpdateProperties();
    // The last yaw in degrees (for inspection).
    float LastYaw() const { return _currentAngle * _angle + _angleOffset; }
};

class BotRotator : public engine::Behaviour {
public:
    float _toEnemyRotateSpeed = 10;
    float _rotateToDirectionSpeed = 13;
    BotRandomRotator _botRandomRotator;
    IArmedCharacter* _character = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Vector3 _aimError;

    void Init(IArmedCharacter* bot);
    void SetAimError(float offset);
    void SmoothRotateToTarget(ITargetable* target);
    void RotateToDirection(engine::Vector3 direction);
    void RotateRandomly(engine::Vector3 direction) { _botRandomRotator.RotateRandomly(direction); }
    void RotateIn(engine::Vector3 direction, float speed);
};

class Bot : public Character, public virtual ICharacterAI {
public:
    BotStateMachine* StateMachine = nullptr;
    ::Tolvern::BotTarget* _botTarget = nullptr;
    ::Tolvern::AgentController* AgentController = nullptr;
    ::Tolvern::BotAnimator* BotAnimator = nullptr;
    ::Tolvern::BotRotator* _botRotator = nullptr;

    ::Tolvern::BotRotator* BotRotator() override { return _botRotator; }
    ::Tolvern::BotTarget* BotTarget() override { return _botTarget; }
    ::Tolvern::Weapon::Weapon* Weapon() override { return Character::Weapon(); }

    void TergetOfPlayer() override;
    void UndoAsPlayerTarget() override;
    void Init() override;
    void EnableCharacter() override;
    void DisableCharacter() override;
    void DoDamage(ICharacter* attacker, float damage) override;
    void DoDamage(float damage) override;

    void TeleportToPosition(engine::Vector3 position);
    void RemoveCharacter();

    void Update() override;

protected:
    void SetupWeapon() override;

private:
    bool Swimming() const;
};

}  // namespace Tolvern
