#pragma once
// What the saves need of a loot-box slot's countdown: its saved state and the restore after an
// absence. The slot component implements it.
#include <string>

namespace Tolvern {

class IPersonalLootboxTimer {
public:
    virtual ~IPersonalLootboxTimer() = default;
    virtual bool IsTimerActive() const = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsShortLootbox() const = 0;
    // Server time at which the timer started, "dd/MM/yyyy HH:mm:ss".
    virtual std::string TimerStartTime() const = 0;
    // The state index of the slot's current state, and its box kind's box-item index (0 when
    // the slot has no box kind).
    virtual int SlotStateIndex() const = 0;
    virtual int SlotBoxItemIndex() const = 0;

    virtual void LoadTimer(const std::string& timerStartTime, bool isTimerActive, bool isShortLootbox) = 0;
    virtual void AbsenceTime(float absenceSeconds, int lootboxStateIndex, int itemIndexID,
                             bool isConnection) = 0;
};

}  // namespace Tolvern
