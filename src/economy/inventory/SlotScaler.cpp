/*
 * Finds the two layout groups on Awake, keeping those already set, and relays them on request.
 */
#include "economy/inventory/SlotScaler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/kit/Layouts.h"

namespace Tolvern {

void SlotScaler::Awake() {
    if (_slot && !_slotCustomGridLayoutGroup) _slotCustomGridLayoutGroup = _slot->GetComponent<CustomGridLayoutGroup>();
    if (!_customGridLayoutGroup) _customGridLayoutGroup = GetComponent<CustomLayoutGroup>();
}

bool SlotScaler::IsEmptySlot() const {
    // A missing slot parent counts as empty.
    return !_slot || _slot->childCount() == 0;
}

void SlotScaler::GridGroupRefresh() {
    // The slot grid goes first, so this object's own layout runs after the grid has its new size.
    if (_slotCustomGridLayoutGroup) _slotCustomGridLayoutGroup->SetRectTransformContentSizeColumn();
    if (_customGridLayoutGroup) _customGridLayoutGroup->SetRectTransformContentSize();
}

}  // namespace Tolvern
