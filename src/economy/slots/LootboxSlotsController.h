#pragma once
// The main menu's loot-box slots: where a box goes, the rule that lets only one slot's timer
// run, and how many boxes were ever handed to a slot.
#include <string>
#include <vector>

#include "economy/ILootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class LootboxSO;
class LootboxSlotsController;
class LootboxSlot;
class LootBoxUIView;

// Steps the slots' countdowns on an object that stays active while the menu is hidden (a
// match), so a box's timer runs on during it.
class LootboxTimersTicker : public engine::Behaviour {
public:
    LootboxSlotsController* _lootboxSlotsController = nullptr;
    void Update() override;
};

class LootboxSlotsController : public engine::Behaviour, public ILootboxSlotsController {
public:
    static inline const std::string addLootBoxCountKey = "addLootBoxCount";

    // ---- scene values
    std::vector<LootboxSlot*> _lootBoxes;      // in slot-index order
    std::vector<LootboxSO*> _lootboxesSO;      // regular kinds by box index
    LootboxSO* _shortLootbox = nullptr;        // the short first box

    void Awake() override { Init(); }
    // Takes its slots: loads the count, builds the view and countdown lists and gives each
    // slot its controller. The scene calls it again once it has set the slot lists.
    void Init();

    int SlotCounts() const override { return static_cast<int>(_lootBoxes.size()); }
    PersonalLootboxTimer* GetPersonalLootboxTimer(int index) override { return GetTimer(index); }
    void ChangeOtherStates(int lootboxStateIndex) override;

    LootboxSlot* GetLootboxSlot(int index) const;
    PersonalLootboxTimer* GetTimer(int index) const;
    LootBoxUIView* GetLootboxUIViewByIndex(int index) const;
    LootboxSO* GetLootboxesSO(int boxIndex) const;
    LootboxSO* GetShortLootboxSO() const { return _shortLootbox; }

    bool IsAnyTimerStarted() const;
    bool IsAnyEmptySlot() const;
    bool IsAnyNotEmptySlot() const;

    void AddLootboxToSlot(int slotIndex, int lootIndex, bool isAbsence);

    void Load();
    void Save();
    int AddLootBoxCount() const { return _addLootBoxCount; }

    void BlockSlots();
    void UnblockSlots();
    void DecreaseLootboxTimer();
    void ResetSave();

private:
    std::vector<LootBoxUIView*> _lootBoxUIViews;
    std::vector<PersonalLootboxTimer*> _personalLootboxTimer;
    int _addLootBoxCount = 0;
};

}  // namespace Tolvern
