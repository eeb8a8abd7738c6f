#pragma once
// An ordered group of loots (a data asset); each loot box draws from one.
#include <vector>

#include "economy/LootSO.h"

namespace Tolvern {

class LootGroupDB {
public:
    std::vector<::Tolvern::LootSO*> LootSO;

    int LootLenght() const { return static_cast<int>(LootSO.size()); }
    // The loot at a position (ArgumentOutOfRangeException outside the group).
    ::Tolvern::LootSO* GetLootBuyIndex(int index) const;
    int LootRarness(int index) const { return GetLootBuyIndex(index)->Rarness(); }
    bool IsOpen(int index) const { return GetLootBuyIndex(index)->IsOpen(); }
    bool IsCanOpen(int index) const { return GetLootBuyIndex(index)->IsCanOpen(); }
    bool IsCanUpgrade(int index) const { return GetLootBuyIndex(index)->IsCanUpgrade(); }
    void ResetDataCustom() {
        for (::Tolvern::LootSO* loot : LootSO)
            if (loot) loot->ResetData();
    }
};

}  // namespace Tolvern
