/*
 * Runs the inventory screen around one saved skin record: the two skin lists and the cards of the
 * worn items are filled from it, and equipping a skin writes back into it. Init has to come first,
 * since it wires the lists' events and takes the record pointer that opening, closing and saving
 * test before they touch any skin. A selection or an equip in a list travels through the
 * controller's events to the scene mirrors, and an equip also saves.
 */
#include "economy/ShopController.h"

#include <cctype>

#include "core/Game.h"
#include "characters/SkinController.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/InventoryPreviewController.h"
#include "economy/inventory/SlotsField.h"
#include "economy/shop/MainShop.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/Save.h"
#include "ui/kit/UIHideAnimation.h"

namespace Tolvern {

namespace {
std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for a negative char,
    // which a non-ASCII byte is where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The list's events reach the subscribers the controller's event has now (the scene-wired
// mirrors); later subscribers of the controller's event do not receive them.
void Forward(engine::Event<ShopItem*>& from, const engine::Event<ShopItem*>& to) {
    // With no subscriber at this moment nothing is hooked to the list's event at all, so listeners
    // must be in place before SubscribeEvents runs.
    if (!to.HasListeners()) return;
    from.Add([snapshot = to](ShopItem* item) { snapshot.Raise(item); });
}
}  // namespace

void ShopController::Events::TrySubscribeEvents(ShopController* controller) {
    // The handlers below keep a reference to the controller's own mirrors, so the controller must
    // stay at the same address once they are added.
    Events& e = controller->_events;
    if (!e._useEvents) return;
    controller->OnHeadSkinChanged.Add([&e](ShopItem* item) { e._onHeadSkinChanged.Invoke(item); });
    controller->OnBodySkinChanged.Add([&e](ShopItem* item) { e._onBodySkinChanged.Invoke(item); });
    controller->OnPaintChanged.Add([&e](ShopItem* item) { e._onPaintChanged.Invoke(item); });
    controller->OnHeadSkinEquiped.Add([&e](ShopItem* item) { e._onHeadSkinEquiped.Invoke(item); });
    controller->OnBodySkinEquiped.Add([&e](ShopItem* item) { e._onBodySkinEquiped.Invoke(item); });
}

void ShopController::SubscribeEvents() {
    // The mirrors go first because each Forward copies the listeners present at that point. With
    // _useEvents off and no other subscriber, the lists' events are not forwarded, yet an equip
    // still saves through the separate OnSkinSave handlers.
    Events::TrySubscribeEvents(this);
    Forward(_hutClothItems.OnSkinSelected, OnHeadSkinChanged);
    Forward(_hutClothItems.OnSkinChanged, OnHeadSkinEquiped);
    _hutClothItems.OnSkinChanged.Add([this](ShopItem*) { OnSkinSave(); });
    Forward(_bodyClothItems.OnSkinSelected, OnBodySkinChanged);
    Forward(_bodyClothItems.OnSkinChanged, OnBodySkinEquiped);
    _bodyClothItems.OnSkinChanged.Add([this](ShopItem*) { OnSkinSave(); });
}

void ShopController::Init() {
    // A second pass would add every handler again, and one equip would then save twice.
    if (_initialized) return;
    SubscribeEvents();
    if (Saves::Save::Shop::Loaded) {
        // Points into the loaded save rather than copying it, so OnSkinSave edits that record in
        // place and it must outlive this pointer.
        _characterSkinID = &Saves::Save::Shop::Loaded->CharacterSkinID;
    } else {
        engine::Debug::LogError("ShopController: the shop save is not loaded; the inventory has no skin choice", this);
    }
    // Without a record both lists start with a null worn skin. They share one equip button, name
    // field and preview panel.
    ShopItem* body = _characterSkinID ? _characterSkinID->BodySkin : nullptr;
    ShopItem* head = _characterSkinID ? _characterSkinID->HeadSkin : nullptr;
    _bodyClothItems.SetCurrentSkin(body, _equipButton, _nameField, _skinPreviewInfoPanelView);
    _hutClothItems.SetCurrentSkin(head, _equipButton, _nameField, _skinPreviewInfoPanelView);
    _initialized = true;
}

void ShopController::SetCanvasEnabled(bool enabled) {
    if (_canvas) _canvas->SetEnabled(enabled);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(enabled);
    if (_characterShadow) _characterShadow->SetEnabled(enabled);
}

void ShopController::SelectSkinsWhenClosed() {
    // Without a record the card grid's close step is skipped too, not just the skin lists.
    if (!_characterSkinID) return;
    _bodyClothItems.OnClose();
    _hutClothItems.OnClose();
    if (_cardGrid) _cardGrid->OnShopClose();
}

void ShopController::OnOpen() {
    _open = true;
    SetCanvasEnabled(true);
    SelectSkinsWhenClosed();
    if (_cardGrid) {
        _cardGrid->RefreshCards();
        _cardGrid->OnShopOpen();
    }
    for (SlotsField* field : _slotsField)
        if (field) field->OnShopOpen();
    // Without a record the grid and the slot fields are already open by now, but the skin lists,
    // worn cards and hide animations stay untouched.
    if (!_characterSkinID) return;
    // The skins the player wears now take precedence over the saved ones, so they are looked up
    // before the lists and cards below read the record's items.
    if (SkinController* skins = SkinController::Instance.Get()) {
        const CharacterSkinID& worn = skins->PlayerCurrentSkin;
        // A worn id that names no skin of its kind leaves the record's item as it was.
        if (ShopItem::DB().count(static_cast<std::uint16_t>(worn.BodySkinID))) _characterSkinID->GetBodyShopItem(worn.BodySkinID);
        if (ShopItem::DB().count(static_cast<std::uint16_t>(worn.HeadSkinID))) _characterSkinID->GetHeadShopItem(worn.HeadSkinID);
    }
    _bodyClothItems.OnOpen(_characterSkinID->BodySkin);
    _hutClothItems.OnOpen(_characterSkinID->HeadSkin);
    if (_headInventoryCard) _headInventoryCard->SetLoot(_characterSkinID->HeadSkin);
    if (_bodyInventoryCard) _bodyInventoryCard->SetLoot(_characterSkinID->BodySkin);
    for (UIHideAnimation* panel : _hideAnimation)
        if (panel) panel->StartHide();
}

void ShopController::OnClose() {
    // The preview closes and the selections return to the worn items before the canvas goes off,
    // so a skin only previewed is not kept as the selection.
    if (_inventoryPreviewController) _inventoryPreviewController->OnInfoPanelClose();
    SelectSkinsWhenClosed();
    SetCanvasEnabled(false);
    _open = false;
}

void ShopController::OnTabChanged() {
    _bodyClothItems.OnTabSwitched();
    _hutClothItems.OnTabSwitched();
}

void ShopController::OnSkinSave() {
    if (!_characterSkinID) return;
    // An equip in either list leads here, so both halves are looked at each time. A list with
    // nothing equipped leaves its stored ids as they were.
    if (ShopItem* body = _bodyClothItems.EquipedSkin) {
        _characterSkinID->BodySkinID = body->GetID();
        _characterSkinID->BodyItemID = body->ItemID;
    }
    if (ShopItem* head = _hutClothItems.EquipedSkin) {
        _characterSkinID->HeadSkinID = head->GetID();
        _characterSkinID->HeadItemID = head->ItemID;
    }
    Saves::Save::Shop::Skin.Save(*_characterSkinID);
}

void ShopController::OnItemUnlock(const ShopItem* item) {
    if (!item || !Game::Analytics) return;
    // An item that is neither head nor body, a paint for example, is reported with an empty kind.
    const char* kind = dynamic_cast<const HeadShopItem*>(item)   ? "head_skin"
                       : dynamic_cast<const BodyShopItem*>(item) ? "body_skin"
                                                                 : "";
    // A skin called "Top Hat" is reported as "top_hat".
    std::string name = Lower(item->LootName());
    for (char& c : name)
        if (c == ' ') c = '_';
    Game::Analytics->SkinUnlocked(kind, name, Lower(engine::Enum::ToString(item->LootRarity())),
                                  Lower(engine::Enum::ToString(item->LootPriceType())));
}

bool ShopController::OpenMainShopOnGems() {
    if (!_mainShop) return false;
    _mainShop->OnPanelOpen();
    _mainShop->FocusOnGemPanel();
    return true;
}

}  // namespace Tolvern
