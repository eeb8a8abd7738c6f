/*
 * Turns the stored head and body ids into shop items. Records of version 2 or lower first have
 * their old ids swapped for current ones through per-kind tables; FindShopItems then looks up the
 * current ids and refreshes them from the items found.
 */
#include "economy/CharacterSkinID.h"

#include <string>

#include "economy/ShopItem.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"

namespace Tolvern {

// HeadSkinID must still hold an old id. A miss clears HeadSkin but leaves both stored ids as they
// were.
void CharacterSkinID::FindHeadNewSkinID() {
    auto it = HeadShopItem::oldItems.find(HeadSkinID);
    if (it == HeadShopItem::oldItems.end()) {
        HeadSkin = nullptr;
        return;
    }
    HeadSkin = it->second;
    HeadSkinID = HeadSkin->GetID();
    HeadItemID = HeadSkin->ItemID;
}

void CharacterSkinID::FindBodyNewSkinID() {
    auto it = BodyShopItem::oldItems.find(BodySkinID);
    if (it == BodyShopItem::oldItems.end()) {
        BodySkin = nullptr;
        return;
    }
    BodySkin = it->second;
    BodySkinID = BodySkin->GetID();
    BodyItemID = BodySkin->ItemID;
}

void CharacterSkinID::UseOldIDFindNewIDs() {
    FindHeadNewSkinID();
    FindBodyNewSkinID();
}

void CharacterSkinID::ReassignSkinID() {
    engine::Debug::Log("CharacterSkinID ver: " + std::to_string(Version));
    if (Version <= 2) {
        FindHeadNewSkinID();
        FindBodyNewSkinID();
    }
}

ShopItem* CharacterSkinID::GetHeadShopItem(int id) {
    // The cast gives null when the id belongs to an item that is not a head.
    HeadSkin = dynamic_cast<HeadShopItem*>(ShopItem::GetItem(static_cast<std::uint16_t>(id)));
    return HeadSkin;
}

ShopItem* CharacterSkinID::GetBodyShopItem(int id) {
    BodySkin = dynamic_cast<BodyShopItem*>(ShopItem::GetItem(static_cast<std::uint16_t>(id)));
    return BodySkin;
}

void CharacterSkinID::FindShopItems() {
    GetHeadShopItem(HeadSkinID);
    GetBodyShopItem(BodySkinID);
    // Checked before the ids are written back, so a failure leaves them unchanged, though both
    // item pointers have been replaced.
    if (!HeadSkin || !BodySkin)
        throw engine::InvalidOperationException("A skin id names an item of another kind.");
    HeadSkinID = HeadSkin->GetID();
    BodySkinID = BodySkin->GetID();
}

}  // namespace Tolvern
