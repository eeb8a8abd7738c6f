#pragma once
// A skin slot's tap: the slot's select pulse (unless one of its animations runs), then the slot's
// click with sound.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace Tolvern {

class ShopSlot;
class SlotAnimator;

class SlotHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    SlotAnimator* _slotAnimator = nullptr;
    ShopSlot* _shopSlot = nullptr;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace Tolvern
