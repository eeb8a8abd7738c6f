/*
 * Turns fixed tables of head and body skins into shop items, one per row and in row order.
 * FillRarities relies on that shared order to read an item's old id and rarity from the row at the
 * same index. It hands out raw pointers to items the catalogue owns, so the catalogue must outlive
 * the use of any LootDB it fills.
 */
#include "scenes/SkinCatalogue.h"

#include "economy/LootDB.h"

namespace Tolvern::Scenes {

namespace {

// Database ids and old ids never collide, across kinds too (a rolled id passes through the
// old-id tables), and the defaults carry old id 0.
const std::vector<SkinRow> kHeads = {
    {"Head", 17, 0, 0, false},          {"HeadCap", 18, 41, 0, false},      {"HeadBandana", 19, 42, 0, false},
    {"HeadHelmet", 20, 43, 1, false},   {"HeadCrown", 21, 44, 2, false},    {"HeadGoldfish", 22, 45, 1, true},
    {"HeadJellyfish", 23, 46, 2, true}, {"HeadPirate", 24, 47, 0, false},
};
const std::vector<SkinRow> kBodies = {
    {"BodyDefault", 1, 0, 0, false},  {"BodyHoodie", 2, 30, 0, false}, {"BodyArmor", 3, 31, 1, false},
    {"BodyTuxedo", 4, 32, 2, false},  {"BodyDiver", 5, 33, 1, false},  {"BodyRaincoat", 6, 34, 0, false},
};

template <class T>
std::unique_ptr<T> Make(const SkinRow& row) {
    auto item = std::make_unique<T>();
    item->name = row.name;
    item->_lootName = row.name;
    item->ItemID = row.oldId;
    // ItemID takes the old id and _id the database id. The cast keeps 16 bits, so a dbId must stay
    // within 0 to 65535.
    item->_id = static_cast<std::uint16_t>(row.dbId);
    return item;
}

}  // namespace

const std::vector<SkinRow>& SkinCatalogue::HeadRows() { return kHeads; }
const std::vector<SkinRow>& SkinCatalogue::BodyRows() { return kBodies; }

SkinCatalogue::SkinCatalogue() {
    for (const SkinRow& r : kHeads) {
        _heads.push_back(Make<HeadShopItem>(r));
        _heads.back()->_hasLiquidHead = r.liquidHead;
    }
    for (const SkinRow& r : kBodies) _bodies.push_back(Make<BodyShopItem>(r));
}

void SkinCatalogue::Enable() {
    for (auto& h : _heads) h->OnEnableAsset();
    for (auto& b : _bodies) b->OnEnableAsset();
    ShopItem::InitDefault();
}

// Clearing first keeps a second call from listing items twice. Defaults, with old id 0, are left
// out: "Head" is skipped, while "HeadHelmet" goes into HeadByRarness[1].
void SkinCatalogue::FillRarities(LootDB& db) const {
    db.HeadByRarness.clear();
    db.BodyByRarness.clear();
    for (size_t i = 0; i < _heads.size(); ++i)
        if (kHeads[i].oldId != 0) db.HeadByRarness[kHeads[i].rarity].push_back(_heads[i].get());
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (kBodies[i].oldId != 0) db.BodyByRarness[kBodies[i].rarity].push_back(_bodies[i].get());
}

}  // namespace Tolvern::Scenes
