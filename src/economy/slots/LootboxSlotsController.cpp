/*
 * Decides what each loot-box slot does when a box arrives and when another slot changes.
 * AddLootboxToSlot gives a slot its kind of box and its first state. While the player is online,
 * ChangeOtherStates turns waiting slots to open-for-ads when a countdown starts, and back to
 * waiting once none runs. The slot list must be filled before Init, which hands every slot this
 * controller. The number of boxes handed out is kept in the preferences and decides whether the
 * short first box is given.
 */
#include "economy/slots/LootboxSlotsController.h"

#include "economy/LootContainer.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {

void LootboxTimersTicker::Update() {
    if (!_lootboxSlotsController) return;
    const double now = engine::Time::timeAsDouble();
    // A shown timer also advances itself in its own Update. Whichever call comes second in a frame
    // finds the next step already moved past this time, so no second is counted twice.
    for (int i = 0; i < _lootboxSlotsController->SlotCounts(); ++i)
        if (PersonalLootboxTimer* timer = _lootboxSlotsController->GetTimer(i)) timer->AdvanceTo(now);
}

void LootboxSlotsController::Init() {
    Load();
    // Init can run again after the slot list changes; without clearing, the second run would
    // append to the entries of the first.
    _lootBoxUIViews.clear();
    _personalLootboxTimer.clear();
    for (LootboxSlot* slot : _lootBoxes) {
        slot->SlotInit(this);
        _lootBoxUIViews.push_back(slot->View());
        _personalLootboxTimer.push_back(slot->Timer());
    }
}

PersonalLootboxTimer* LootboxSlotsController::GetTimer(int index) const {
    LootboxSlot* slot = GetLootboxSlot(index);
    return slot ? slot->Timer() : nullptr;
}

LootboxSlot* LootboxSlotsController::GetLootboxSlot(int index) const {
    return index >= 0 && index < SlotCounts() ? _lootBoxes[index] : nullptr;
}

LootBoxUIView* LootboxSlotsController::GetLootboxUIViewByIndex(int index) const {
    LootboxSlot* slot = GetLootboxSlot(index);
    return slot ? slot->View() : nullptr;
}

LootboxSO* LootboxSlotsController::GetLootboxesSO(int boxIndex) const {
    return boxIndex >= 0 && boxIndex < static_cast<int>(_lootboxesSO.size()) ? _lootboxesSO[boxIndex] : nullptr;
}

// A slot that has no state yet matches no index, so IsAnyEmptySlot passes over it while
// IsAnyNotEmptySlot counts it.
static bool InState(const LootboxSlot* slot, int index) {
    return slot->ActualState() && slot->ActualState()->StateIndex() == index;
}

bool LootboxSlotsController::IsAnyTimerStarted() const {
    for (const LootboxSlot* slot : _lootBoxes)
        if (InState(slot, kTimerActiveState)) return true;
    return false;
}

bool LootboxSlotsController::IsAnyEmptySlot() const {
    for (const LootboxSlot* slot : _lootBoxes)
        if (InState(slot, kEmptyState)) return true;
    return false;
}

bool LootboxSlotsController::IsAnyNotEmptySlot() const {
    for (const LootboxSlot* slot : _lootBoxes)
        if (!InState(slot, kEmptyState)) return true;
    return false;
}

// With isAbsence set, the count and the box kind stay as they are and only the slot's state is
// chosen.
void LootboxSlotsController::AddLootboxToSlot(int slotIndex, int lootIndex, bool isAbsence) {
    LootboxSlot* slot = GetLootboxSlot(slotIndex);
    if (!slot) {
        engine::Debug::LogError(engine::Format("AddLootboxToSlot: no slot {0}", slotIndex));
        return;
    }
    PersonalLootboxTimer* timer = slot->Timer();
    if (!isAbsence) {
        ++_addLootBoxCount;
        Save();
        // The count was raised just above, so the first box ever sees 1 and can be short, while
        // the second sees 2 and takes its kind from lootIndex. A first box put into slot 1 uses up
        // the chance, because the count rises for every slot.
        const bool isShort = slotIndex == 0 && _addLootBoxCount <= 1 && !IsAnyTimerStarted();
        LootboxSO* kind = isShort ? _shortLootbox : GetLootboxesSO(lootIndex);
        if (!kind) {
            engine::Debug::LogError(engine::Format("AddLootboxToSlot: no box kind {0}", lootIndex));
            return;
        }
        slot->SetLoot(kind);
        if (timer) timer->SetMaxTimerTime(kind->_lootboxTimeToOpen);
        if (LootBoxUIView* view = slot->View()) view->SetSpriteByMaxLootboxTime(kind->_lootboxTimeToOpen);
    }
    const bool online = Saves::GameTime::IsConnectedToInternet;
    // Online, the box waits for its start unless another countdown is running. Offline, only a
    // short box may wait.
    if (online && IsAnyTimerStarted()) {
        slot->SetADSOpenState();
    } else if (online) {
        slot->SetLootboxTimerWaitState();
    } else if (slot->IsRecordShort() || (timer && timer->IsShortLootbox())) {
        slot->SetLootboxTimerWaitState();
    } else {
        slot->SetNoConnectionState();
    }
}

void LootboxSlotsController::ChangeOtherStates(int lootboxStateIndex) {
    if (!Saves::GameTime::IsConnectedToInternet) return;
    if (lootboxStateIndex == kEmptyState || lootboxStateIndex == kReadyState) {
        // One slot turning ready or empty must not release the others while a further countdown
        // still runs.
        if (IsAnyTimerStarted()) return;
        for (LootboxSlot* slot : _lootBoxes)
            if (InState(slot, kOpenForADSState)) slot->SetLootboxTimerWaitState();
    } else if (lootboxStateIndex == kTimerActiveState) {
        for (LootboxSlot* slot : _lootBoxes)
            if (InState(slot, kWaitForTimerStartState)) slot->SetADSOpenState();
    }
}

void LootboxSlotsController::Load() {
    _addLootBoxCount = Saves::PlayerPrefsExtension::GetInt(addLootBoxCountKey, 0);
}

void LootboxSlotsController::Save() { Saves::PlayerPrefsExtension::SetInt(addLootBoxCountKey, _addLootBoxCount); }

void LootboxSlotsController::BlockSlots() {
    for (LootboxSlot* slot : _lootBoxes)
        if (LootBoxUIView* view = slot->View(); view && view->_button) view->_button->interactable = false;
}

void LootboxSlotsController::UnblockSlots() {
    for (LootboxSlot* slot : _lootBoxes)
        if (LootBoxUIView* view = slot->View(); view && view->_button) view->_button->interactable = true;
}

void LootboxSlotsController::DecreaseLootboxTimer() {
    // DecreaseTimer sets 5 seconds outright, so a timer with 3 left would gain time; the limit of
    // 10 keeps such timers out.
    for (LootboxSlot* slot : _lootBoxes)
        if (PersonalLootboxTimer* timer = slot->Timer();
            timer && InState(slot, kTimerActiveState) && timer->TimeInSeconds() > 10)
            timer->DecreaseTimer();
}

void LootboxSlotsController::ResetSave() {
    // The member is cleared with the stored value, because the next box saves the member plus one.
    // After this, slot 0 can receive the short box again.
    _addLootBoxCount = 0;
    Saves::PlayerPrefsExtension::SetInt(PersonalLootboxTimer::StartTimerCountKey, 0);
    Saves::PlayerPrefsExtension::SetInt(addLootBoxCountKey, 0);
}

}  // namespace Tolvern
