#pragma once
// The loot database document: the progress of every gun, head skin and body skin, keyed by the
// item's database id. Items the database does not know are skipped when it is applied.
#include "engine/codec/Reflection.h"
#include "engine/collections/Dictionary.h"
#include "saves/ILootDB.h"

namespace Tolvern {
class LootSO;
}

namespace Tolvern::Saves {

struct BaseItem {
    int Level = 0;
    int PlayerHaveCards = 0;
    int MarkAsUsedCount = 0;

    // Not stored: an item with any progress counts as open and offered in the shop.
    bool IsOpen() const { return PlayerHaveCards > 0 || Level > 0 || MarkAsUsedCount > 0; }
    bool IsAvaliableInShop() const { return IsOpen(); }

    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = BaseItem;
        return engine::Members(TOLVERN_FIELD(Level), TOLVERN_FIELD(PlayerHaveCards),
                               TOLVERN_FIELD(MarkAsUsedCount));
    }
};

struct GunInSave : BaseItem {
    static constexpr const char* TypeFullName = "Tolvern.Saves.GunInSave";
};
struct HeadSkin : BaseItem {
    static constexpr const char* TypeFullName = "Tolvern.Saves.HeadSkin";
};
struct BodySkin : BaseItem {
    static constexpr const char* TypeFullName = "Tolvern.Saves.BodySkin";
};

struct LootSaveFile {
    engine::Dictionary<int, GunInSave> Guns;
    engine::Dictionary<int, HeadSkin> HeadSkins;
    engine::Dictionary<int, BodySkin> BodySkins;

    // Applies every entry, guns first, then heads, then bodies, each in its map's order.
    void Sync(const ILootDB<LootSO>& db) const;
    static void SyncItem(const ILootDB<LootSO>& db, int itemId, const BaseItem& itemFromFile);

    static constexpr const char* TypeFullName = "Tolvern.Saves.LootSaveFile";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = LootSaveFile;
        return engine::Members(TOLVERN_FIELD(Guns), TOLVERN_FIELD(HeadSkins), TOLVERN_FIELD(BodySkins));
    }
};

}  // namespace Tolvern::Saves
