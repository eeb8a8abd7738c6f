#pragma once
// The component beside a loot box that draws from the box's loot group: by rarity weights,
// uniformly, closed loots only, rare head skins; it keeps the group's closed loots by rarity.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

class GunSO;
class LootGroupDB;
class LootSO;

// One rarity's weight in a box's draw.
struct LootWeight {
    int Rarness = 0;
    float Weight = 0;  // of one closed loot of that rarity
    int Count = 0;     // closed loots of that rarity; recounted at every weighted draw
    void Reset() { Count = 0; }
    float GetWeight() const { return Weight * static_cast<float>(Count); }
};

class LootContainer : public engine::Behaviour {
public:
    LootGroupDB* _lootGroupDB = nullptr;  // template
    std::vector<LootWeight> _lootWeight;
    std::map<int, std::vector<LootSO*>> _closetLootListByRareness;

    int LootLenght() const;
    int RarnessCount() const { return static_cast<int>(_lootWeight.size()); }
    LootSO* GetLootByIndex(int index) const;

    // Positions 5 to 7 hold the guns the hero way unlocks: they pass once open.
    bool CheckHeroWayGunOpen(int gunIndex) const;

    // The closed-loot lists by rarity, made anew from the loots' open flags (so a loot opened
    // since the last fill, anywhere, is not in them).
    void FillClosedLootDictionary();
    void Initialization() { FillClosedLootDictionary(); }

    // A rarity by the weights of the closed loots.
    int GetLootRarenessByWeight();
    // The same for a given draw d in [0, 0.99].
    int RarenessByWeight(float d);
    // Uniform among all loots of the rarity that pass the gate; 0 when none.
    int FindLootIndexByRarness(int rarness) const;
    // Uniform among the closed loots of the rarity; -1 when none.
    int FindClosedLootIndexByRarness(int rarness) const;

    LootSO* GetRandomLoot();
    LootSO* GetRandomLootWithoutWeight() const;
    // Null (with an error line) when no closed loot is left at the drawn rarity or above.
    LootSO* GetClosedRandomLoot();
    LootSO* GetRandomRareLoot() const;
    LootSO* GetRandomLootOrNullByRarnessIndex(LootSO* lootWhichCantBeSelected, int rareIndex) const;

    bool IsAnyClosed() const { return ClosestCount() > 0; }
    int ClosestCount() const;
    // More than one loot still closed.
    bool IsMoreThanOneLootOpen() const { return ClosestCount() > 1; }
    bool IsSkinCountClosed(int skinsOpened) const { return ClosestCount() >= (skinsOpened > 0 ? skinsOpened : 1); }
    // Upgradable loots before the first gun the coins cannot pay.
    int CountOfUpgrade() const;

    // The gun items of the group in order, non-gun loots skipped, when the group has more than
    // one loot and the first is a gun; otherwise the error "Get Empty Gun List" and none.
    std::vector<GunSO*> GetGunSOArray() const;

    std::vector<LootSO*>* GetClosedLootListByRarness(int rarness);
    bool IsLootRareExist(int rareIndex) const;
    int ItemCountInClosestList() const;
    void RemoveLootFromClosestList(LootSO* lootSO);
    void ShaffleLootList();
    int FindNextOpen(int index) const;
    static int GetRandomCommonSkinIndex();

private:
    mutable std::vector<int> _candidates;  // reused by the uniform draws
};

// The loots every box can give besides its group.
class NotRepeatableItemContainer : public engine::Behaviour {
public:
    LootSO* _healtSO = nullptr;
    LootSO* _moneySO = nullptr;
    LootSO* _clothLootboxSO = nullptr;
    LootSO* GetHealth() const { return _healtSO; }
    LootSO* GetMoney() const { return _moneySO; }
    LootSO* GetClothLootbox() const { return _clothLootboxSO; }
};

// A box kind for the box slots.
class LootboxSO {
public:
    int _lootboxItemIndex = 0;  // 0 gun box, 1 cloth box, 2 large box
    int _lootboxTimeToOpen = 0;  // seconds
    std::string _lootboxSprite;
    std::string _disabledlootbox;
    int LootboxItemIndex() const { return _lootboxItemIndex; }
    int LootboxTimeToOpen() const { return _lootboxTimeToOpen; }
    const std::string& LootboxSprite() const { return _lootboxSprite; }
    const std::string& Disabledlootbox() const { return _disabledlootbox; }
};

}  // namespace Tolvern
