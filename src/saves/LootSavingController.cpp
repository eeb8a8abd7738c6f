/*
 * Fills one slot entry from live values, mapping the state of a short box to one that needs no
 * running timer.
 */
#include "saves/LootSavingController.h"

namespace Tolvern::Saves {

void LootSavingController::SaveLittleLootbox::ChangeData(bool isOpen, bool isTimerStart, bool isShortLootBox,
                                                         int lootboxStateIndex, int itemIndexID,
                                                         const std::string& startLootboxTime) {
    IsOpen = isOpen;
    ItemIndexID = itemIndexID;
    IsTimerStart = isTimerStart && !isShortLootBox;
    // Must come before the branch, because the switch can keep the stored value: stored 5, short
    // box, given 3 ends as 1.
    if (LootboxStateIndex == 5) LootboxStateIndex = 1;
    if (!isShortLootBox) {
        // A normal box takes the given state unchanged, 5 included.
        LootboxStateIndex = lootboxStateIndex;
    } else {
        switch (lootboxStateIndex) {
            case 0:
                LootboxStateIndex = 0;
                break;
            case 1:
                LootboxStateIndex = 1;
                break;
            case 2:
                LootboxStateIndex = 3;
                break;
            case 4:
                LootboxStateIndex = 4;
                break;
            default:
                break;  // 3 and anything else keep the stored value
        }
    }
    StartLootboxTime = startLootboxTime;
    IsShortLootBox = isShortLootBox;
}

}  // namespace Tolvern::Saves
