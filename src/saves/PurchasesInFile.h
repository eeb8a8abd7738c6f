#pragma once
// Old item ids of shop purchases made in earlier versions, as a JSON array ("[12,40]").
// Migrated once from the older file: version 1 holds the list; any other version gives an
// empty list and stores nothing. The file is left in place.
#include <vector>

#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class PurchasesInFile final : public ISaveObject<std::vector<int>> {
public:
    void Save(std::vector<int> value) override;
    std::vector<int> Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;
};

}  // namespace Tolvern::Saves
