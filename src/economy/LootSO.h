#pragma once
// A collectable loot: wraps one item and carries the player's progress with it (open, use
// count, cards). Every change that must be saved raises the static OnChanged.
#include <string>

#include "economy/ILoot.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"

namespace Tolvern {

class ShopItem;

class LootSO {
public:
    virtual ~LootSO() = default;

    std::string name;  // the loot asset's name
    int _rarnessIndex = 0;
    ShopItem* _loot = nullptr;  // the wrapped item, or none
    bool _isOpen = false;
    bool _isMarkAsUsed = false;
    bool _isAvaliableFromStart = false;
    int _markAsUsedCount = 0;
    int _cardsAdd = 0;

    engine::Event<> OnUpgrade;
    static inline engine::StaticEvent<LootSO*> OnChanged;

    std::string Name() const;
    int Level() const;
    int MarkAsUsedCount() const { return _markAsUsedCount; }
    bool IsOpen() const { return _isOpen; }
    ShopItem* Loot() const { return _loot; }

    virtual void OpenLoot();
    virtual void AddCards(int value);
    // Restores saved progress: the open flag follows from the numbers; the two flags passed
    // in are not used.
    virtual void Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
                      bool isAvaliableInShop);
};

}  // namespace Tolvern
