#pragma once
// The hero-way record: cups and opened items. Always gives a record.
#include <string>

#include "saves/ISaveObject.h"
#include "saves/SaveBattlePass.h"

namespace Tolvern::Saves {

class BattlePassInFile : public ISaveObject<SaveBattlePass> {
public:
    static inline const std::string separator = " ";

    void Save(SaveBattlePass value) override;
    SaveBattlePass Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;
};

}  // namespace Tolvern::Saves
