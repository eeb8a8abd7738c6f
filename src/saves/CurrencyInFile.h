#pragma once
// Coin and gem counts: an integer in the store, migrated once from the older file of the same
// name (version byte ignored, then the int32); the file is left in place.
#include <string>

#include "saves/ISaveObject.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern::Saves {

class CurrencyInFile : public ISaveObject<int> {
public:
    void Save(int value) override;
    int Load() override;
    void ClearSaveData() override;
    bool IsSaveExist() override;

protected:
    explicit CurrencyInFile(std::string key) : _key(std::move(key)) {}

private:
    std::string _key;
};

}  // namespace Tolvern::Saves
