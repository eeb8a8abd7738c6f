#pragma once
// The game's item and loot assets, read from data/economy/ (items.json: the item container;
// loots.json: the loot database, whose order is the order of the loot save records). The
// whole catalogue is checked before any asset is enabled: a bad file is one named error and no
// catalogue, never part of one. Enabling runs the assets' hooks once, in load order: the items
// (id counter, database, old-id tables), then the loots (pistol default, old-id table), then the
// database's indexes.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/LootDB.h"
#include "economy/ShopItem.h"
#include "weapons/WeaponType.h"

namespace Tolvern {

class LootCatalogue {
public:
    // The loot assets whose names the game's code relies on.
    static constexpr std::array<const char*, 4> kFixedLootNames = {"PistolLootSO", "HealthLootSO", "CoinLootSO",
                                                                   "ClothLootPartSO"};

    // The files below the data folder.
    static constexpr const char* kItemsFile = "economy/items.json";
    static constexpr const char* kLootsFile = "economy/loots.json";

    // Reads and checks both files. On any fault: logs "Loot catalogue: <file>: <what>", puts
    // the same text in `error` and returns null. `weaponTypes`: the gun types weapons exist for
    // (a gun of another type is refused); empty = every WeaponType value.
    static std::unique_ptr<LootCatalogue> Load(std::string& error, const std::set<WeaponType>& weaponTypes = {});
    static std::unique_ptr<LootCatalogue> Parse(const std::string& itemsJson, const std::string& lootsJson,
                                                std::string& error,
                                                const std::set<WeaponType>& weaponTypes = {});

    LootCatalogue();
    ~LootCatalogue();
    LootCatalogue(const LootCatalogue&) = delete;
    LootCatalogue& operator=(const LootCatalogue&) = delete;

    // The enable hooks, once; later calls do nothing.
    void Enable();
    bool Enabled() const { return _enabled; }

    LootDB& DB() { return _db; }
    ItemsContainer& Items() { return _container; }
    // By asset name, or null.
    LootSO* FindLoot(const std::string& name) const;
    ShopItem* FindItem(const std::string& name) const;
    const std::vector<std::unique_ptr<ShopItem>>& AllItems() const { return _items; }

private:
    // Declared first: the loots and the database point at the items, so they go first.
    std::vector<std::unique_ptr<ShopItem>> _items;
    ItemsContainer _container;
    std::vector<std::unique_ptr<LootSO>> _loots;
    LootDB _db;
    bool _enabled = false;
};

}  // namespace Tolvern
