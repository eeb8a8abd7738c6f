#pragma once
// The progress of every catalogue loot, one entry per loot in database order.
#include <optional>
#include <vector>

#include "saves/ISaveObject.h"
#include "saves/LootItem.h"

namespace Tolvern::Saves {

class LootInFile : public ISaveObject<std::optional<std::vector<LootItem>>> {
public:
    using Value = std::optional<std::vector<LootItem>>;
    void Save(Value value) override;
    // The older key first, then the current key, then the two older files. A record read from
    // the older key or the first file is stored under the current key before that source is
    // removed. A stored text that does not parse is kept aside and the next source is tried.
    Value Load() override;
    void ClearSaveData() override;
    // The current key or the second file; the older sources do not count.
    bool IsSaveExist() override;
    // The older key (with text) or the first file: a record that has not been migrated yet.
    static bool IsOlderSaveExist();
};

}  // namespace Tolvern::Saves
