#include "match/CacheController.h"

#include "characters/Character.h"
#include "characters/ICharacter.h"
#include "characters/IDamageable.h"
#include "core/Layers.h"
#include "core/Vaults/VaultManager.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "match/LevelEvents.h"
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
    // Characters are keyed by their hit collider's object each time one is enabled; the store is
    // emptied only by the level unload. A character enabled again within a match (a pooled bot
    // taken out twice) is already there and stays; another character on the same key throws.
    Character::OnCharacterAdded.Add([this](Character* c) {
        if (!c->HitCollider) {
            engine::Debug::LogError(engine::Format("{0} has no hit collider: shots cannot find it", c->name()));
            return;
        }
        engine::GameObject* key = c->HitCollider->gameObject();
        if (_characters.Get(key) == static_cast<ICharacter*>(c)) return;
        _characters.Add(key, c);
    });
    LevelEvents::OnLevelLoaded.Add([this] {
        engine::Debug::Log(engine::Format(
            "<color=lime><i>Towers {0}, Turrets {1}, Paintable {2}, Platforms {3}, LootBoxes {4}, "
            "Characters {5}</i></color>\t\n",
            _towers.Count(), _turrets.Count(), _paintables.Count(), _platforms.Count(), _lootboxes.Count(),
            _characters.Count()));
    });
}

void CacheController::AddCharacter(ICharacter* character, engine::GameObject* hitColliderObject) {
    _characters.Add(hitColliderObject, character);
}

IDamageable* CacheController::FindByLayer(engine::GameObject* hit) {
    const int layer = hit ? hit->layer() : -1;
        if (layer == Layers::PaintPlatformLayer()) return dynamic_cast<IDamageable*>(_platforms.Get(hit));
    if (layer == Layers::PaintEnvironmentLayer()) return dynamic_cast<IDamageable*>(_paintables.Get(hit));
    if (layer == Layers::CharacterLayer()) return dynamic_cast<IDamageable*>(_characters.Get(hit));
    if (layer == Layers::TowerLayer()) return dynamic_cast<IDamageable*>(_towers.Get(hit));
    if (layer == Layers::TurretLayer()) return dynamic_cast<IDamageable*>(_turrets.Get(hit));
    engine::Debug::Log("Hit Unknown object");
    return nullptr;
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
