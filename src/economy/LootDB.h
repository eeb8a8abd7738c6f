#pragma once
// The loot database: every loot in database order, and an index from item database id to loot
// (the first loot of an id wins).
#include <map>
#include <vector>

#include "economy/LootSO.h"
#include "saves/ILootDB.h"

namespace Tolvern {

class LootDB : public Saves::ILootDB<LootSO> {
public:
    std::vector<LootSO*> LootsSO;
    // Skin items by rarity (Common 0, Rare 1, Special 2), the bots' random skins.
    std::map<int, std::vector<ShopItem*>> HeadByRarness;
    std::map<int, std::vector<ShopItem*>> BodyByRarness;

    void CollectById();
    // Every loot back to its start state: closed unless available from the start, unused, no
    // cards added.
    void ResetData();
    bool TryGetValue(int id, LootSO*& value) const override;

private:
    std::map<int, LootSO*> _byId;
};

}  // namespace Tolvern
