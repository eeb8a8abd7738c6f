#include "match/Targets.h"

#include "core/Vaults/VaultManager.h"
#include "match/MovePoint.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"

namespace Tolvern {

// Never unsubscribed: the instance lives for the run. Power tokens join the boxes' list when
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
    static Targets targets;
    return targets;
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
