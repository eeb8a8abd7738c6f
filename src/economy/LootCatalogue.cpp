/*
 * Builds the shop items and loots from two JSON documents, accepting either the whole catalogue or
 * nothing. Load reads the texts and Parse turns them into objects: items first, then the loots,
 * which refer to items by name. The field readers throw a Fault at the first problem, and Parse
 * turns it into one error text and a null result. The catalogue owns the objects, while its
 * container and database hold plain pointers to them. Enable must be called afterwards to run the
 * asset hooks in their order.
 */
#include "economy/LootCatalogue.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/StuffItemSO.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

namespace Tolvern {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by Refuse and caught in Parse. It does not derive from std::exception, so the catch in
// ParseDocument is for the JSON library's errors, not for these.
struct Fault {
    std::string text;
};
[[noreturn]] void Refuse(const std::string& text) {
    throw Fault{text};
}

// --- field readers: each names the entry and the field it refuses

const Json& Need(const Json& j, const std::string& where, const char* key) {
    // find on a JSON value that is not an object gives end(), so that case is refused as a missing
    // key as well.
    auto it = j.find(key);
    if (it == j.end()) Refuse(where + ": no \"" + key + "\"");
    return *it;
}
std::string Text(const Json& j, const std::string& where, const char* key) {
    const Json& v = Need(j, where, key);
    if (!v.is_string()) Refuse(where + ": \"" + key + "\" is not a text");
    return v.get<std::string>();
}
// A missing key gives an empty text, but a key that is present with another type is still refused.
std::string OptionalText(const Json& j, const std::string& where, const char* key) {
    return j.contains(key) ? Text(j, where, key) : std::string();
}
// Both bounds are inclusive. Callers narrow the result to an int, a 16-bit id or an enum, so the
// bounds they pass must fit that type. A "LootRarity" of 3 is refused as "is 3, outside 0..2".
long long Integer(const Json& j, const std::string& where, const char* key, long long lo, long long hi) {
    const Json& v = Need(j, where, key);
    if (!v.is_number_integer()) Refuse(where + ": \"" + key + "\" is not a whole number");
    long long n = v.get<long long>();
    if (n < lo || n > hi)
        Refuse(where + ": \"" + key + "\" is " + std::to_string(n) + ", outside " + std::to_string(lo) + ".." +
               std::to_string(hi));
    return n;
}
bool Flag(const Json& j, const std::string& where, const char* key) {
    const Json& v = Need(j, where, key);
    if (!v.is_boolean()) Refuse(where + ": \"" + key + "\" is not true or false");
    return v.get<bool>();
}
// Refuses misspelt keys, which would otherwise go unnoticed where the field is optional.
void OnlyKnownFields(const Json& j, const std::string& where, const std::set<std::string>& known) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) Refuse(where + ": unknown field \"" + it.key() + "\"");
}
// Null for a missing or empty name, so an item without a picture has no sprite object at all.
std::shared_ptr<engine::Sprite> SpriteOf(const Json& j, const std::string& where, const char* key) {
    std::string n = OptionalText(j, where, key);
    return n.empty() ? nullptr : std::make_shared<engine::Sprite>(n);
}

// Fields allowed for every item class; the head, gun and stuff sets below are added for those
// classes. A new field must be listed here as well as read in ParseItem, or entries using it are
// refused.
const std::set<std::string> kItemFields = {"class", "name", "_lootName", "ItemID", "DB_ID", "LootRarity",
                                           "LootPriceType", "ObjectName", "ItemImage", "CardInfoSprite",
                                           "SlotBackground", "Materials", "LocalizationKeyName"};
const std::set<std::string> kHeadFields = {"_hasLiquidHead"};
const std::set<std::string> kGunFields = {"DefaultDamage", "_weaponType", "_range", "_accuracy", "_speedAction",
                                          "_speedForSpeedAction", "Level", "Reload"};
const std::set<std::string> kStuffFields = {"Level"};
const std::set<std::string> kLootFields = {"class", "name", "_rarnessIndex", "_loot", "_isAvaliableFromStart",
                                           "_needToOpenItem"};

