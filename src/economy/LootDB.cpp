#include "economy/LootDB.h"

#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"

namespace Tolvern {

void LootDB::CollectById() {
    _byId.clear();
    for (LootSO* loot : LootsSO)
        if (loot && loot->_loot) _byId.emplace(loot->_loot->GetID(), loot);
}

void LootDB::ResetData() {
    for (LootSO* loot : LootsSO) {
        if (!loot) continue;
        loot->_isOpen = loot->_isAvaliableFromStart;
        loot->_isMarkAsUsed = false;
        loot->_markAsUsedCount = 0;
        loot->_cardsAdd = 0;
        if (auto* cards = dynamic_cast<MultiplyLootSO*>(loot)) cards->_playerHaveCards = 0;
    }
}

bool LootDB::TryGetValue(int id, LootSO*& value) const {
    auto it = _byId.find(id);
    value = it == _byId.end() ? nullptr : it->second;
    return value != nullptr;
}

}  // namespace Tolvern
