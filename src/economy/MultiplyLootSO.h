#pragma once
// A card-collecting loot (guns, health and cloth tokens).
#include "economy/LootSO.h"

namespace Tolvern {

class MultiplyLootSO : public LootSO {
public:
    int _playerHaveCards = 0;
    int _needToOpenItem = 0;

    int PlayerHaveCards() const { return _playerHaveCards; }
    void AddCards(int value) override;
    void Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
              bool isAvaliableInShop) override;
};

}  // namespace Tolvern
