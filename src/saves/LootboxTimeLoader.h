#pragma once
// Restores the loot-box slot timers after the application was away: the time that passed is
// worked out from the game clock's server time and each slot's saved start time, and handed
// to the slot, whose state consumes it. Also saves a slot when asked.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "saves/LootSavingController.h"

namespace Tolvern {
class ILootboxSlotsController;
class IPersonalLootboxTimer;
}  // namespace Tolvern

namespace Tolvern::Saves {

class LootboxTimeLoader : public engine::MonoBehaviour {
public:
    static inline engine::Handle<LootboxTimeLoader> _;
    static inline const std::string Format = "dd/MM/yyyy HH:mm:ss";

    ILootboxSlotsController* _lootboxSlotsController = nullptr;  // set by the scene
    int timePlayerAbsence = 0;

    IPersonalLootboxTimer* FirstLootboxTimer() const;
    bool IsTimerSaveExist() const;

    void Awake() override;
    void OnDestroy() override;

    static void SaveLootbox(int index);
    void OnSaveLoaded(const std::vector<LootSavingController::SaveLittleLootbox>& slots);
    // Bound by the scene to the clock's online and offline events.
    void LoadLootboxTime();
    void OnDisable_Lootbox();
    void ImmediatelyLoadTutorialLootbox();

    // The whole seconds from `start` to `last`, both in Format; 0 when either does not parse.
    static int AbsenceSeconds(const std::string& last, const std::string& start);

private:
    // The saved entry of slot i; the array grows with empty entries when it is shorter than
    // the slots, so a short stored array never fails an index.
    LootSavingController::SaveLittleLootbox& Entry(int i);
    int SlotCount() const;
    void ApplyOneTimerRule();

    engine::EventToken _loadedToken = 0;
    // Each slot's own absence last worked out, for the offline restore.
    std::vector<int> _slotAbsence;
};

}  // namespace Tolvern::Saves
