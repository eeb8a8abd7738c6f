#include "economy/ShopItem.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"

namespace Tolvern {

ShopItem* ShopItem::GetItem(std::uint16_t id) {
    auto it = _db.find(id);
    if (it == _db.end())
        throw engine::KeyNotFoundException(engine::Format("Cant find item with new id {0}", id));
    return it->second;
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
}

void ShopItem::InitDefault() {
    if (auto it = HeadShopItem::oldItems.find(0); it != HeadShopItem::oldItems.end())
        DefaultHead = it->second;
    if (auto it = BodyShopItem::oldItems.find(0); it != BodyShopItem::oldItems.end())
        DefaultBody = it->second;
    if (auto it = PaintShopItem::oldItems.find(0); it != PaintShopItem::oldItems.end())
        DefaultPaint = it->second;
}

void HeadShopItem::OnEnableAsset() {
    ShopItem::OnEnableAsset();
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

}  // namespace Tolvern
