#pragma once
// An early form of the loot progress record: one parallel array per member of LootItem. Kept
// so that the record type still exists for readers of that form; nothing creates it today.
#include <string>
#include <vector>

#include "saves/LootItem.h"

namespace Tolvern::Saves {

struct SaveLootStruct {
    std::vector<std::string> Names;
    std::vector<int> Level;
    std::vector<int> MarkAsUsedCount;
    std::vector<bool> IsOpen;
    std::vector<bool> IsAvaliableInShop;
    std::vector<int> PlayerHaveCards;
    int LootCount = 0;  // the length of Names

    SaveLootStruct() = default;
    explicit SaveLootStruct(int count)
        : Names(count > 0 ? count : 0),
          Level(Names.size()),
          MarkAsUsedCount(Names.size()),
          IsOpen(Names.size()),
          IsAvaliableInShop(Names.size()),
          PlayerHaveCards(Names.size()),
          LootCount(static_cast<int>(Names.size())) {}
    explicit SaveLootStruct(const std::vector<LootItem>& loot)
        : SaveLootStruct(static_cast<int>(loot.size())) {
        for (size_t i = 0; i < loot.size(); ++i) {
            Names[i] = loot[i].Name;
            Level[i] = loot[i].Level;
            MarkAsUsedCount[i] = loot[i].MarkAsUsedCount;
            IsOpen[i] = loot[i].IsOpen;
            IsAvaliableInShop[i] = loot[i].IsAvaliableInShop;
            PlayerHaveCards[i] = loot[i].PlayerHaveCards;
        }
    }
};

}  // namespace Tolvern::Saves
