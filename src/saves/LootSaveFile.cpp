/*
 * Hands saved item progress to the loot objects of a database, finding each object by its id.
 */
#include "saves/LootSaveFile.h"

#include "economy/LootSO.h"

namespace Tolvern::Saves {

void LootSaveFile::Sync(const ILootDB<LootSO>& db) const {
    for (const auto& e : Guns) SyncItem(db, e.Key, e.Value);
    for (const auto& e : HeadSkins) SyncItem(db, e.Key, e.Value);
    for (const auto& e : BodySkins) SyncItem(db, e.Key, e.Value);
}

void LootSaveFile::SyncItem(const ILootDB<LootSO>& db, int itemId, const BaseItem& item) {
    LootSO* loot = nullptr;
    if (!db.TryGetValue(itemId, loot)) return;
    // Worked out from the progress: Level 1 alone gives true, three zeros give false.
    bool open = item.IsOpen();
    loot->Load(item.PlayerHaveCards, item.MarkAsUsedCount, item.Level, open, open);
}

}  // namespace Tolvern::Saves
