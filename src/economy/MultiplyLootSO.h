#pragma once
// A card-collecting loot (guns, health and cloth tokens): cards buy levels.
#include "economy/LootSO.h"

namespace Tolvern {

class MultiplyLootSO : public LootSO {
public:
    int _playerHaveCards = 0;
    int _needToOpenItem = 0;  // editor value: cards per level

    int PlayerHaveCards() const { return _playerHaveCards; }
    // Cards the next level costs.
    virtual int NeedToOpenItem() const { return _needToOpenItem * (Level() + 1); }

    bool IsCanUpgrade() const override { return _playerHaveCards >= NeedToOpenItem(); }
    void Upgradeinfo() override;
    void ResetInheritance() override { _playerHaveCards = 0; }
    float Progression() const override;
    bool IsCanOpen() const override { return !_isMarkAsUsed; }
    void OpenLoot() override;
    // Adds cards; the count stops at 0 and kMaxCards (one warning) instead of wrapping.
    void AddCards(int value) override;
    // Also a card count outside 0..kMaxCards loads as the nearest bound, one warning.
    void Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
              bool isAvaliableInShop) override;
};

// Health tokens: ten more cards every five levels.
class HealthLootSO : public MultiplyLootSO {
public:
    int NeedToOpenItem() const override { return _needToOpenItem + (Level() / 5) * 10; }
};

// Cloth tokens that open the cloth box: the same count at every level.
class ClothTokenMultiplyLootSO : public MultiplyLootSO {
public:
    int NeedToOpenItem() const override { return _needToOpenItem; }
};

}  // namespace Tolvern
