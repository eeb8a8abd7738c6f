#include "match/CacheController.h"

#include "core/Vaults/VaultManager.h"
#include "match/RBBox.h"
#include "match/Tower.h"
#include "match/Turret.h"
#include "paint/PaintablePlatform.h"

namespace Tolvern {

// Never unsubscribed: the one instance lives for the run. Characters subscribe here as their
// announcing kind comes into the game.
CacheController::CacheController() {
    PaintableObject::OnAdded.Add([this](PaintableObject* p) { _paintables.Add(p->gameObject(), p); });
    PaintablePlatform::OnAdded.Add([this](PaintablePlatform* p) { _platforms.Add(p->gameObject(), p); });
    RBBox::OnLootboxAdded.Add([this](RBBox* b) { _lootboxes.Add(b->gameObject(), b); });
    VaultManager<Tower>::OnAdded.Add([this](Tower* t) { _towers.Add(t->gameObject(), t); });
    VaultManager<Tower>::OnRemoved.Add([this](Tower* t) { _towers.Remove(t->gameObject()); });
    VaultManager<Turret>::OnAdded.Add([this](Turret* t) { _turrets.Add(t->gameObject(), t); });
    VaultManager<Turret>::OnRemoved.Add([this](Turret* t) { _turrets.Remove(t->gameObject()); });
}

void CacheController::ClearAll() {
    _characters.Clear();
    _paintables.Clear();
    _platforms.Clear();
    _towers.Clear();
    _turrets.Clear();
    _lootboxes.Clear();
}

}  // namespace Tolvern
