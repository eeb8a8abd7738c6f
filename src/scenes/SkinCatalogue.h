#pragma once
// The head and body skin items of the game (values we choose): database ids, old item ids
// (0 marks each kind's default) and rarities. The catalogue owns its items; enabling it
// registers them in the item database and sets the defaults, and it fills a loot database's
// rarity lists for the bots' random skins.
#include <memory>
#include <vector>

#include "economy/ShopItem.h"

namespace Tolvern {
class LootDB;
}

namespace Tolvern::Scenes {

struct SkinRow {
    const char* name;
    int dbId;
    int oldId;
    int rarity;  // Common 0, Rare 1, Special 2
    bool liquidHead;
};

class SkinCatalogue {
public:
    static const std::vector<SkinRow>& HeadRows();
    static const std::vector<SkinRow>& BodyRows();
    // The default items' database ids.
    static constexpr int kDefaultHeadId = 17;
    static constexpr int kDefaultBodyId = 1;

    SkinCatalogue();
    // Registers every item (ShopItem::OnEnableAsset) and sets the default items.
    void Enable();
    void FillRarities(LootDB& db) const;

    const std::vector<std::unique_ptr<HeadShopItem>>& Heads() const { return _heads; }
    const std::vector<std::unique_ptr<BodyShopItem>>& Bodies() const { return _bodies; }

private:
    std::vector<std::unique_ptr<HeadShopItem>> _heads;
    std::vector<std::unique_ptr<BodyShopItem>> _bodies;
};

}  // namespace Tolvern::Scenes
