/*
 * Holds the opened items as a list of indexes in the order they were first opened, and names both
 * fields in Reflect for the reflective codec.
 */
#pragma once
// The hero-way record: cups collected and the track items already opened.
#include <algorithm>
#include <vector>

#include "engine/codec/Reflection.h"

namespace Tolvern::Saves {

struct SaveBattlePass {
    int CupCount = 0;
    std::vector<int> OpenItemsIndex;

    // Replaces the stored count instead of adding to it: 3 and then 5 leaves 5.
    void SaveCup(int cupCount) { CupCount = cupCount; }
    void SaveOpenedIndexes(int openedIndex) {
        if (std::find(OpenItemsIndex.begin(), OpenItemsIndex.end(), openedIndex) == OpenItemsIndex.end())
            OpenItemsIndex.push_back(openedIndex);
    }
    // Erasing the first match is enough because SaveOpenedIndexes adds no duplicates; an index
    // that is not in the list is ignored.
    void RemoveSaveOpenedIndex(int removeIndex) {
        auto it = std::find(OpenItemsIndex.begin(), OpenItemsIndex.end(), removeIndex);
        if (it != OpenItemsIndex.end()) OpenItemsIndex.erase(it);
    }

    static constexpr const char* TypeFullName = "SaveBattlePass";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = SaveBattlePass;
        return engine::Members(TOLVERN_FIELD(CupCount), TOLVERN_FIELD(OpenItemsIndex));
    }
};

}  // namespace Tolvern::Saves
