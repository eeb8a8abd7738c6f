#pragma once
#include <vector>

#include "characters/ICauseOfDeath.h"
#include "characters/IDamageable.h"
#include "characters/ITargetable.h"
#include "core/ExecutionOrderAttribute.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "paint/IPoisonRenderer.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tolvern {

class RBBoxFlasher;
class RBBoxHealth;
class RBBrokenBox;
class TokenDropPoint;

// A royal-battle loot box: a neutral target every team may break for its token. Each hit
// flashes it and takes the attacker gun's base damage, whatever the shot carried.
class RBBox : public engine::Behaviour, public ITargetable, public IDamageable, public ICauseOfDeath, public IPoisonRenderer {
public:
    // Wakes after the level's default-order objects it refers to.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{1};
    // --- template values
    engine::Transform* _startDropPoint = nullptr;
    RBBoxFlasher* _rBBoxFlasher = nullptr;
    RBBoxHealth* _rBBoxHealth = nullptr;
    RBBrokenBox* _rBBrokenBox = nullptr;
    engine::GameObject* _shineVFX = nullptr;
    engine::GameObject* _fullBox = nullptr;
    engine::GameObject* _brokenBox = nullptr;
    engine::ParticleSystem* _boom = nullptr;
    std::vector<TokenDropPoint*> _dropPoints;

    // Set by the poison zone once the box stands in it; such a box is no target. Never cleared.
    bool IsInZone = false;

    // Raised when this box breaks, before the shared event.
    engine::Event<RBBox*> OnDestroed;
    // A box became active / broke.
    static inline engine::StaticEvent<RBBox*> OnLootboxAdded;
    static inline engine::StaticEvent<RBBox*> OnLootboxDestroyed;

    // Breaks the box: the intact look goes, the explosion plays, the parts fly, the events follow.
    void BoxDestroyed();
    engine::GameObject* BrokenBox() const { return _brokenBox; }
    const std::vector<TokenDropPoint*>& DropPoints() const { return _dropPoints; }
    // Where the break is judged on screen or not.
    engine::Vector3 DropPoint() const;

    ::Tolvern::Team Team() override { return ::Tolvern::Team::Neutral; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return !IsInZone; }
    ::Tolvern::TargetType GetTargetType() override { return ::Tolvern::TargetType::RBLootBox; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override;
    // The intact box's mesh renderer.
    engine::MeshRenderer* GetRenderer() override;
    // A hit on a live box flashes it, records the attacker and takes the base damage of the
    // attacker's gun; `damage` is not read. A hit on a broken box does nothing.
    void DoDamage(ICharacter* attacker, float damage) override;
    // The attacker of the last hit.
    ITargetable* Killer() override { return _killer; }

protected:
    void OnEnable() override;

private:
    ITargetable* _killer = nullptr;
};

}  // namespace Tolvern