// Takes the first set by value, so the shared constant sets are not changed.
std::set<std::string> Plus(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Null for a name that is no gun class, which lets ParseItem go on to its "unknown class" refusal.
std::unique_ptr<GunSO> MakeGun(const std::string& cls) {
    if (cls == "GunSO") return std::make_unique<GunSO>();
    if (cls == "AccuracyGunSO") return std::make_unique<AccuracyGunSO>();
    if (cls == "SpeedGunSO") return std::make_unique<SpeedGunSO>();
    if (cls == "ReloadGunSO") return std::make_unique<ReloadGunSO>();
    return nullptr;
}

// Works in two steps: the class decides which object is made and which extra fields are read, then
// the fields common to all items are filled in. Returns a complete item or throws, so it never
// gives null.
std::unique_ptr<ShopItem> ParseItem(const Json& j, const std::string& where, const std::set<WeaponType>& weaponTypes) {
    if (!j.is_object()) Refuse(where + ": not an object");
    const std::string cls = Text(j, where, "class");
    std::unique_ptr<ShopItem> item;
    std::set<std::string> known = kItemFields;
    if (cls == "HeadShopItem") {
        auto head = std::make_unique<HeadShopItem>();
        known = Plus(known, kHeadFields);
        if (j.contains("_hasLiquidHead")) head->_hasLiquidHead = Flag(j, where, "_hasLiquidHead");
        item = std::move(head);
    } else if (cls == "BodyShopItem") {
        item = std::make_unique<BodyShopItem>();
    } else if (cls == "PaintShopItem") {
        item = std::make_unique<PaintShopItem>();
    } else if (cls == "StuffItemSO") {
        auto stuff = std::make_unique<StuffItemSO>();
        known = Plus(known, kStuffFields);
        if (j.contains("Level")) stuff->Level = static_cast<int>(Integer(j, where, "Level", 0, 1000000));
        item = std::move(stuff);
    } else if (auto gun = MakeGun(cls)) {
        // Class-specific fields join the known set here and are checked after the chain.
        known = Plus(known, kGunFields);
        const auto type = static_cast<WeaponType>(Integer(j, where, "_weaponType", 0, WeaponTypeCount - 1));
        // An empty set turns this check off; otherwise a gun is accepted only if its weapon type
        // is in the set.
        if (!weaponTypes.empty() && !weaponTypes.count(type))
            Refuse(where + ": no weapon of type " + engine::Enum::ToString(type));
        gun->_weaponType = type;
        gun->DefaultDamage = static_cast<int>(Integer(j, where, "DefaultDamage", 0, 1000000));
        gun->_range = static_cast<Strength>(Integer(j, where, "_range", 0, 2));
        gun->_accuracy = static_cast<Strength>(Integer(j, where, "_accuracy", 0, 2));
        gun->_speedAction = static_cast<SpeedAction>(Integer(j, where, "_speedAction", 0, 1));
        gun->_speedForSpeedAction = static_cast<Speed>(Integer(j, where, "_speedForSpeedAction", 0, 2));
        if (j.contains("Level")) gun->Level = static_cast<int>(Integer(j, where, "Level", 0, 1000000));
        if (j.contains("Reload")) {
            // "Reload" is in the field set of every gun class, so the object's real type has to
            // decide whether it may appear.
            auto* reload = dynamic_cast<ReloadGunSO*>(gun.get());
            if (!reload) Refuse(where + ": \"Reload\" belongs to a ReloadGunSO only");
            reload->Reload = static_cast<Speed>(Integer(j, where, "Reload", 0, 2));
        }
        item = std::move(gun);
    } else {
        Refuse(where + ": unknown class \"" + cls + "\"");
    }
    // Runs only now because the allowed fields depend on the class. A head with a "Level" passes
    // the branch above unread and is refused here.
    OnlyKnownFields(j, where, known);
    item->name = Text(j, where, "name");
    item->_lootName = Text(j, where, "_lootName");
    item->ItemID = static_cast<int>(Integer(j, where, "ItemID", INT32_MIN, INT32_MAX));
    // The range matches the 16-bit id, so the cast loses nothing.
    item->_id = static_cast<std::uint16_t>(Integer(j, where, "DB_ID", 0, 0xFFFF));
    item->_lootRarity = static_cast<ItemRarity>(Integer(j, where, "LootRarity", 0, 2));
    item->_lootPriceType = static_cast<ItemPriceType>(Integer(j, where, "LootPriceType", 0, 2));
    item->_objectName = OptionalText(j, where, "ObjectName");
    item->_localizationKeyName = OptionalText(j, where, "LocalizationKeyName");
    item->ItemImage = SpriteOf(j, where, "ItemImage");
    item->CardInfoSprite = SpriteOf(j, where, "CardInfoSprite");
    item->SlotBackground = SpriteOf(j, where, "SlotBackground");
    if (j.contains("Materials")) {
        const Json& m = j["Materials"];
        if (!m.is_array()) Refuse(where + ": \"Materials\" is not a list");
        for (const Json& e : m) {
            if (!e.is_string()) Refuse(where + ": \"Materials\" holds a non-text");
            item->Materials.push_back(e.get<std::string>());
        }
    }
    // Tested on the stored text, so a missing key and an empty one are both refused.
    if (cls == "PaintShopItem" && item->_localizationKeyName.empty())
        Refuse(where + ": a paint needs its \"LocalizationKeyName\"");
    return item;
}

// Creates an empty loot of the named class, or null for an unknown name; Parse fills in the
// fields.
std::unique_ptr<LootSO> MakeLoot(const std::string& cls) {
    if (cls == "LootSO") return std::make_unique<LootSO>();
    if (cls == "MultiplyLootSO") return std::make_unique<MultiplyLootSO>();
    if (cls == "HealthLootSO") return std::make_unique<HealthLootSO>();
    if (cls == "ClothTokenMultiplyLootSO") return std::make_unique<ClothTokenMultiplyLootSO>();
    if (cls == "EndlessLoot") return std::make_unique<EndlessLoot>();
    return nullptr;
}

// Rethrows the library's parse error as a Fault naming the file, so syntax and content errors
// reach the caller the same way.
Json ParseDocument(const std::string& text, const char* file) {
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        Refuse(std::string(file) + ": not JSON (" + e.what() + ")");
    }
}

}  // namespace

