#pragma once
// The loot database: every loot of the game in database order (the order of the loot save
// records), with indexes by item database id (the first loot of an id wins), skins by name and
// skins by rarity.
#include <map>
#include <string>
#include <vector>

#include "economy/LootSO.h"
#include "saves/ILootDB.h"

namespace Tolvern {

class ItemsContainer;

class LootDB : public Saves::ILootDB<LootSO> {
public:
    std::vector<LootSO*> LootsSO;
    ItemsContainer* ShopItems = nullptr;
    // Head and body skin loots by their item's display name (the first loot of a name wins).
    std::map<std::string, LootSO*> HeadLoot;
    std::map<std::string, LootSO*> BodyLoot;
    // Skin items by rarity (Common 0, Rare 1, Special 2), the bots' random skins.
    std::map<int, std::vector<ShopItem*>> HeadByRarness;
    std::map<int, std::vector<ShopItem*>> BodyByRarness;

    // The asset's enabled hook: by type, then by rarity, then by id.
    void OnEnableAsset();
    void CollectByType();
    void CollectByRarness();
    void CollectById();
    // Every loot back to its start state (the clear-all).
    void ResetData();
    bool TryGetValue(int id, LootSO*& value) const override;

private:
    std::map<int, LootSO*> _items;
    // Insertion order of HeadLoot and BodyLoot, which the rarity lists follow.
    std::vector<LootSO*> _headOrder, _bodyOrder;
};

}  // namespace Tolvern
