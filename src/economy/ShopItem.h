#pragma once
// Item assets: head, body and paint skins, and the base of the gun and stuff items. Each has a
// 16-bit database id (the current identity) and an old integer item id from an earlier
// numbering; static tables map both back to the items.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/ILoot.h"
#include "economy/ItemRarity.h"
#include "engine/core/GameState.h"
#include "engine/events/SceneEvent.h"
#include "engine/text/Enum.h"
#include "engine/ui/Sprite.h"

namespace Tolvern {

class HeadShopItem;
class BodyShopItem;
class PaintShopItem;

// How a skin was meant to be obtained.
enum class ItemPriceType : std::int32_t { Money = 0, Reward = 1, Wins_Count = 2 };
TOLVERN_ENUM(ItemPriceType, Money, Reward, Wins_Count)

class ShopItem : public ILoot {
public:
    ShopItem() = default;
    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;
    // Leaves the database, its kind's old-id table and the defaults, so that nothing keeps an
    // item that is gone.
    ~ShopItem() override;

    std::string name;  // the asset name
    std::shared_ptr<engine::Sprite> ItemImage;
    std::shared_ptr<engine::Sprite> CardInfoSprite;
    std::shared_ptr<engine::Sprite> SlotBackground;
    int ItemID = 0;                      // old item id
    std::vector<std::string> Materials;  // editor data; nothing reads it
    std::string _lootName;               // the display name
    std::string _objectName;             // the skin model object's name
    ItemRarity _lootRarity = ItemRarity::Common;
    ItemPriceType _lootPriceType = ItemPriceType::Money;
    std::string _localizationKeyName;  // the stored key (paints, and items without their own rule)
    std::function<void()> OnUpgrade;
    std::uint16_t _id = 0;  // database id

    // Database id (16-bit), used as the skin id.
    int GetID() const { return _id; }
    std::uint16_t DB_ID() const { return _id; }
    std::string FileName() const { return name; }
    ShopItem* Asset() { return this; }
    const std::string& ObjectName() const { return _objectName; }
    ItemRarity LootRarity() const { return _lootRarity; }
    ItemPriceType LootPriceType() const { return _lootPriceType; }
    virtual std::string LocalizationKeyName() const { return _localizationKeyName; }

    // Skins have no level: 0 always, and setting or resetting it does nothing.
    std::string LootName() const override { return _lootName; }
    int GetLevel() const override { return 0; }
    void SetLevel(int) override {}
    void ResetData() override {}
    void Upgrade() override {
        if (OnUpgrade) OnUpgrade();
    }
    const engine::Sprite* ItemSprite() const override { return ItemImage.get(); }
    const engine::Sprite* InfoSprite() const override { return CardInfoSprite.get(); }
    const engine::Sprite* CardRarnessBackSprite() const override { return SlotBackground.get(); }
    void Unlock() {}
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    // Catalogue editing: the next database id, handed to this item.
    void UseNewID();
    static inline std::uint16_t IncKeyGen = 0;
    static inline engine::StaticEvent<> OnKeyChanged;

    // Registration, in the engine's load order. Created or loaded: the id counter covers the
    // item's id. Enabled: added to the database unless its id is taken (the first item wins),
    // "ShopItem初始数据设置成功" logged; skins then join their kind's old-id table (first wins).
    void OnCreateAsset();
    virtual void OnEnableAsset();

    // The item database by database id.
    static const std::map<std::uint16_t, ShopItem*>& DB() { return _db; }
    // "Cant find item with new id {0}" (KeyNotFoundException) for an id not in the database.
    static ShopItem* GetItem(std::uint16_t id);
    // Empties the database, the old-id tables, the defaults and the id counter (engine reset).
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

// "invetory.cloth_name_" + the name in lower case with blanks as "_".
std::string ClothLocalizationKey(const std::string& lootName);

class HeadShopItem : public ShopItem {
public:
    ~HeadShopItem() override;
    static inline std::map<int, HeadShopItem*> oldItems;
    bool _hasLiquidHead = false;
    bool HasLiquidHead() const { return _hasLiquidHead; }
    std::string LocalizationKeyName() const override { return ClothLocalizationKey(LootName()); }
    void OnEnableAsset() override;
};

class BodyShopItem : public ShopItem {
public:
    ~BodyShopItem() override;
    static inline std::map<int, BodyShopItem*> oldItems;
    std::string LocalizationKeyName() const override { return ClothLocalizationKey(LootName()); }
    void OnEnableAsset() override;
};

class PaintShopItem : public ShopItem {
public:
    ~PaintShopItem() override;
    static inline std::map<int, PaintShopItem*> oldItems;
    void OnEnableAsset() override;
};

// A scene-wired event with the item chosen (the inventory's skin events).
using EngineEventShopItem = engine::SceneEvent<ShopItem*>;

// The skin item container asset: the paints, the items, and the highest database id handed out.
class ItemsContainer {
public:
    ItemsContainer() = default;
    ItemsContainer(const ItemsContainer&) = delete;
    ItemsContainer& operator=(const ItemsContainer&) = delete;
    ~ItemsContainer() {
        if (_subscribed) ShopItem::OnKeyChanged.Remove(_keyChanged);
    }
    std::vector<PaintShopItem*> _paint;
    std::vector<ShopItem*> _items;
    std::uint16_t _highestKey = 0;

    const std::vector<ShopItem*>& Items() const { return _items; }
    std::uint16_t HighestKey() const { return _highestKey; }
    void UpdateKey() { _highestKey = ShopItem::IncKeyGen; }
    // After the engine has read the asset: follows the id counter, which starts from the
    // highest key. Before it writes the asset: nothing.
    void OnAfterDeserialize();
    void OnBeforeSerialize() {}

private:
    engine::EventToken _keyChanged{};
    bool _subscribed = false;
};

}  // namespace Tolvern
