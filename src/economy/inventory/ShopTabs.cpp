/*
 * Switches between the inventory tabs. A click reaches TabHandler, which passes it to
 * ShopTabs::SelectTab while the button is interactable; that restyles the new and the old tab,
 * remembers the new one in _currenTab and hands its list to the slot fields.
 */
#include "economy/inventory/ShopTabs.h"

#include "economy/inventory/CardGrid.h"
#include "economy/inventory/SlotFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

namespace {
engine::Button* ButtonOf(ShopTab* tab) {
    return tab ? tab->GetComponent<engine::Button>() : nullptr;
}
engine::Image* ImageOf(ShopTab* tab) {
    return tab ? tab->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void ShopTabs::OpenSkinTab() {
    SelectTab(_bodyTab);
}

void ShopTabs::OpenWeaponTab() {
    SelectTab(_gunTab);
}

void ShopTabs::SelectTab(ShopTab* tab) {
    if (!tab) return;
    tab->SelectTab();
    if (engine::Button* button = ButtonOf(tab)) button->interactable = false;
    ChangeButtonStateVisual(ImageOf(tab), false);
    // The first choice has no old tab and a repeated choice has no other tab, so both stay silent.
    // Without the second test a repeat would enable the chosen tab's button again.
    if (_currenTab && _currenTab != tab) {
        if (_sounds) _sounds->PlayTabSound();
        _currenTab->UnSelectTab();
        if (engine::Button* button = ButtonOf(_currenTab)) button->interactable = true;
        ChangeButtonStateVisual(ImageOf(_currenTab), true);
    }
    _currenTab = tab;
    if (_slotFields) _slotFields->ShowSlotsField(tab->GetSlotsField());
}

// Here isActive means the tab can still be chosen, so the chosen tab is passed false.
void ShopTabs::ChangeButtonStateVisual(engine::Image* image, bool isActive) {
    if (image) image->sprite = isActive ? _yellowSprite : _blockedSprite;
}

void ShopTab::SelectTab() {
    if (_tabText) _tabText->color = _selectColor;
    if (_cardGrid) _cardGrid->RefreshCards();
}

void ShopTab::UnSelectTab() {
    if (_tabText) _tabText->color = _defaultColor;
}

bool TabHandler::IsInteractible() const {
    const engine::Button* button = GetComponent<engine::Button>();
    // A tab without a button counts as not interactable.
    return button && button->interactable;
}

void TabHandler::OnPointerClick(engine::PointerEventData&) {
    if (IsInteractible()) SelectTab();
}

void TabHandler::SelectTab() {
    if (_tabs) _tabs->SelectTab(_tab);
}

}  // namespace Tolvern
