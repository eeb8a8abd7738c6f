#pragma once
#include <string>

#include "economy/ShopItem.h"

namespace Tolvern {

// Coins, tokens and cartridges as loot items.
class StuffItemSO : public ShopItem {
public:
    int Level = 0;
    int GetLevel() const override { return Level; }
    void SetLevel(int level) override { Level = level; }
    void ResetData() override { Level = 0; }
    void Upgrade() override {
        if (OnUpgrade) OnUpgrade();
        Level += 1;
    }
    // From the name, first match wins: "coin", "token", "cartridge"; else none.
    std::string LocalizationKeyName() const override;
};

}  // namespace Tolvern
