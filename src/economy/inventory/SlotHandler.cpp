/*
 * Passes a tap to the slot's animator, then to the slot; either may be absent.
 */
#include "economy/inventory/SlotHandler.h"

#include "economy/inventory/ShopSlot.h"
#include "economy/slots/LootboxSlot.h"

namespace Tolvern {

void SlotHandler::OnPointerClick(engine::PointerEventData&) {
    if (_slotAnimator) _slotAnimator->ShowSelectAnimation();
    if (_shopSlot) _shopSlot->Clicked(true);
}

}  // namespace Tolvern