LootCatalogue::LootCatalogue() = default;
LootCatalogue::~LootCatalogue() = default;

// Returns the finished catalogue or null. On failure `error` is set and logged; on success it is
// left as it was. An empty `weaponTypes` accepts every weapon type.
std::unique_ptr<LootCatalogue> LootCatalogue::Parse(const std::string& itemsJson, const std::string& lootsJson,
                                                    std::string& error, const std::set<WeaponType>& weaponTypes) {
    auto catalogue = std::make_unique<LootCatalogue>();
    try {
        // --- items
        Json items = ParseDocument(itemsJson, kItemsFile);
        if (!items.is_object()) Refuse(std::string(kItemsFile) + ": not an object");
        OnlyKnownFields(items, kItemsFile, {"_items", "_paint", "_highestKey"});
        const Json& list = Need(items, kItemsFile, "_items");
        if (!list.is_array()) Refuse(std::string(kItemsFile) + ": \"_items\" is not a list");
        // Lookup tables for this call: byName resolves the paint list and the loots' items, byId
        // finds duplicate ids and the highest one.
        std::map<std::string, ShopItem*> byName;
        std::map<int, std::string> byId;
        int index = 0;
        for (const Json& entry : list) {
            // The position comes first and the name is added when there is one, so a nameless
            // entry can still be found: "item #0" is the first.
            std::string where = std::string(kItemsFile) + ": item #" + std::to_string(index++);
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                where += " \"" + entry["name"].get<std::string>() + "\"";
            std::unique_ptr<ShopItem> item = ParseItem(entry, where, weaponTypes);
            if (byName.count(item->name)) Refuse(where + ": a second item of that name");
            // Both duplicate checks come before the item is registered; a second entry would
            // otherwise replace the first in the tables.
            if (auto taken = byId.find(item->GetID()); taken != byId.end())
                Refuse(where + ": DB_ID " + std::to_string(item->GetID()) + " is also \"" + taken->second + "\"'s");
            byName[item->name] = item.get();
            byId[item->GetID()] = item->name;
            // The plain pointer must be taken before the move on the next line empties `item`. The
            // object itself stays where it is, so the pointer holds as long as the catalogue owns
            // it.
            catalogue->_container._items.push_back(item.get());
            catalogue->_items.push_back(std::move(item));
        }
        const int highest = static_cast<int>(Integer(items, kItemsFile, "_highestKey", 0, 0xFFFF));
        // The map is sorted, so its last key is the greatest id. With ids 3, 17 and 9, a
        // "_highestKey" of 12 is refused and 17 is accepted.
        if (!byId.empty() && byId.rbegin()->first > highest)
            Refuse(std::string(kItemsFile) + ": \"_highestKey\" " + std::to_string(highest) + " is below DB_ID " +
                   std::to_string(byId.rbegin()->first));
        catalogue->_container._highestKey = static_cast<std::uint16_t>(highest);
        if (items.contains("_paint")) {
            const Json& paints = items["_paint"];
            if (!paints.is_array()) Refuse(std::string(kItemsFile) + ": \"_paint\" is not a list");
            for (const Json& p : paints) {
                // count is asked before operator[], which would add an unknown name to the table
                // with a null item. The cast then turns away items that exist but are not paints.
                auto* paint = p.is_string() && byName.count(p.get<std::string>())
                                  ? dynamic_cast<PaintShopItem*>(byName[p.get<std::string>()])
                                  : nullptr;
                if (!paint) Refuse(std::string(kItemsFile) + ": \"_paint\" names " + p.dump() + ", which is no paint item");
                catalogue->_container._paint.push_back(paint);
            }
        }
        // Every kind needs its default (old id 0).
        auto hasDefault = [&](auto* kind) {
            using T = std::remove_pointer_t<decltype(kind)>;
            for (auto& item : catalogue->_items)
                if (dynamic_cast<T*>(item.get()) && item->ItemID == 0) return true;
            return false;
        };
        if (!hasDefault(static_cast<HeadShopItem*>(nullptr)))
            Refuse(std::string(kItemsFile) + ": no default head (a head with ItemID 0)");
        if (!hasDefault(static_cast<BodyShopItem*>(nullptr)))
            Refuse(std::string(kItemsFile) + ": no default body (a body with ItemID 0)");
        if (!hasDefault(static_cast<PaintShopItem*>(nullptr)))
            Refuse(std::string(kItemsFile) + ": no default paint (a paint with ItemID 0)");

        // --- loots
        Json loots = ParseDocument(lootsJson, kLootsFile);
        if (!loots.is_object()) Refuse(std::string(kLootsFile) + ": not an object");
        OnlyKnownFields(loots, kLootsFile, {"LootsSO"});
        const Json& lootList = Need(loots, kLootsFile, "LootsSO");
        if (!lootList.is_array()) Refuse(std::string(kLootsFile) + ": \"LootsSO\" is not a list");
        std::set<std::string> lootNames;
        index = 0;
        for (const Json& j : lootList) {
            std::string where = std::string(kLootsFile) + ": loot #" + std::to_string(index++);
            if (!j.is_object()) Refuse(where + ": not an object");
            if (j.contains("name") && j["name"].is_string()) where += " \"" + j["name"].get<std::string>() + "\"";
            // Unlike items, loots share one field set, so this can run before the class is known;
            // the card-only field is checked further down.
            OnlyKnownFields(j, where, kLootFields);
            const std::string cls = Text(j, where, "class");
            std::unique_ptr<LootSO> loot = MakeLoot(cls);
            if (!loot) Refuse(where + ": unknown class \"" + cls + "\"");
            loot->name = Text(j, where, "name");
            // insert reports whether the name was new, so the test and the registration are one
            // step.
            if (!lootNames.insert(loot->name).second) Refuse(where + ": a second loot of that name");
            loot->_rarnessIndex = static_cast<int>(Integer(j, where, "_rarnessIndex", 0, 2));
            const std::string itemName = Text(j, where, "_loot");
            auto item = byName.find(itemName);
            if (item == byName.end()) Refuse(where + ": \"_loot\" names \"" + itemName + "\", which is no item");
            // Loots point to items the catalogue already owns, which is why the items are parsed
            // first. Several loots may name the same item.
            loot->_loot = item->second;
            loot->_isAvaliableFromStart = Flag(j, where, "_isAvaliableFromStart");
            // The start state of a fresh game.
            loot->_isOpen = loot->_isAvaliableFromStart;
            // A loot available from the start begins open with a count of 1, any other closed with
            // 0.
            loot->_markAsUsedCount = loot->_isAvaliableFromStart ? 1 : 0;
            // Tested on the object's type, so classes derived from MultiplyLootSO need the field
            // too. For other loots its presence is an error.
            if (auto* cards = dynamic_cast<MultiplyLootSO*>(loot.get())) {
                // A card loot divides by its need: it must be above 0.
                cards->_needToOpenItem = static_cast<int>(Integer(j, where, "_needToOpenItem", 1, 1000000));
            } else if (j.contains("_needToOpenItem")) {
                Refuse(where + ": \"_needToOpenItem\" belongs to card loots only");
            }
            // As with the items, the pointer is stored before ownership moves into the list.
            catalogue->_db.LootsSO.push_back(loot.get());
            catalogue->_loots.push_back(std::move(loot));
        }
        // Checked once the list is complete, so the order of the loots in the file does not
        // matter.
        for (const char* fixed : kFixedLootNames)
            if (!lootNames.count(fixed)) Refuse(std::string(kLootsFile) + ": no loot \"" + fixed + "\"");
        // A missing loot would also end here, since casting the null from FindLoot gives null.
        if (!dynamic_cast<EndlessLoot*>(catalogue->FindLoot("CoinLootSO")))
            Refuse(std::string(kLootsFile) + ": \"CoinLootSO\" is not an EndlessLoot");
        // The container is a member of the catalogue, which lives on the heap and is handed out by
        // pointer, so this address stays valid after the return.
        catalogue->_db.ShopItems = &catalogue->_container;
    } catch (const Fault& f) {
        // Returning null here also destroys the partly filled catalogue with the items and loots
        // it already owns.
        error = "Loot catalogue: " + f.text;
        engine::Debug::LogError(error);
        return nullptr;
    }
    return catalogue;
}

