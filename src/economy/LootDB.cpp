#include "economy/LootDB.h"

#include "economy/ShopItem.h"

namespace Tolvern {

void LootDB::CollectById() {
    _byId.clear();
    for (LootSO* loot : LootsSO)
        if (loot && loot->_loot) _byId.emplace(loot->_loot->GetID(), loot);
}

bool LootDB::TryGetValue(int id, LootSO*& value) const {
    auto it = _byId.find(id);
    value = it == _byId.end() ? nullptr : it->second;
    return value != nullptr;
}

}  // namespace Tolvern
