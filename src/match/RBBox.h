#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "characters/ITargetable.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

// A royal-battle loot box: a neutral target every team may break for its tokens.
class RBBox : public engine::Behaviour, public ITargetable {
public:
    // Wakes after the level's default-order objects it refers to.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{1};
    // --- template values
    engine::GameObject* _shineVFX = nullptr;
    engine::GameObject* _fullBox = nullptr;
    engine::GameObject* _brokenBox = nullptr;

    // Set by the poison zone while the box stands in it; such a box is no target.
    bool IsInZone = false;
    // The attacker of the last hit.
    ITargetable* Killer = nullptr;

    // Raised when this box breaks, before the shared event.
    engine::Event<RBBox*> OnDestroed;
    // A box became active / broke.
    static inline engine::StaticEvent<RBBox*> OnLootboxAdded;
    static inline engine::StaticEvent<RBBox*> OnLootboxDestroyed;

    // Breaks the box: the intact look goes, the broken one shows, the events follow.
    void BoxDestroyed();
    engine::GameObject* BrokenBox() const { return _brokenBox; }

    ::Tolvern::Team Team() override { return ::Tolvern::Team::Neutral; }
    bool CanBeTargetForTeam(::Tolvern::Team team) override { return !IsInZone; }
    ::Tolvern::TargetType GetTargetType() override { return ::Tolvern::TargetType::RBLootBox; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override;

protected:
    void OnEnable() override { OnLootboxAdded.Raise(this); }
};

}  // namespace Tolvern
