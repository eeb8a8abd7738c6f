/*
 * Holds the cards of one group under a grid and shows or hides the group by whether it has cards.
 * Init must run first, because it finds the slot parent from the grid, and without that parent the
 * other two methods return early.
 */
#include "economy/inventory/ShopRareGroupView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/kit/Layouts.h"

namespace Tolvern {

void ShopRareGroupView::Init() {
    if (_slotCustomGridLayoutGroup) _slot = _slotCustomGridLayoutGroup->transform();
}

void ShopRareGroupView::SetCardToSlot(engine::Transform* card, bool isLastSibling) {
    if (!card || !_slot) return;
    card->SetParent(_slot, false);
    if (isLastSibling)
        card->SetAsLastSibling();
    else
        card->SetAsFirstSibling();
    card->SetLocalScale({1, 1, 1});
}

void ShopRareGroupView::RefreshSlotActive() {
    if (!_slot) return;
    if (_slot->childCount() == 0) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The grid is sized before the vertical stack around it, so the stack is laid out with the
    // grid's new size.
    if (_slotCustomGridLayoutGroup) _slotCustomGridLayoutGroup->SetRectTransformContentSizeColumn();
    if (auto* stack = gameObject()->GetComponent<CustomVerticalLayoutGroup>()) stack->SetRectTransformContentSize();
}

}  // namespace Tolvern
