/*
 * Fills an equipped item's card from a shop item. Awake finds the view and has it record the
 * label's scene key; this must come before the first SetLoot, which overwrites the label's key and
 * later falls back to the recorded one.
 */
#include "economy/inventory/InventoryCard.h"

#include "economy/ShopItem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/localisation/TextEvents.h"

namespace Tolvern {

namespace {
bool IsDefaultName(const std::string& name) {
    std::string lower = name;
    // The unsigned char cast keeps std::tolower defined for bytes above 127, which a signed char
    // would pass as negatives.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "default";
}
}  // namespace

void InventoryCardView::Init() {
    if (_name) _defaultKey = _name->KeyName();
}

void InventoryCard::Awake() {
    if (!_inventoryCardView) _inventoryCardView = GetComponent<InventoryCardView>();
    if (_inventoryCardView) _inventoryCardView->Init();
}

void InventoryCard::SetLoot(const ShopItem* item) {
    if (!item || !_inventoryCardView) return;
    InventoryCardView& view = *_inventoryCardView;
    const std::string name = item->LootName();
    if (view._name) {
        view._name->ChangeKey(IsDefaultName(name) ? "anywindow." : view._defaultKey);
        view._name->SetTextAndFont(name);
    }
    if (view._rareImage) view._rareImage->sprite = item->CardRarnessBackSprite();
    if (view._skinImage) view._skinImage->sprite = item->ItemSprite();
}

}  // namespace Tolvern
