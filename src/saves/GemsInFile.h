#pragma once
#include "saves/CurrencyInFile.h"

namespace Tolvern::Saves {

// Gems, under "GemsSave".
class GemsInFile final : public CurrencyInFile {
public:
    GemsInFile() : CurrencyInFile(PlayerPrefsExtension::GemsSavePath) {}
};

}  // namespace Tolvern::Saves
