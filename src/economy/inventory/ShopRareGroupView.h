#pragma once
// One rarity group of an inventory skin list: a grid of skin slots laid out in column mode,
// inside the group's own vertical stack. The group hides itself while it has no slots.
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvern {

class CustomGridLayoutGroup;

class ShopRareGroupView : public engine::Behaviour {
public:
    CustomGridLayoutGroup* _slotCustomGridLayoutGroup = nullptr;
    engine::Transform* _slot = nullptr;  // the grid's own transform: the slots' parent

    void Init();
    // Makes `card` a child of the grid, last when `isLastSibling` else first, at scale one.
    void SetCardToSlot(engine::Transform* card, bool isLastSibling);
    // Nothing without a slot parent; no slots: the group hides; else it shows, lays its grid out
    // in column mode and relays its own vertical stack.
    void RefreshSlotActive();
};

}  // namespace Tolvern
