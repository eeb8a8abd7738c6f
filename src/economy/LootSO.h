#pragma once
// A collectable loot: wraps one item and carries the player's progress with it (open, use
// count, cards). Every change that must be saved raises the static OnChanged.
#include <map>
#include <string>

#include "economy/ILoot.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"

namespace engine {
class Sprite;
}

namespace Tolvern {

class ShopItem;

class LootSO {
public:
    LootSO() = default;
    LootSO(const LootSO&) = delete;
    LootSO& operator=(const LootSO&) = delete;
    // Leaves the old-id table, so that it never hands out a loot that is gone.
    virtual ~LootSO();

    // Bounds of stored progress: a level (counting from 0) and a card count outside them
    // cannot come from play and load as the nearest bound.
    static constexpr int kMaxLevel = 999;
    static constexpr int kMaxCards = 999999999;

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

    // --- the loot's own answers (overridden by the card and endless loots)
    virtual bool IsCanUpgrade() const;
    virtual void Upgradeinfo() {}
    virtual void ResetInheritance() {}
    virtual float Progression() const { return 0; }
    virtual bool IsCanOpen() const { return !_isOpen && !_isMarkAsUsed; }
    virtual void OpenLoot();
    virtual void AddCards(int value);
    // Restores saved progress: the open flag follows from the numbers; the two flags passed
    // in are not used. A level outside 0..kMaxLevel loads as the nearest bound, one warning.
    virtual void Load(int playerHaveCards, int markAsUsedCount, int level, bool isOpen,
                      bool isAvaliableInShop);

    // Pays the cards of the current level (card loots), then raises the item's level.
    void Upgrade();
    void UpgradeEventCall();
    void MarkAsUsed() {
        _isMarkAsUsed = true;
        _markAsUsedCount += 1;
    }
    void UnMarkAsUsed() { _isMarkAsUsed = false; }
    void ClearWhenClose() { _cardsAdd = 0; }
    // Back to the start state (the clear-all); the card's seen mark is cleared too.
    void ResetData();
    // The player has looked at the loot's card.
    void OnClick();

    std::string Name() const;
    int Rarness() const { return _rarnessIndex; }
    int Level() const;
    const engine::Sprite* ItemSprite() const;
    const engine::Sprite* InfoSprite() const;
    const engine::Sprite* RarnessSprite() const;
    ShopItem* Loot() const { return _loot; }
    ILoot* _Loot() const;
    int MarkAsUsedCount() const { return _markAsUsedCount; }
    bool IsAvaliableFromStart() const { return _isAvaliableFromStart; }
    int LastCardsAdd() const { return _cardsAdd; }
    bool IsOpen() const { return _isOpen; }
    // "LootSOCardSelected" + the item's asset name.
    std::string CardSelectedKey() const;
    bool IsCardWasSelectedMoreThenOneTime() const;
    // Whatever the value, the card counts as seen.
    void IsCardWasSelectedMoreThenOneTime(bool) { OnClick(); }
    bool IsNewLoot() const { return _markAsUsedCount == 1 && !_isAvaliableFromStart; }
    bool IsNewIndicatorInShop() const {
        return !IsCardWasSelectedMoreThenOneTime() && _isOpen && !_isAvaliableFromStart;
    }

    // The loots by the old item id of an earlier numbering (the wrapped item's ItemID), for
    // purchases saved by earlier versions. Filled as loot assets are enabled; the first loot
    // of an old id wins.
    static const std::map<int, LootSO*>& oldDB() { return _oldDb; }
    // The loot asset's enabled hook: the pistol default, then the old-id table.
    void OnEnableAsset();
    // Part of the engine reset: the table forgets every loot.
    static void ClearOldDB() { _oldDb.clear(); }

private:
    static inline std::map<int, LootSO*> _oldDb;
};

// A loot that never runs out (coins): always openable, no progression.
class EndlessLoot : public LootSO {
public:
    float Progression() const override { return -1; }
    bool IsCanOpen() const override { return true; }
    void OpenLoot() override { _isOpen = true; }
};

}  // namespace Tolvern
