#pragma once
// A collectable loot: wraps one item and carries the player's progress with it (open, use
// count, cards). Every change that must be saved raises the static OnChanged.
#include <map>
#include <string>

#include "economy/ILoot.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"

namespace Tolvern {

class ShopItem;

class LootSO {
public:
    LootSO() = default;
    LootSO(const LootSO&) = delete;
    LootSO& operator=(const LootSO&) = delete;
    // Leaves the old-id table, so that it never hands out a loot that is gone.
    virtual ~LootSO();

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

    // The loots by the old item id of an earlier numbering (the wrapped item's ItemID), for
    // purchases saved by earlier versions. Filled as loot assets are enabled; the first loot
    // of an old id wins.
    static const std::map<int, LootSO*>& oldDB() { return _oldDb; }
    // The loot asset's enabled hook.
    void OnEnableAsset();
    // Part of the engine reset: the table forgets every loot.
    static void ClearOldDB() { _oldDb.clear(); }

    virtual void OpenLoot();
    virtual void AddCards(int value);
    // Restores saved progress: the open flag follows from the numbers; the two flags passed
    // in are not used.
    virtual void Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
                      bool isAvaliableInShop);

private:
    static inline std::map<int, LootSO*> _oldDb;
};

}  // namespace Tolvern
