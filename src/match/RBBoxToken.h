#pragma once
#include "characters/ITargetable.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class RBTokenDrop;
class RBTokenPicker;
class RBTokenTaget;

// A royal-battle power token. It falls from where it was dropped, waits as a bots' loot target
// until a character comes near and in sight, then flies into that collector and grants its
// gains. Pooled: activation starts a new drop.
class RBBoxToken : public engine::Behaviour, public ITargetable {
public:
    // --- template values
    engine::Transform* _transform = nullptr;
    ::Tolvern::RBTokenDrop* _rBTokenDrop = nullptr;
    ::Tolvern::RBTokenPicker* _rBTokenPicker = nullptr;
    ::Tolvern::RBTokenTaget* _rBTokenTaget = nullptr;

    // Set by the poison zone once the waiting token stands in it: no bot heads for it, though a
    // character near it still collects it.
    bool IsInZone = false;
    // Raised after the pick-up; the pool's owner takes the token back on it.
    engine::Event<RBBoxToken*> _onPickUp;
    // Already taken off the bot targets by TokenRemovedEvent.
    bool removedAlreadyFromAi = false;

    // The token waits for a collector (a bots' loot target) / no longer does.
    static inline engine::StaticEvent<ITargetable*> OnTokenAdded;
    static inline engine::StaticEvent<ITargetable*> OnTokenRemoved;

    ::Tolvern::RBTokenDrop* RBTokenDrop() const { return _rBTokenDrop; }
    bool IsActive() const { return _isActive; }
    enum class Stage { Drop, Wait, Pick };
    Stage CurrentStage() const { return _stage; }

    void TokenRemovedEvent();

    ::Tolvern::Team Team() override { return ::Tolvern::Team::Neutral; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return _isActive && !IsInZone; }
    ::Tolvern::TargetType GetTargetType() override { return ::Tolvern::TargetType::RBToken; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override;

    void Update() override;

protected:
    void OnEnable() override;

private:
    void DropState();
    void WaitState();
    void PickState();

    Stage _stage = Stage::Drop;
    bool _isActive = false;
};

}  // namespace Tolvern
