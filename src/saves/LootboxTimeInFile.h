#pragma once
// The loot-box slot timers: one entry per slot. Besides its key it migrates two older files
// and the reflective save handler's array file.
#include <optional>
#include <vector>

#include "saves/ISaveObject.h"
#include "saves/LootSavingController.h"
#include "saves/SaveHandler.h"

namespace Tolvern::Saves {

class LootboxTimeInFile
    : public ISaveObject<std::optional<std::vector<LootSavingController::SaveLittleLootbox>>> {
public:
    using Entry = LootSavingController::SaveLittleLootbox;
    using Value = std::optional<std::vector<Entry>>;

    // No array is stored as the text null.
    void Save(Value value) override;
    Value Load() override;
    void ClearSaveData() override;
    // The key, or the reflective handler's array file; the two older files do not count.
    bool IsSaveExist() override;

private:
    SaveHandler _saveHandler;
};

}  // namespace Tolvern::Saves
