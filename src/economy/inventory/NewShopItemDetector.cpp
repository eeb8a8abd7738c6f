/*
 * Shows the red dot while at least one open loot in the listed containers still counts as unseen.
 * The dot is worked out afresh by OnRefresh at start, after the skin box generates loot and after
 * a shop slot is selected. No count is kept between calls, so the order of those events does not
 * matter.
 */
#include "economy/inventory/NewShopItemDetector.h"

#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/boxes/LootBox.h"
#include "economy/inventory/ShopSlot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

void NewShopItemDetector::Start() {
    if (SkinLootbox) {
        SkinLootbox->OnGenerateLoot.Add(this, &NewShopItemDetector::OnRefresh);
        _subscribed = true;
    }
    // After the slot's own handlers, which mark the card seen.
    engine::Handle<NewShopItemDetector> self(this);
    for (ShopSlot* slot : _shopSlots) {
        if (!slot) continue;
        // The old handler is moved into the new one before the assignment. A handler assigned to
        // the slot later would replace this wrapper and end the refresh, so others must be in
        // place first. The handle makes the wrapper skip a destroyed detector, which is why
        // OnDestroy leaves the slots alone.
        slot->_onSlotSelected = [previous = std::move(slot->_onSlotSelected), self](ShopItem* item) {
            if (previous) previous(item);
            if (NewShopItemDetector* detector = self.Get()) detector->OnRefresh();
        };
    }
    OnRefresh();
}

void NewShopItemDetector::OnDestroy() {
    if (_subscribed && SkinLootbox) SkinLootbox->OnGenerateLoot.Remove(this, &NewShopItemDetector::OnRefresh);
    _subscribed = false;
}

void NewShopItemDetector::OnRefresh() {
    bool any = false;
    for (LootContainer* container : _lootContainers) {
        if (!container) continue;
        for (int i = 0; i < container->LootLenght() && !any; ++i) {
            LootSO* loot = container->GetLootByIndex(i);
            any = loot && loot->IsOpen() && !loot->IsCardWasSelectedMoreThenOneTime();
        }
        if (any) break;
    }
    if (_redDot) _redDot->SetActive(any);
}

}  // namespace Tolvern
