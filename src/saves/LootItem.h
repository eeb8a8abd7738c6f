#pragma once
// One entry of the older loot progress record: one per loot of the loot database, in order.
#include <string>

#include "engine/codec/Reflection.h"

namespace Tolvern {
class LootSO;
}

namespace Tolvern::Saves {

struct LootItem {
    std::string Name;
    int Level = 0;
    int MarkAsUsedCount = 0;
    bool IsOpen = false;
    bool IsAvaliableInShop = false;
    int PlayerHaveCards = 0;

    LootItem() = default;
    // From a loot's current state; the card count is -1 for a loot that holds no cards.
    explicit LootItem(const LootSO& loot);

    static constexpr const char* TypeFullName = "LootItem";
    static constexpr bool IsSerializable = true;
    static constexpr auto Reflect() {
        using T = LootItem;
        return engine::Members(TOLVERN_FIELD(Name), TOLVERN_FIELD(Level), TOLVERN_FIELD(MarkAsUsedCount),
                               TOLVERN_FIELD(IsOpen), TOLVERN_FIELD(IsAvaliableInShop),
                               TOLVERN_FIELD(PlayerHaveCards));
    }
};

}  // namespace Tolvern::Saves
