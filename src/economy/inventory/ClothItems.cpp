/*
 * Runs one skin tab: it tracks the selected and the worn item and keeps the slots, name field,
 * preview panel and two events in step with them. SetCurrentSkin comes first, since it binds the
 * slots and the equip button. After that the slot callbacks and the button feed OnSlotSelected and
 * OnSlotEquiped, and opening and closing go through the same two handlers.
 */
#include "economy/inventory/ClothItems.h"

#include "economy/LootSO.h"
#include "economy/ShopItem.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/SkinPreviewInfoPanelView.h"
#include "economy/inventory/SlotsField.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Tolvern {

ClothItems::~ClothItems() {
    // The listener captures this object, so it must not outlive it.
    if (engine::Button* button = _listenedButton.Get()) button->onClick.RemoveListener(_equipListener);
}

void ClothItems::SetCurrentSkin(ShopItem* equipedItem, engine::Button* equipButton, engine::Text* nameField,
                                SkinPreviewInfoPanelView* panel) {
    _nameField = nameField;
    _equipButton = equipButton;
    EquipedSkin = equipedItem;
    // A selection made earlier survives a repeated call.
    if (!SelectSkin) SelectSkin = equipedItem;
    InitSlots();
    _skinPreviewInfoPanelView = panel;
    if (equipButton) {
        // Without this a repeated call would leave two listeners, and one click would run
        // OnEquipClick twice.
        if (engine::Button* old = _listenedButton.Get()) old->onClick.RemoveListener(_equipListener);
        _listenedButton = equipButton;
        _equipListener = equipButton->onClick.AddListener([this] { OnEquipClick(); });
    }
}

void ClothItems::InitSlots() {
    _slotsOfId.clear();
    _slotIndex.clear();
    for (ShopSlot* slot : _slots) {
        if (!slot) continue;
        ShopItem* key = slot->Item();
        // Each item once: a second slot of the same item is an asset error and stays unbound.
        if (!key || _slotIndex.count(key)) {
            engine::Debug::LogError("Skin slot without a skin of its own: " + slot->gameObject()->name());
            continue;
        }
        // The size before the push is the index the new pair gets: 2 for the third bound slot.
        _slotIndex.emplace(key, _slotsOfId.size());
        _slotsOfId.emplace_back(key, slot);
        slot->Init([this](ShopItem* item) { OnSlotSelected(item); }, [this](ShopItem* item) { OnSlotEquiped(item); },
                   [this] { OnSlotUnequiped(); });
    }
}

ShopSlot* ClothItems::GetSlot(const ShopItem* item) const {
    if (!item) return nullptr;
    // Matched by asset name, the first slot wins.
    for (const auto& [key, slot] : _slotsOfId)
        if (key->FileName() == item->FileName()) return slot;
    return nullptr;
}

bool ClothItems::IsTabActive() const {
    return _slotsField && _slotsField->gameObject()->activeSelf();
}

void ClothItems::ShowName(const ShopItem* item) {
    if (_nameField && item) _nameField->SetText(item->LootName());
}

void ClothItems::OnSlotSelected(ShopItem* item) {
    // Selecting the same item again raises no event and refreshes nothing, which is why OnOpen and
    // OnTabSwitched show the name themselves.
    if (item == SelectSkin) return;
    engine::Debug::Log("On New Slot Selected");
    if (ShopSlot* previous = GetSlot(SelectSkin)) {
        // Records the slot being left when its item is open, whether or not that item was worn.
        if (previous->_shopItem && previous->_shopItem->IsOpen()) _lastEquipedSlot = previous;
        previous->Unlicked();
    }
    SelectSkin = item;
    OnSkinSelected.Raise(item);
    ShowName(item);
    ShopSlot* slot = GetSlot(SelectSkin);
    if (_skinPreviewInfoPanelView)
        _skinPreviewInfoPanelView->OnSelectLoot(SelectSkin == EquipedSkin,
                                                slot && slot->_shopItem && slot->_shopItem->IsOpen());
}

void ClothItems::OnSlotEquiped(ShopItem* item) {
    engine::Debug::Log("On Equip button clicked");
    if (item == EquipedSkin) return;
    // The field still holds the old item here, so its slot has to be found before the overwrite
    // below.
    if (ShopSlot* worn = GetSlot(EquipedSkin)) worn->Unequiped();
    EquipedSkin = item;
    OnSkinChanged.Raise(item);
    if (ShopSlot* slot = GetSlot(item)) slot->Equiped(true);
}

void ClothItems::OnSlotUnequiped() {
    // Taking a skin off means wearing the default item; listeners get that item, not null.
    EquipedSkin = _defaultItem;
    OnSkinChanged.Raise(_defaultItem);
}

void ClothItems::OnEquipClick() {
    // A click is ignored while this tab's slots are hidden, so tabs can share one equip button.
    if (IsTabActive()) OnSlotEquiped(SelectSkin);
}

void ClothItems::OnOpen(ShopItem* equipedItem) {
    ShowName(SelectSkin);
    if (_skinPreviewInfoPanelView) _skinPreviewInfoPanelView->OnShopOpen();
    OnSlotSelected(equipedItem);
    OnSlotEquiped(equipedItem);
    if (ShopSlot* slot = GetSlot(SelectSkin)) slot->Clicked(false);
    // Selected and worn item are both equipedItem by now, so OnSlotEquiped returns early.
    OnEquipClick();
    if (_skinPreviewInfoPanelView) _skinPreviewInfoPanelView->OnEquipButtonClick();
}

void ClothItems::OnClose() {
    if (!EquipedSkin) return;
    // Drops a skin that was only tried: with A worn and B selected, the selection returns to A and
    // OnSkinSelected is raised for A.
    OnSlotSelected(EquipedSkin);
    OnSlotEquiped(EquipedSkin);
    if (ShopSlot* slot = GetSlot(EquipedSkin)) {
        slot->Clicked(false);
        // OnSlotEquiped returned early for the item already worn, so its slot is marked directly.
        slot->Equiped(false);
    }
}

void ClothItems::OnTabSwitched() {
    // A hidden tab must not write its own selection into the name field and panel.
    if (!IsTabActive()) return;
    ShowName(SelectSkin);
    if (_skinPreviewInfoPanelView) _skinPreviewInfoPanelView->OnShopOpen();
    if (ShopSlot* slot = GetSlot(SelectSkin)) slot->Clicked(false);
    if (_skinPreviewInfoPanelView) _skinPreviewInfoPanelView->OnEquipButtonClick();
}

}  // namespace Tolvern
