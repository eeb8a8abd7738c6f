#pragma once
// What the saves need of the loot-box slots: their number, their countdowns and the rule that
// lets only one timer run.
namespace Tolvern {

class IPersonalLootboxTimer;

class ILootboxSlotsController {
public:
    virtual ~ILootboxSlotsController() = default;
    virtual int SlotCounts() const = 0;
    virtual IPersonalLootboxTimer* GetPersonalLootboxTimer(int index) = 0;
    // The one-timer rule, given the state (by its index) of one slot.
    virtual void ChangeOtherStates(int lootboxStateIndex) = 0;
};

}  // namespace Tolvern
