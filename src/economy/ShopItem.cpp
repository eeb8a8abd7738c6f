/*
 * Keeps the static tables that turn ids into items. Items add themselves when enabled and remove
 * themselves when destroyed, so the tables hold plain pointers and own nothing. InitDefault reads
 * the old-id tables and therefore runs after the items are enabled, while new database ids come
 * from one shared counter that containers follow through OnKeyChanged.
 */
#include "economy/ShopItem.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"

namespace Tolvern {

namespace {
template <class Map, class T>
void Forget(Map& table, const T* item) {
    // Matches by pointer, not by id: if two items share id 7, destroying the one that was never
    // registered leaves the other's entry alone.
    std::erase_if(table, [item](const auto& entry) { return entry.second == item; });
}
}  // namespace

ShopItem::~ShopItem() {
    Forget(_db, this);
}
HeadShopItem::~HeadShopItem() {
    Forget(oldItems, this);
    if (DefaultHead == this) DefaultHead = nullptr;
}
BodyShopItem::~BodyShopItem() {
    Forget(oldItems, this);
    if (DefaultBody == this) DefaultBody = nullptr;
}
PaintShopItem::~PaintShopItem() {
    Forget(oldItems, this);
    if (DefaultPaint == this) DefaultPaint = nullptr;
}

std::string ClothLocalizationKey(const std::string& lootName) {
    std::string key = engine::ToLowerInvariant(lootName);
    std::replace(key.begin(), key.end(), ' ', '_');
    return "invetory.cloth_name_" + key;
}

ShopItem* ShopItem::GetItem(std::uint16_t id) {
    auto it = _db.find(id);
    if (it == _db.end())
        throw engine::KeyNotFoundException(engine::Format("Cant find item with new id {0}", id));
    return it->second;
}

void ShopItem::UseNewID() {
    // The counter moves before the event is raised, because containers copy it in their handler:
    // from 40, the item and the highest key both become 41.
    IncKeyGen = static_cast<std::uint16_t>(IncKeyGen + 1);
    _id = IncKeyGen;
    OnKeyChanged.Raise();
}

void ShopItem::OnCreateAsset() {
    // Loading ids 7 and then 3 leaves the counter at 7, so the next new id is 8.
    IncKeyGen = std::max(IncKeyGen, _id);
}

void ShopItem::OnEnableAsset() {
    _db.emplace(_id, this);
    engine::Debug::Log("ShopItem初始数据设置成功");
}

void ShopItem::ClearDatabase() {
    _db.clear();
    HeadShopItem::oldItems.clear();
    BodyShopItem::oldItems.clear();
    PaintShopItem::oldItems.clear();
    DefaultHead = nullptr;
    DefaultBody = nullptr;
    DefaultPaint = nullptr;
    IncKeyGen = 0;
}

void ShopItem::InitDefault() {
    // Uses find because operator[] would insert a null item under id 0.
    if (auto it = HeadShopItem::oldItems.find(0); it != HeadShopItem::oldItems.end())
        DefaultHead = it->second;
    if (auto it = BodyShopItem::oldItems.find(0); it != BodyShopItem::oldItems.end())
        DefaultBody = it->second;
    if (auto it = PaintShopItem::oldItems.find(0); it != PaintShopItem::oldItems.end())
        DefaultPaint = it->second;
}

void HeadShopItem::OnEnableAsset() {
    ShopItem::OnEnableAsset();
    // Each kind has its own table, so a head and a body may both have old id 3.
    oldItems.emplace(ItemID, this);
}

void BodyShopItem::OnEnableAsset() {
    ShopItem::OnEnableAsset();
    oldItems.emplace(ItemID, this);
}

void PaintShopItem::OnEnableAsset() {
    ShopItem::OnEnableAsset();
    oldItems.emplace(ItemID, this);
}

void ItemsContainer::OnAfterDeserialize() {
    // Reading the asset again must not add a second handler, as the destructor removes just the
    // one token.
    if (!_subscribed) {
        _keyChanged = ShopItem::OnKeyChanged.Add([this] { UpdateKey(); });
        _subscribed = true;
    }
    ShopItem::IncKeyGen = _highestKey;
}

}  // namespace Tolvern
