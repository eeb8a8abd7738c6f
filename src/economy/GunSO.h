#pragma once
#include "economy/ShopItem.h"
#include "weapons/WeaponType.h"

namespace Tolvern {

// A weapon as a loot item: its type, level and damage at a level.
class GunSO : public ShopItem {
public:
    int Level = 0;          // counts from 0
    int DefaultDamage = 0;  // editor value
    ::Tolvern::WeaponType _weaponType = ::Tolvern::WeaponType::Pistol;

    int GetLevel() const override { return Level; }
    void SetLevel(int level) override { Level = level; }
    void ResetData() override { Level = 0; }
    ::Tolvern::WeaponType WeaponType() const { return _weaponType; }
    // `level` counts from 1.
    float CalculateDamage(int level) const {
        const float d = static_cast<float>(DefaultDamage);
        return d * 0.5f * static_cast<float>(level - 1) + d;
    }
};

}  // namespace Tolvern