// Reads both files before parsing either, so a file that cannot be read gives an error and null
// without any object being built.
std::unique_ptr<LootCatalogue> LootCatalogue::Load(std::string& error, const std::set<WeaponType>& weaponTypes) {
    std::string items, loots;
    try {
        items = engine::Resources::ReadAllText(kItemsFile);
        loots = engine::Resources::ReadAllText(kLootsFile);
    } catch (const std::exception& e) {
        error = std::string("Loot catalogue: ") + e.what();
        engine::Debug::LogError(error);
        return nullptr;
    }
    return Parse(items, loots, error, weaponTypes);
}

void LootCatalogue::Enable() {
    if (_enabled) return;
    // Set before the hooks run, so a second call returns at once and no hook runs twice.
    _enabled = true;
    // Each pass finishes for the whole list before the next begins: every item is created before
    // the container processes them, and the items are enabled before the loots that point to them.
    // The database comes last, when everything it refers to has been through its own hook.
    for (auto& item : _items) item->OnCreateAsset();
    _container.OnAfterDeserialize();
    for (auto& item : _items) item->OnEnableAsset();
    for (auto& loot : _loots) loot->OnEnableAsset();
    _db.OnEnableAsset();
}

// A linear search by exact, case-sensitive name; null if there is none. Parse refuses duplicate
// names, so there is at most one match. The catalogue keeps ownership of the result.
LootSO* LootCatalogue::FindLoot(const std::string& name) const {
    for (auto& loot : _loots)
        if (loot->name == name) return loot.get();
    return nullptr;
}

// Compares the asset name, not the loot name, and gives null for an unknown one.
ShopItem* LootCatalogue::FindItem(const std::string& name) const {
    for (auto& item : _items)
        if (item->name == name) return item.get();
    return nullptr;
}

}  // namespace Tolvern
