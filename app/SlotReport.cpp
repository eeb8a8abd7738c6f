/*
 * Walks the slots of the scene's LootboxSlotsController in index order and describes each from its
 * current state and its box.
 */
#include "app/SlotReport.h"

#include "economy/LootContainer.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "engine/scene/FindObjects.h"

namespace Tolvern::App {

std::vector<std::string> SlotLines() {
    std::vector<std::string> lines;
    auto* slots = engine::FindObjectOfType<LootboxSlotsController>(true);
    if (!slots) return lines;
    static const char* const kKinds[] = {"gun box", "cloth box", "large box"};
    for (int i = 0; i < slots->SlotCounts(); ++i) {
        LootboxSlot* slot = slots->GetLootboxSlot(i);
        const LootboxState* state = slot->ActualState();
        std::string line = "[result] slot " + std::to_string(i) + ": ";
        // A slot counts as empty when it lacks a state or a box, even if the other is there; this
        // also guards the reads below.
        if (!state || state->StateIndex() == kEmptyState || !slot->_lootboxSO) {
            lines.push_back(line + "empty");
            continue;
        }
        // An index outside kKinds is printed as a number: 3 gives "box 3".
        const int kind = slot->_lootboxSO->_lootboxItemIndex;
        line += (kind >= 0 && kind < 3 ? kKinds[kind] : "box " + std::to_string(kind)) + std::string(" (") +
                std::to_string(slot->_lootboxSO->_lootboxTimeToOpen) + " s), " +
                LootboxState::StatesDesc[state->StateIndex()];
        // Time left is added only while the timer runs; in other states the line ends at the
        // state's name.
        if (state->StateIndex() == kTimerActiveState && slot->Timer())
            line += ", " + slot->Timer()->TimeToOpenText() + " left";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace Tolvern::App
