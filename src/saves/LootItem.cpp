/*
 * Copies a loot's current state into a save entry; IsOpen and IsAvaliableInShop both come from
 * loot.IsOpen(), so they start out equal.
 */
#include "saves/LootItem.h"

#include "economy/MultiplyLootSO.h"

namespace Tolvern::Saves {

LootItem::LootItem(const LootSO& loot)
    : Name(loot.Name()),
      Level(loot.Level()),
      MarkAsUsedCount(loot.MarkAsUsedCount()),
      IsOpen(loot.IsOpen()),
      IsAvaliableInShop(loot.IsOpen()) {
    auto* cards = dynamic_cast<const MultiplyLootSO*>(&loot);
    PlayerHaveCards = cards ? cards->PlayerHaveCards() : -1;
}

}  // namespace Tolvern::Saves
