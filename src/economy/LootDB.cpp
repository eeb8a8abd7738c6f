/*
 * Builds the lookup tables of the loot database when the asset is enabled and answers id lookups
 * from them. The rarity pass reads the order lists that the type pass fills, so it must run
 * second. Null loots and loots without an item are skipped.
 */
#include "economy/LootDB.h"

#include "economy/ShopItem.h"

namespace Tolvern {

void LootDB::OnEnableAsset() {
    CollectByType();
    CollectByRarness();
    CollectById();
}

void LootDB::CollectByType() {
    for (LootSO* loot : LootsSO) {
        if (!loot || !loot->Loot()) continue;
        ShopItem* item = loot->Loot();
        if (dynamic_cast<HeadShopItem*>(item)) {
            // A name that is already taken makes emplace report false, which keeps the duplicate
            // out of the order list and so out of the rarity lists.
            if (HeadLoot.emplace(item->LootName(), loot).second) _headOrder.push_back(loot);
        } else if (dynamic_cast<BodyShopItem*>(item)) {
            if (BodyLoot.emplace(item->LootName(), loot).second) _bodyOrder.push_back(loot);
        }
    }
}

void LootDB::CollectByRarness() {
    for (LootSO* loot : _headOrder) HeadByRarness[loot->Rarness()].push_back(loot->Loot());
    for (LootSO* loot : _bodyOrder) BodyByRarness[loot->Rarness()].push_back(loot->Loot());
}

void LootDB::CollectById() {
    for (LootSO* loot : LootsSO)
        if (loot && loot->Loot()) _items.emplace(loot->Loot()->GetID(), loot);
}

void LootDB::ResetData() {
    for (LootSO* loot : LootsSO)
        if (loot) loot->ResetData();
}

bool LootDB::TryGetValue(int id, LootSO*& value) const {
    auto it = _items.find(id);
    value = it == _items.end() ? nullptr : it->second;
    return value != nullptr;
}

}  // namespace Tolvern
