#pragma once
// Rewarded-advertisement views per shop slot, as a JSON object keyed by the slot id in decimal
// ({"3":2,"7":1}). Migrated once from the older file (version byte ignored; count, then
// (slot, views) pairs); the file is left in place. A slot that occurs twice in a file keeps its
// last count.
#include "engine/collections/Dictionary.h"
#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class RewardsInFile final : public ISaveObject<engine::Dictionary<int, int>> {
public:
    void Save(engine::Dictionary<int, int> value) override;
    engine::Dictionary<int, int> Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;
};

}  // namespace Tolvern::Saves
