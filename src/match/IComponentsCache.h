#pragma once
#include "core/Vaults/IVault.h"

namespace engine {
class GameObject;
}

namespace Tolvern {

class ICharacter;
class PaintableObject;
class PaintablePlatform;
class RBBox;
class Tower;
class Turret;

// From a scene object that was hit to the game component behind it. The stores are live:
// callers add, remove and look up through them.
class IComponentsCache {
public:
    virtual ~IComponentsCache() = default;
    virtual Common::IVault<engine::GameObject*, ICharacter*>& Characters() = 0;
    virtual Common::IVault<engine::GameObject*, PaintableObject*>& Paintables() = 0;
    virtual Common::IVault<engine::GameObject*, PaintablePlatform*>& Platforms() = 0;
    virtual Common::IVault<engine::GameObject*, Tower*>& Towers() = 0;
    virtual Common::IVault<engine::GameObject*, Turret*>& Turrets() = 0;
    virtual Common::IVault<engine::GameObject*, RBBox*>& Lootboxes() = 0;
    // Empties every store, in the order above.
    virtual void ClearAll() = 0;
};

}  // namespace Tolvern
