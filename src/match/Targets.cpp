#include "match/Targets.h"

#include "core/Vaults/VaultManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameState.h"
#include "match/MovePoint.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"

namespace Tolvern {

// Never unsubscribed: the instance lives until the engine's reset, which drops the static
// events' subscribers with it. Power tokens join the boxes' list when
// their kind comes into the game.
Targets::Targets() {
    VaultManager<Tower>::OnAdded.Add([this](Tower* t) { _towers.Add(t); });
    VaultManager<Tower>::OnRemoved.Add([this](Tower* t) { _towers.Remove(t); });
    VaultManager<Turret>::OnAdded.Add([this](Turret* t) { _turrets.Add(t); });
    VaultManager<Turret>::OnRemoved.Add([this](Turret* t) { _turrets.Remove(t); });
    MovePoint::OnAdded.Add([this](MovePoint* p) { _movePoints.Add(p); });
    MovePoint::OnRemoved.Add([this](MovePoint* p) { _movePoints.Remove(p); });
    RBBox::OnLootboxAdded.Add([this](RBBox* b) { _lootBoxes.Add(b); });
    RBBox::OnLootboxDestroyed.Add([this](RBBox* b) { _lootBoxes.Remove(b); });
}

Targets& Targets::_() {
    if (!_instance)
        throw engine::InvalidOperationException("Targets: the game has not started (engine::GameState::Start)");
    return *_instance;
}

void Targets::Register() {
    engine::GameState::AddReset([] { _instance = nullptr; });
}

void Targets::Start() {
    _instance = engine::GameState::Own(std::unique_ptr<Targets>(new Targets()));
}

void Targets::ClearAllTargets() {
    _characters.Clear();
    _towers.Clear();
    _turrets.Clear();
    _movePoints.Clear();
    _lootBoxes.Clear();
    _tokens.Clear();
}

}  // namespace Tolvern
