#pragma once
// Builds the loot database document from the loots' current state.
#include "saves/LootSaveFile.h"

namespace Tolvern {
class LootDB;
class LootSO;
}  // namespace Tolvern

namespace Tolvern::Saves {

class JsonDB {
public:
    // Guns, head skins and body skins in database order under their item ids (the first loot
    // of an id wins); loots of other kinds, or wrapping nothing, are left out.
    static LootSaveFile ConvertDBToWrapper(const ::Tolvern::LootDB& lootDB);
    static GunInSave ConvertGunSO(const LootSO& loot);
    static HeadSkin ConvertHeadShopItem(const LootSO& loot);
    static BodySkin ConvertBodyShopItem(const LootSO& loot);
};

}  // namespace Tolvern::Saves
