#pragma once
// The settings record under "SettingsSave", migrated from the older file of that name
// (version 1 only). A version without a reader logs "No loader for ver: N", keeps the file
// aside and loads the defaults rather than stopping the start.
#include "saves/ISaveObject.h"
#include "saves/SettingsData.h"

namespace Tolvern::Saves {

class SettingsInFile final : public ISaveObject<SettingsData> {
public:
    void Save(SettingsData value) override;
    SettingsData Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;
};

}  // namespace Tolvern::Saves
