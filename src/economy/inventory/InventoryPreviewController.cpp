/*
 * Swaps the inventory's tab lists for the weapon preview by switching objects on and off.
 * Selecting and closing mirror each other over the same four objects, and _gunPreviewShown records
 * which ran last. Unassigned objects are skipped.
 */
#include "economy/inventory/InventoryPreviewController.h"

#include "engine/scene/GameObject.h"

namespace Tolvern {

namespace {
void Show(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

void InventoryPreviewController::OnTabChanged(SlotsField*) {
    Show(_skinPreview, false);
    Show(_gunPreview, false);
}

void InventoryPreviewController::OnSelectCard() {
    Show(_gunPreview, true);
    Show(_closeButton, true);
    Show(_gunPanel, false);
    Show(_tabsFields, false);
    _gunPreviewShown = true;
}

void InventoryPreviewController::OnInfoPanelClose() {
    Show(_gunPreview, false);
    Show(_closeButton, false);
    Show(_gunPanel, true);
    Show(_tabsFields, true);
    _gunPreviewShown = false;
}

}  // namespace Tolvern
