#pragma once
#include "saves/CurrencyInFile.h"

namespace Tolvern::Saves {

// Coins, under "MoneySave".
class MoneyInFile final : public CurrencyInFile {
public:
    MoneyInFile() : CurrencyInFile(PlayerPrefsExtension::MoneySavePath) {}
};

}  // namespace Tolvern::Saves
