#pragma once
// The inventory's scroll area: puts the chosen tab's list into the scroll view, scrolls it to
// the top and then jumps it to the selected skins and the clicked weapon card.
#include "engine/scene/Behaviour.h"

namespace engine {
class ScrollRect;
}

namespace Tolvern {

class ImmediatePanelFocus;
class InventoryPreviewController;
class ShopController;
class SlotsField;

class SlotFields : public engine::Behaviour {
public:
    engine::ScrollRect* _scrollRect = nullptr;
    ShopController* _shopController = nullptr;
    InventoryPreviewController* _inventoryPreviewController = nullptr;
    SlotsField* _currentSlotsField = nullptr;

    SlotsField* CurrentSlotsField() const { return _currentSlotsField; }

    void ShowSlotsField(SlotsField* field);
    // Scrolled to the top, standing still.
    void ResetRect();
    // Jumps the body list to its selected slot, the head list to its own, the weapon grid to
    // its clicked card.
    void Focus();
};

}  // namespace Tolvern
