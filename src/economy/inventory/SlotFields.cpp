/*
 * Swaps the list in the scroll view and moves the view to what is selected. ShowSlotsField hides
 * the old list, shows the new one, tells the shop and preview controllers, and ends with Focus,
 * which reads the selections from the shop controller.
 */
#include "economy/inventory/SlotFields.h"

#include "economy/ShopController.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/InventoryPreviewController.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/SlotsField.h"
#include "economy/shop/ShopEffects.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Tolvern {

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->GetComponent<engine::RectTransform>() : nullptr;
}

void FocusList(const ImmediatePanelFocus& focus, const ClothItems& list) {
    if (!list._slotsField) return;
    if (ShopSlot* slot = list.SelectedSkinSlot()) focus.Focus(list._slotsField->RectTransform(), RectOf(slot));
}
}  // namespace

// A null field hides the current list and leaves the scroll content as it was. Passing the current
// field turns it off and on again.
void SlotFields::ShowSlotsField(SlotsField* field) {
    if (_currentSlotsField) _currentSlotsField->gameObject()->SetActive(false);
    _currentSlotsField = field;
    if (_scrollRect && field) _scrollRect->content = field->RectTransform();
    // Must come before Focus, or it would undo the jump to the selected item.
    ResetRect();
    if (field) field->gameObject()->SetActive(true);
    if (_shopController) _shopController->OnTabChanged();
    if (_inventoryPreviewController) _inventoryPreviewController->OnTabChanged(field);
    Focus();
}

void SlotFields::ResetRect() {
    if (!_scrollRect) return;
    _scrollRect->SetNormalizedPosition({0, 1});
    // Clears the speed left from a fling, which would otherwise carry the new list away from the
    // top.
    _scrollRect->velocity = {0, 0};
}

void SlotFields::Focus() {
    const ImmediatePanelFocus* focus = GetComponent<ImmediatePanelFocus>();
    if (!focus || !_shopController) return;
    // Both skin lists are focused whichever tab is showing; one without a slots field or a
    // selected slot is skipped.
    FocusList(*focus, _shopController->BodyClothItems());
    FocusList(*focus, _shopController->HutClothItems());
    CardGrid* grid = _shopController->GetCardGrid();
    if (!grid || !grid->ClickedCard()) return;
    // The weapon grid's own focus kind, when the scene gives it one.
    const ImmediatePanelFocus* gunFocus = GetComponent<GunFocus>();
    (gunFocus ? gunFocus : focus)->Focus(RectOf(grid), RectOf(grid->ClickedCard()));
}

}  // namespace Tolvern
