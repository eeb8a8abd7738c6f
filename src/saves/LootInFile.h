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
    // The older key first (removed once read), then the current key, then the two older files.
    // A stored text that does not parse is kept aside and the next source is tried.
    Value Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;
};

}  // namespace Tolvern::Saves
