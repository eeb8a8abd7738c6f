#include "saves/JsonDB.h"

#include "economy/GunSO.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"

namespace Tolvern::Saves {
namespace {

template <class Item>
Item Convert(const LootSO& loot) {
    Item item;
    item.Level = loot.Level();
    auto* cards = dynamic_cast<const MultiplyLootSO*>(&loot);
    item.PlayerHaveCards = cards ? cards->PlayerHaveCards() : 0;
    item.MarkAsUsedCount = loot.MarkAsUsedCount();
    return item;
}

}  // namespace

GunInSave JsonDB::ConvertGunSO(const LootSO& loot) {
    return Convert<GunInSave>(loot);
}
HeadSkin JsonDB::ConvertHeadShopItem(const LootSO& loot) {
    return Convert<HeadSkin>(loot);
}
BodySkin JsonDB::ConvertBodyShopItem(const LootSO& loot) {
    return Convert<BodySkin>(loot);
}

LootSaveFile JsonDB::ConvertDBToWrapper(const ::Tolvern::LootDB& lootDB) {
    LootSaveFile file;
    for (const LootSO* loot : lootDB.LootsSO) {
        if (!loot || !loot->Loot()) continue;
        const ShopItem* item = loot->Loot();
        int id = item->GetID();
        // Gun and body ids are unique in the database; heads may repeat, and the first wins.
        // Keeping the first for every kind means a duplicate never stops the whole save.
        if (dynamic_cast<const GunSO*>(item)) {
            file.Guns.TryAdd(id, ConvertGunSO(*loot));
        } else if (dynamic_cast<const HeadShopItem*>(item)) {
            file.HeadSkins.TryAdd(id, ConvertHeadShopItem(*loot));
        } else if (dynamic_cast<const BodyShopItem*>(item)) {
            file.BodySkins.TryAdd(id, ConvertBodyShopItem(*loot));
        }
    }
    return file;
}

}  // namespace Tolvern::Saves
