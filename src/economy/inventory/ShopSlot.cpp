/*
 * Keeps one slot's visuals in step with its loot and passes taps and equip changes on to the list.
 * Init stores the callbacks and paints the slot, and RefreshShopItem picks the open or the locked
 * look from IsOpen. Clicked, Equiped and Unequiped then drive the callbacks and share _isEquiped,
 * which decides whether a tap offers the equip button. Missing images, labels and objects are
 * skipped.
 */
#include "economy/inventory/ShopSlot.h"

#include <cctype>

#include "economy/LootSO.h"
#include "economy/ShopItem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/localisation/TextEvents.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

namespace {
const engine::Color kLockedName{0.71f, 0.74f, 0.76f, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Show(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
void Tint(engine::Image* image, const engine::Color& c) {
    if (image) image->color = c;
}
}  // namespace

ShopItem* ShopSlot::Item() const {
    return _shopItem ? _shopItem->Loot() : nullptr;
}

void ShopSlot::Init(std::function<void(Tolvern::ShopItem*)> onSlotSelected,
                    std::function<void(Tolvern::ShopItem*)> onEquiped, std::function<void()> onUnequiped) {
    SetShopItem();
    RefreshShopItem();
    // The list's callback runs before the slot marks itself, so if the list clears select frames
    // there, this slot's frame still ends up on. An empty callback is skipped and the slot is
    // marked all the same.
    _onSlotSelected = [this, list = std::move(onSlotSelected)](Tolvern::ShopItem* item) {
        if (list) list(item);
        OnClickSlot(item);
    };
    _onSlotEquiped = std::move(onEquiped);
    _onSlotUnequiped = std::move(onUnequiped);
    Show(_equipedInfo, false);
    // Set after RefreshShopItem, whose UnblockItem sets the dot by a different test, so this test
    // decides the dot at Init.
    Show(_infoDot, _shopItem && !_shopItem->IsAvaliableFromStart() && _shopItem->IsNewLoot());
    if (_shopItem) GetLocaleLootName(_shopItem->Name());
}

void ShopSlot::SetShopItem() {
    if (!_shopItem) return;
    if (_slotImage) _slotImage->sprite = _shopItem->ItemSprite();
    if (_slotBackground) _slotBackground->sprite = _shopItem->RarnessSprite();
    GetLocaleLootName(_shopItem->Name());
    OpenView();
}

void ShopSlot::GetLocaleLootName(const std::string& name) {
    if (!_nameText) return;
    std::string lower = name;
    // The cast matters: tolower is undefined for a negative char, which the bytes of a non-ASCII
    // name can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "default") _nameText->ChangeKey("anywindow.");
    _nameText->SetTextAndFont(name);
}

void ShopSlot::RefreshShopItem() {
    if (_shopItem && _shopItem->IsOpen())
        UnblockItem();
    else
        BlockItem();
}

void ShopSlot::UnblockItem() {
    if (!_shopItem) return;
    if (_slotImage) _slotImage->sprite = _shopItem->ItemSprite();
    if (_slotBackground) _slotBackground->sprite = _shopItem->RarnessSprite();
    OpenView();
    Show(_infoDot, _shopItem->IsOpen() && !_shopItem->IsAvaliableFromStart() &&
                       !_shopItem->IsCardWasSelectedMoreThenOneTime());
}

// The pictures are set for a locked skin too, since ClosedView just greys them. A slot without
// loot is also shown locked.
void ShopSlot::BlockItem() {
    if (_shopItem) {
        if (_slotImage) _slotImage->sprite = _shopItem->ItemSprite();
        if (_slotBackground) _slotBackground->sprite = _shopItem->RarnessSprite();
    }
    ClosedView();
}

void ShopSlot::OpenView() {
    if (_nameText)
        if (engine::Text* label = _nameText->Label()) label->color = engine::Color::white;
    Tint(_slotImage, engine::Color::white);
    Tint(_slotBackground, engine::Color::white);
    Tint(_shine, engine::Color::white);
    Show(_closedPanel, false);
}

void ShopSlot::ClosedView() {
    if (_nameText)
        if (engine::Text* label = _nameText->Label()) label->color = kLockedName;
    Tint(_slotImage, kGrey);
    Tint(_slotBackground, kGrey);
    Tint(_shine, kGrey);
    Show(_closedPanel, true);
    if (_openPlaceText) _openPlaceText->SetTextAndFont(engine::Enum::ToString(_findInPlace));
}

void ShopSlot::Clicked(bool isSound) {
    if (isSound && _sounds) _sounds->PlayCardSelected();
    if (_onSlotSelected) _onSlotSelected(Item());
    // Checked after the callback, so a skin that gets equipped during it does not show the button.
    Show(_equipButton, _shopItem && _shopItem->IsOpen() && !_isEquiped);
}

void ShopSlot::OnClickSlot(Tolvern::ShopItem*) {
    Show(_selectFrame, true);
    Show(_infoDot, false);
    if (_shopItem) _shopItem->OnClick();
}

void ShopSlot::Equiped(bool isSound) {
    // The flag is set first, so a callback that asks IsEquiped gets the new state.
    _isEquiped = true;
    if (_onSlotEquiped) _onSlotEquiped(Item());
    Show(_equipedInfo, true);
    Show(_equipButton, false);
    if (isSound && _sounds) _sounds->PlaySlotSound();
}

void ShopSlot::Unlicked() {
    Show(_selectFrame, false);
    Show(_equipButton, false);
    // Losing the selection leaves the equipped mark of an open skin alone; it is cleared for a
    // locked skin or a slot without loot.
    if (!_shopItem || !_shopItem->IsOpen()) Show(_equipedInfo, false);
}

void ShopSlot::Unequiped() {
    _isEquiped = false;
    Show(_equipedInfo, false);
    if (_onSlotUnequiped) _onSlotUnequiped();
}

}  // namespace Tolvern
