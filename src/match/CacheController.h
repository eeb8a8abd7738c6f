#pragma once
#include "core/Vaults/Vault.h"
#include "match/IComponentsCache.h"

namespace Tolvern {

class IDamageable;

// The component cache: one keyed store per kind, each scene object registered once.
class CacheController : public IComponentsCache {
public:
    CacheController();

    Common::IVault<engine::GameObject*, ICharacter*>& Characters() override { return _characters; }
    Common::IVault<engine::GameObject*, PaintableObject*>& Paintables() override { return _paintables; }
    Common::IVault<engine::GameObject*, PaintablePlatform*>& Platforms() override { return _platforms; }
    Common::IVault<engine::GameObject*, Tower*>& Towers() override { return _towers; }
    Common::IVault<engine::GameObject*, Turret*>& Turrets() override { return _turrets; }
    Common::IVault<engine::GameObject*, RBBox*>& Lootboxes() override { return _lootboxes; }
    void ClearAll() override;
    void ClearRBLootBoxes() { _lootboxes.Clear(); }

    // A character was enabled: keyed by the scene object of its hit collider. The character
    // kind raises its shared added event with both.
    void AddCharacter(ICharacter* character, engine::GameObject* hitColliderObject);
    // The damageable behind a hit object, by the object's physics layer: platform, scenery,
    // character, tower or turret store. Any other layer (boxes included) logs
    // "Hit Unknown object" and answers none.
    IDamageable* FindByLayer(engine::GameObject* hit);

private:
    Common::Vault<engine::GameObject*, ICharacter*> _characters;
    Common::Vault<engine::GameObject*, PaintableObject*> _paintables;
    Common::Vault<engine::GameObject*, PaintablePlatform*> _platforms;
    Common::Vault<engine::GameObject*, Tower*> _towers;
    Common::Vault<engine::GameObject*, Turret*> _turrets;
    Common::Vault<engine::GameObject*, RBBox*> _lootboxes;
};

}  // namespace Tolvern
