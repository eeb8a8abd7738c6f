// Save::LootDB: the older loot progress record applied to and taken from the loot database.
#include <string>

#include "economy/GunSO.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "saves/Save.h"

namespace Tolvern::Saves {
namespace {

// The kind of a loot is the runtime type of the asset it points to. A loot without an asset is no
// gun, head or body, because dynamic_cast of null gives null.
bool IsGun(const LootSO& loot) {
    return dynamic_cast<const GunSO*>(loot.Loot()) != nullptr;
}
bool IsHead(const LootSO& loot) {
    return dynamic_cast<const HeadShopItem*>(loot.Loot()) != nullptr;
}
bool IsBody(const LootSO& loot) {
    return dynamic_cast<const BodyShopItem*>(loot.Loot()) != nullptr;
}
bool IsItem(const LootSO& loot) {
    return IsGun(loot) || IsHead(loot) || IsBody(loot);
}
// Tests the loot object itself, not its asset; null means the loot does not count cards.
const MultiplyLootSO* Cards(const LootSO& loot) {
    return dynamic_cast<const MultiplyLootSO*>(&loot);
}

// Loot that does not count cards is loaded with 0, whatever its record says.
void Apply(LootSO& loot, const LootItem& r) {
    int cards = Cards(loot) ? r.PlayerHaveCards : 0;
    loot.Load(cards, r.MarkAsUsedCount, r.Level, r.IsOpen, r.IsAvaliableInShop);
}

// Head skins were stored in the first 30 entries of the record, body skins after them.
constexpr size_t kFirstBodyRecord = 30;

// `record` is an index into the stored list: a head fits 0 to 29, a body 30 and up, and other loot
// anywhere.
bool Fits(const LootSO& loot, size_t record) {
    if (IsHead(loot)) return record < kFirstBodyRecord;
    if (IsBody(loot)) return record >= kFirstBodyRecord;
    return true;
}

}  // namespace

void Save::LootDB::SaveLoot(const Loots& loots) {
    std::vector<LootItem> items;
    items.reserve(loots.size());
    // A null loot still gets a default record, since LoadLootAs pairs records with loot by
    // position and a gap would shift all later ones.
    for (const LootSO* loot : loots) items.push_back(loot ? LootItem(*loot) : LootItem());
    engine::Debug::Log("Save entire DB on every small action (lame)");
    Save::Loot.Save(std::move(items));
}

void Save::LootDB::LoadStufItems(const Loots& loots) {
    std::optional<std::vector<LootItem>> loaded = Save::Loot.Load();
    if (!loaded) return;
    LoadLootAs_JustStuffItems(loots, *loaded);
}

// Applies records by position to loot that is not a gun, head or body, and leaves those three
// kinds untouched.
void Save::LootDB::LoadLootAs_JustStuffItems(const Loots& loots, const std::vector<LootItem>& loaded) {
    for (size_t i = 0; i < loots.size(); ++i) {
        LootSO* loot = loots[i];
        if (!loot || IsItem(*loot)) continue;
        Apply(*loot, i < loaded.size() ? loaded[i] : LootItem(*loot));
    }
}

void Save::LootDB::LoadLoot(const Loots& loots) {
    std::optional<std::vector<LootItem>> loaded = Save::Loot.Load();
    if (!loaded) return;
    std::string lines;
    for (const LootItem& r : *loaded) lines += engine::Format("lvl {0}, {1}", r.Level, r.Name) + "\n";
    engine::Debug::Log(lines);
    // The order matters: the list is first padded to the length of the database, then adjusted by
    // name, and only then applied by position.
    TryLoadOldDBAndSaveAsNew(loots, *loaded);
    LoadLootWithFindLootSystemByLootName(loots, *loaded);
    LoadLootAs(loots, *loaded);
}

void Save::LootDB::TryLoadOldDBAndSaveAsNew(const Loots& loots, std::vector<LootItem>& loaded) {
    // With 40 records and 42 loots, entries 40 and 41 are built from the current loot and the list
    // is saved. A list longer than the database is not cut, but is saved again as it is.
    if (loaded.size() == loots.size()) return;
    for (size_t i = loaded.size(); i < loots.size(); ++i) {
        LootItem item = loots[i] ? LootItem(*loots[i]) : LootItem();
        const MultiplyLootSO* cards = loots[i] ? Cards(*loots[i]) : nullptr;
        item.PlayerHaveCards = cards ? cards->PlayerHaveCards() : 0;
        loaded.push_back(std::move(item));
    }
    Save::Loot.Save(loaded);
}

// Changes only the list in memory; the padding step has already saved its version.
void Save::LootDB::LoadLootWithFindLootSystemByLootName(const Loots& loots, std::vector<LootItem>& loaded) {
    engine::Debug::Log(
        engine::Format("<color=magenta>Loaded from file {0}</color>", static_cast<int>(loaded.size())));
    for (const LootSO* loot : loots) {
        if (!loot) continue;
        std::string lootName = engine::ToLowerInvariant(loot->Name());
        std::string assetName = loot->Loot() ? engine::ToLowerInvariant(loot->Loot()->name) : std::string();
        for (size_t j = 0; j < loaded.size(); ++j) {
            std::string recordName = engine::ToLowerInvariant(loaded[j].Name);
            bool named = recordName == lootName || (loot->Loot() && recordName == assetName);
            // Heads and bodies may share a name. If records 4 and 34 both match, a body skips 4
            // and takes 34, and the search stops at the first fit.
            if (!named || !Fits(*loot, j)) continue;
            if (!Cards(*loot)) loaded[j].PlayerHaveCards = -1;
            break;
        }
    }
}

void Save::LootDB::LoadLootAs(const Loots& loots, const std::vector<LootItem>& loaded) {
    for (size_t i = 0; i < loots.size(); ++i) {
        LootSO* loot = loots[i];
        if (!loot) continue;
        // After the padding in LoadLoot each loot has a record; the fallback serves a shorter list
        // by using the loot's own state.
        LootItem r = i < loaded.size() ? loaded[i] : LootItem(*loot);
        if (IsGun(*loot)) engine::Debug::Log(engine::Format("Gun {0}, Level {1}", r.Name, r.Level));
        Apply(*loot, r);
    }
}

}  // namespace Tolvern::Saves
