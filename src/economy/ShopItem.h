#pragma once
// Item assets: head, body and paint skins, and the base of the gun and stuff items. Each has a
// 16-bit database id (the current identity) and an old integer item id from an earlier
// numbering; static tables map both back to the items.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "economy/ILoot.h"

namespace Tolvern {

class HeadShopItem;
class BodyShopItem;
class PaintShopItem;

class ShopItem : public ILoot {
public:
    ~ShopItem() override = default;

    std::string name;       // the asset name
    std::string _lootName;  // the display name
    int ItemID = 0;         // old item id
    std::uint16_t _id = 0;  // database id
    std::function<void()> OnUpgrade;

    // Database id (16-bit), used as the skin id.
    int GetID() const { return _id; }
    std::string FileName() const { return name; }

    // Skins have no level: 0 always, and setting or resetting it does nothing.
    std::string LootName() const override { return _lootName; }
    int GetLevel() const override { return 0; }
    void SetLevel(int) override {}
    void ResetData() override {}
    void Upgrade() override {
        if (OnUpgrade) OnUpgrade();
    }

    // The item database: the asset-enabled hook adds an item under its database id unless the
    // id is taken (the first item wins).
    static const std::map<std::uint16_t, ShopItem*>& DB() { return _db; }
    // "Cant find item with new id {0}" (KeyNotFoundException) for an id not in the database.
    static ShopItem* GetItem(std::uint16_t id);
    virtual void OnEnableAsset();
    // Empties the database, the old-id tables and the defaults (tests, reloads).
    static void ClearDatabase();

    // The items a skin choice falls back to: those with old item id 0 of each kind, once
    // InitDefault has run after the item assets are enabled.
    static inline HeadShopItem* DefaultHead = nullptr;
    static inline BodyShopItem* DefaultBody = nullptr;
    static inline PaintShopItem* DefaultPaint = nullptr;
    // A kind without an item of old id 0 keeps its default.
    static void InitDefault();

private:
    static inline std::map<std::uint16_t, ShopItem*> _db;
};

class HeadShopItem : public ShopItem {
public:
    static inline std::map<int, HeadShopItem*> oldItems;
    bool _hasLiquidHead = false;
    void OnEnableAsset() override;
};

class BodyShopItem : public ShopItem {
public:
    static inline std::map<int, BodyShopItem*> oldItems;
    void OnEnableAsset() override;
};

class PaintShopItem : public ShopItem {
public:
    static inline std::map<int, PaintShopItem*> oldItems;
    void OnEnableAsset() override;
};

}  // namespace Tolvern
