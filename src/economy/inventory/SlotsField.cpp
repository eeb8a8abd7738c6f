/*
 * Sorts the slots into their rarity groups and lays the list out. OnShopOpen calls Init to gather
 * the slots, moves the open skins while setting the locked ones aside in _closed, places those
 * with SetClosetCard and finishes with RefreshActivness.
 */
#include "economy/inventory/SlotsField.h"

#include "economy/LootSO.h"
#include "economy/inventory/ShopRareGroupView.h"
#include "economy/inventory/ShopSlot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/kit/Layouts.h"

namespace Tolvern {

namespace {
// Owned-from-start skins go to the front of their group, the others to its end.
void MoveInto(ShopSlot* slot, ShopRareGroupView* group) {
    const bool fromStart = slot->_shopItem && slot->_shopItem->IsAvaliableFromStart();
    // Inserting at the front reverses the from-start skins: open slots A, B, C of one group, with
    // A and C owned from the start, end up as C, A, B.
    group->SetCardToSlot(slot->transform(), !fromStart);
}
}  // namespace

void SlotsField::Init() {
    for (ShopRareGroupView* group : {_commonSlot, _rareSlot, _epicSlot})
        if (group) group->Init();
    // The slots must be gathered before OnShopOpen moves them into the groups, since they then
    // stop being children of _slotWithAllItems. While the list is still empty, the next call tries
    // again.
    if (!_shopSlots.empty() || !_slotWithAllItems) return;
    if (!_customVerticalLayoutGroup) _customVerticalLayoutGroup = GetComponent<CustomVerticalLayoutGroup>();
    for (int i = 0; i < _slotWithAllItems->childCount(); ++i)
        if (auto* slot = _slotWithAllItems->GetChild(i)->GetComponent<ShopSlot>()) _shopSlots.push_back(slot);
}

void SlotsField::OnShopOpen() {
    Init();
    _closedItemsCount = 0;
    for (auto& list : _closed) list.clear();
    ShopRareGroupView* groups[3] = {_commonSlot, _rareSlot, _epicSlot};
    for (ShopSlot* slot : _shopSlots) {
        LootSO* loot = slot->_shopItem;
        if (!loot) continue;
        const int rarity = loot->Rarness();
        if (loot->IsOpen()) {
            // Rarities 0, 1 and 2 index the common, rare and epic groups. An open skin outside
            // that range, or without its group, stays where it is but is still refreshed.
            if (rarity >= 0 && rarity < 3 && groups[rarity]) MoveInto(slot, groups[rarity]);
            slot->RefreshShopItem();
        } else if (rarity >= 0 && rarity < 3) {
            _closed[rarity].push_back(slot);
        }
    }
    for (int r = 0; r < 3; ++r) SetClosetCard(_closed[r], groups[r]);
    if (_notOpenYetText) _notOpenYetText->SetActive(_closedItemsCount > 0);
    RefreshActivness();
}

void SlotsField::SetClosetCard(const std::vector<ShopSlot*>& slots, ShopRareGroupView* group) {
    // Without its group a rarity's locked skins stay where they are.
    if (!group) return;
    for (ShopSlot* slot : slots) {
        MoveInto(slot, group);
        slot->RefreshShopItem();
    }
}

void SlotsField::RefreshActivness() {
    // The groups are refreshed before the stack, so it is laid out with their new sizes and
    // visibility.
    for (ShopRareGroupView* group : {_commonSlot, _rareSlot, _epicSlot})
        if (group) group->RefreshSlotActive();
    CustomVerticalLayoutGroup* stack =
        _customVerticalLayoutGroup ? _customVerticalLayoutGroup : GetComponent<CustomVerticalLayoutGroup>();
    if (stack) stack->SetRectTransformContentSize();
}

}  // namespace Tolvern
