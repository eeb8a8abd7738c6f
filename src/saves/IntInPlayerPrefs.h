#pragma once
// A bare integer under a given key, without older files or log lines.
#include <string>

#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class IntInPlayerPrefs final : public ISaveObject<int> {
public:
    explicit IntInPlayerPrefs(std::string key) : _key(std::move(key)) {}
    void Save(int value) override;
    int Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;

private:
    std::string _key;
};

}  // namespace Tolvern::Saves
