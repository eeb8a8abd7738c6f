#pragma once
// The component beside a loot box that draws from the box's loot group. So far it serves the
// weapon manager, which takes the player's gun list from the gun box's container.
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

class GunSO;
class LootGroupDB;

class LootContainer : public engine::Behaviour {
public:
    LootGroupDB* _lootGroupDB = nullptr;  // template

    int LootLenght() const;
    // The gun items of the group in order, non-gun loots skipped, when the group has more than
    // one loot and the first is a gun; otherwise the error "Get Empty Gun List" and none.
    std::vector<GunSO*> GetGunSOArray() const;
};

}  // namespace Tolvern
