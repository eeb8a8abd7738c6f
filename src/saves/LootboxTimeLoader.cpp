/*
 * Carries saved slot entries into the slot timers and saves a slot back on request. The loaded
 * event, subscribed in Awake, fits the shared static array to the slot count and gives each timer
 * its entry. LoadLootboxTime then works out the absence per slot from the clock, and
 * OnDisable_Lootbox hands out those same absences again without reading the clock. Both passes go
 * through Entry, which works on the shared array itself, and end with the one-timer rule.
 */
#include "saves/LootboxTimeLoader.h"

#include <cmath>
#include <limits>

#include "economy/ILootboxSlotsController.h"
#include "economy/IPersonalLootboxTimer.h"
#include "engine/log/Debug.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "saves/GameTime.h"
#include "saves/Save.h"

namespace Tolvern::Saves {

IPersonalLootboxTimer* LootboxTimeLoader::FirstLootboxTimer() const {
    return _lootboxSlotsController && _lootboxSlotsController->SlotCounts() > 0
               ? _lootboxSlotsController->GetPersonalLootboxTimer(0)
               : nullptr;
}

bool LootboxTimeLoader::IsTimerSaveExist() const {
    return Save::LootTime.IsSaveExist();
}

void LootboxTimeLoader::Awake() {
    _ = this;
    timePlayerAbsence = 0;
    _loadedToken = Save::LootboxTime::OnSaveLootTimeLoaded.Add(
        [this](const std::vector<LootSavingController::SaveLittleLootbox>& slots) { OnSaveLoaded(slots); });
}

void LootboxTimeLoader::OnDestroy() {
    Save::LootboxTime::OnSaveLootTimeLoaded.Remove(_loadedToken);
    // Cleared only while it still points here, so a newer loader that took the handle in its own
    // Awake keeps it.
    if (_ == this) _ = nullptr;
}

void LootboxTimeLoader::SaveLootbox(int index) {
    LootboxTimeLoader* loader = _.Get();
    if (!loader || !loader->_lootboxSlotsController) return;
    if (IPersonalLootboxTimer* timer = loader->_lootboxSlotsController->GetPersonalLootboxTimer(index))
        Save::LootboxTime::SaveLootBox(*timer, index);
}

// Gives 0 when no slots are wired, which is why the loops below can use the controller without a
// null check of their own.
int LootboxTimeLoader::SlotCount() const {
    return _lootboxSlotsController ? _lootboxSlotsController->SlotCounts() : 0;
}

// The reference points into the shared array and is good only until the next resize, so callers
// copy the entry before passing it on. The index must not be negative, as only the upper end is
// checked.
LootSavingController::SaveLittleLootbox& LootboxTimeLoader::Entry(int i) {
    auto& array = Save::LootboxTime::SaveLootTime;
    if (!array) array.emplace();
    if (static_cast<int>(array->size()) <= i) array->resize(i + 1);
    return (*array)[i];
}

void LootboxTimeLoader::OnSaveLoaded(const std::vector<LootSavingController::SaveLittleLootbox>& slots) {
    // Without its slots the loader knows no slot count: the stored array is left as it is
    // rather than cut to nothing.
    if (!_lootboxSlotsController) return;
    int count = SlotCount();
    // The stored array follows the slots of this build: padded with empty entries or cut.
    auto& array = Save::LootboxTime::SaveLootTime;
    // Resized only when the event carries the shared array itself; then `slots` is that same
    // vector, and the size test in the loop sees the new length.
    if (array && &*array == &slots) array->resize(count);
    for (int i = 0; i < count; ++i) {
        LootSavingController::SaveLittleLootbox e =
            i < static_cast<int>(slots.size()) ? slots[i] : LootSavingController::SaveLittleLootbox();
        if (IPersonalLootboxTimer* timer = _lootboxSlotsController->GetPersonalLootboxTimer(i))
            timer->LoadTimer(e.StartLootboxTime, e.IsTimerStart, e.IsShortLootBox);
    }
}

int LootboxTimeLoader::AbsenceSeconds(const std::string& last, const std::string& start) {
    engine::DateTime l, s;
    if (!engine::DateTime::TryParseExact(last, Format, l) ||
        !engine::DateTime::TryParseExact(start, Format, s))
        return 0;
    double seconds = std::trunc((l - s).TotalSeconds());
    // The casts need a value inside int: the span from year 1 to year 9999 is over 300 billion
    // seconds and would overflow.
    seconds = std::fmax(std::fmin(seconds, std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
    return static_cast<int>(seconds);
}

void LootboxTimeLoader::LoadLootboxTime() {
    if (!IsTimerSaveExist()) return;
    engine::DateTime last;
    if (!engine::DateTime::TryParseExact(GameTime::LastTime, Format, last)) return;
    int count = SlotCount();
    _slotAbsence.assign(count, 0);
    for (int i = 0; i < count; ++i) {
        // A start later than the server clock cannot have come from this game (an edited or
        // restored save, a stamp in 2099): it counts as no start, and the box's time counts
        // from now instead of staying whole for ever.
        engine::DateTime start;
        // An empty or unreadable start is not in the future; it stays as it is and gives an
        // absence of 0.
        const bool future = engine::DateTime::TryParseExact(Entry(i).StartLootboxTime, Format, start) && start > last;
        if (future) {
            engine::Debug::LogWarning(engine::Format(
                "Loot-box slot {0}: the saved timer start {1} is later than the clock ({2}); the timer counts from now",
                i, Entry(i).StartLootboxTime, GameTime::LastTime));
            // Written before the entry is copied below, so the timer gets the corrected start and
            // the absence comes out as 0.
            Entry(i).StartLootboxTime = GameTime::LastTime;
        }
        LootSavingController::SaveLittleLootbox e = Entry(i);
        int absence = AbsenceSeconds(GameTime::LastTime, e.StartLootboxTime);
        timePlayerAbsence = absence;
        _slotAbsence[i] = absence;
        IPersonalLootboxTimer* timer = _lootboxSlotsController->GetPersonalLootboxTimer(i);
        if (!timer) continue;
        timer->LoadTimer(e.StartLootboxTime, e.IsTimerStart, e.IsShortLootBox);
        timer->AbsenceTime(static_cast<float>(absence), e.LootboxStateIndex, e.ItemIndexID, true);
        // Done after LoadTimer because SaveLootBox takes its values from the timer, not from the
        // array.
        if (future) Save::LootboxTime::SaveLootBox(*timer, i);
    }
    // Runs after the loop because it reads the state of every slot, and all of them must be
    // restored first.
    ApplyOneTimerRule();
}

// Before an online pass _slotAbsence is empty, so the slots fall back to timePlayerAbsence, which
// Awake sets to 0.
void LootboxTimeLoader::OnDisable_Lootbox() {
    if (!IsTimerSaveExist()) return;
    int count = SlotCount();
    for (int i = 0; i < count; ++i) {
        LootSavingController::SaveLittleLootbox e = Entry(i);
        IPersonalLootboxTimer* timer = _lootboxSlotsController->GetPersonalLootboxTimer(i);
        if (!timer) continue;
        // Each slot gets the absence worked out for it, not the last slot's.
        int absence = i < static_cast<int>(_slotAbsence.size()) ? _slotAbsence[i] : timePlayerAbsence;
        timer->LoadTimer(e.StartLootboxTime, e.IsTimerStart, e.IsShortLootBox);
        timer->AbsenceTime(static_cast<float>(absence), e.LootboxStateIndex, e.ItemIndexID, false);
    }
    ApplyOneTimerRule();
}

void LootboxTimeLoader::ApplyOneTimerRule() {
    for (int i = 0; i < SlotCount(); ++i)
        if (IPersonalLootboxTimer* timer = _lootboxSlotsController->GetPersonalLootboxTimer(i))
            _lootboxSlotsController->ChangeOtherStates(timer->SlotStateIndex());
}

void LootboxTimeLoader::ImmediatelyLoadTutorialLootbox() {
    if (!IsTimerSaveExist() || SlotCount() == 0) return;
    LootSavingController::SaveLittleLootbox e = Entry(0);
    if (!e.IsShortLootBox) return;
    // _slotAbsence is not touched, so a later offline pass still uses the absence worked out for
    // slot 0.
    timePlayerAbsence = 20;
    IPersonalLootboxTimer* timer = FirstLootboxTimer();
    if (!timer) return;
    timer->LoadTimer(e.StartLootboxTime, e.IsTimerStart, e.IsShortLootBox);
    timer->AbsenceTime(20.0f, e.LootboxStateIndex, e.ItemIndexID, true);
}

}  // namespace Tolvern::Saves
