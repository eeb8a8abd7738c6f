#pragma once
// The time text of the last daily-reward purchase, stored unchanged; migrated once from the
// older file (version byte ignored, then the string), which is left in place.
#include <string>

#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class DailyRewardInFile final : public ISaveObject<std::string> {
public:
    void Save(std::string value) override;
    std::string Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;
};

}  // namespace Tolvern::Saves
