/*
 * Looks a head skin up in the shop and reports its liquid flag.
 */
#include "characters/LiquidHeadHandler.h"

#include "economy/ShopItem.h"

namespace Tolvern {

void LiquidHeadHandler::HeadSkinChanged(int skinID) {
    // Checked before the cast, which would wrap 65536 to 0.
    if (skinID < 0 || skinID > 0xFFFF) return;
    auto it = ShopItem::DB().find(static_cast<std::uint16_t>(skinID));
    if (it == ShopItem::DB().end()) return;
    if (auto* head = dynamic_cast<HeadShopItem*>(it->second)) OnChangeIsActiveState.Invoke(head->_hasLiquidHead);
}

}  // namespace Tolvern
