#pragma once
// The statistics record under "saving", migrated from the older file "saving" (versions 1 to
// 6; any other version gives the default record, which is then stored).
#include "saves/ISaveObject.h"
#include "saves/PlayerStatsData.h"

namespace Tolvern::Saves {

class PlayerStatsInFile final : public ISaveObject<PlayerStatsData> {
public:
    void Save(PlayerStatsData value) override;
    PlayerStatsData Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;

    // Level 1, one level played, no wins, loop 1, win rank 1, no flags, no modes.
    static PlayerStatsData DefaultRecord();
};

}  // namespace Tolvern::Saves
