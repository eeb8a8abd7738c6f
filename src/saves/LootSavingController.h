#pragma once
// Carries the saved state of one loot-box slot.
#include <string>

#include "engine/codec/Reflection.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern::Saves {

class LootSavingController : public engine::MonoBehaviour {
public:
    // One slot: its state index (0 empty, 1 waiting for the timer, 2 timer running, 3 ready,
    // 4 open for an advertisement, 5 no connection), its timer and its box kind.
    struct SaveLittleLootbox {
        std::string StartLootboxTime;
        int LootboxStateIndex = 0;
        bool IsOpen = false;
        bool IsTimerStart = false;
        bool IsShortLootBox = false;
        int ItemIndexID = 0;

        // Copies a slot's live state in: a short box is never stored with a running timer, and
        // its running state is stored as ready.
        void ChangeData(bool isOpen, bool isTimerStart, bool isShortLootBox, int lootboxStateIndex,
                        int itemIndexID, const std::string& startLootboxTime);

        static constexpr const char* TypeFullName = "LootSavingController+SaveLittleLootbox";
        static constexpr bool IsSerializable = true;
        static constexpr auto Reflect() {
            using T = SaveLittleLootbox;
            return engine::Members(TOLVERN_FIELD(StartLootboxTime), TOLVERN_FIELD(LootboxStateIndex),
                                   TOLVERN_FIELD(IsOpen), TOLVERN_FIELD(IsTimerStart),
                                   TOLVERN_FIELD(IsShortLootBox), TOLVERN_FIELD(ItemIndexID));
        }
    };
};

}  // namespace Tolvern::Saves
