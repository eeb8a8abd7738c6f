#pragma once
// A bot's two targets (where to roam, what to fight), asked of the current mode's target
// provider; the flight reaction of a badly hurt bot in a crowded match; stuck detection.
#include <string>
#include <vector>

#include "characters/ITargetProvider.h"
#include "characters/TargetHandle.h"
#include "characters/TargetType.h"
#include "core/Async/Countdowner.h"
#include "core/Pools/Interface.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class IArmedCharacter;
class ICharacter;
class ICharacterAI;
class ITargetable;

class BotTarget : public engine::Behaviour {
public:
    float _minMoveDistance = 15;
    float _fightTargetUpdateFrequency = 0.5f;
    float _fightTargetDetectDistance = 10;  // kept in the template; detection uses the gun's reach
    float _evaluateTargetsFrequency = 1;
    engine::Event<> OnMoveTargetChanged, OnFightTargetChanged;

    IArmedCharacter* _bot = nullptr;
    float _fightTargetUpdateTime = 0;
    bool _enableMoveTarget = true, _enableFightTarget = true;
    // Weak: a target destroyed while aimed at reads null.
    TargetHandle _fightTarget;
    // Place targets belong to the bot; registry entries are shared references.
    TargetRef _moveTarget;
    Common::Countdowner _evaluateCurrentTargets{0};
    engine::Behaviour* _moveTargetDebug = nullptr;
    engine::Behaviour* _fightTargetDebug = nullptr;
    engine::Vector3 _moveTargetPosition;
    TargetType _moveTargetType = TargetType::RandomP;

    ITargetable* MoveTarget() const { return _moveTarget.get(); }
    // The move target as held: a state that keeps it can tell the next one from it by address
    // (a place made while this one is held never takes its storage).
    const TargetRef& MoveTargetRef() const { return _moveTarget; }
    ITargetable* FightTarget() const { return _fightTarget; }
    bool HasMoveTarget() const { return _moveTarget != nullptr; }
    bool HasFightTarget() const { return _fightTarget != nullptr; }
    bool IsMoveTargetEnabled() const { return _enableMoveTarget; }
    bool IsFightTargetEnabled() const { return _enableFightTarget; }
    static ITargetProvider* _targetProvider();

    void Init(IArmedCharacter* bot);
    void EnableFightTarget(bool enable);
    void EnableMoveTarget(bool enable);
    void TryUpdateFightTarget();
    void TryUpdateMoveTarget();
    void GetNewMoveTarget();
    void ForceUpdateMoveTarget();
    ITargetable* GetFightTarget();
    void SetTargetProvider(ITargetProvider*) {}
    void EvaluateTargets();

    void Update() override;
    void OnDisable() override;
};

class BotPreservation : public engine::Behaviour {
public:
    Common::Interface<ICharacterAI> _bot;
    std::vector<float> _preservationSteps;
    std::vector<float> _preservationChances;
    int _preservationIndex = -1;
    bool _isPreservating = false;
    engine::Event<bool> OnPreservationChanged;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetHealthPercent(float);
    void TryEnablePreservation(float percent);
    void TryDisablePreservation(float percent);
    int CalculatePreservationIndex(float percent) const;
    void SetPreservation(bool enable);
    void ToDefault();
    static int TargetsCount();

private:
    ICharacterAI* Bot() const { return _bot.get(); }
    bool _subscribed = false;
    bool _configError = false;
};

class ImStuck : public engine::Behaviour {
public:
    float _maxIdleTimeSec = 3;
    engine::SceneEvent<> _onStuck;
    Common::Countdowner _idler{3};
    engine::Transform* _transform = nullptr;
    engine::Vector3 _oldPos;

    void Awake() override;
    void Update() override;
};

class PreservationEnabler : public engine::Behaviour {
public:
    bool _enablePreservation = true;  // not read
    void OnCharacterCreated(ICharacter* character);
};

}  // namespace Tolvern
