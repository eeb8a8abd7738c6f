#pragma once
#include <string>

#include "economy/ItemRarity.h"
#include "economy/ShopItem.h"
#include "weapons/WeaponType.h"

namespace Tolvern {

// A weapon as a loot item: its type, level, damage at a level and the classes of its info panel.
class GunSO : public ShopItem {
public:
    int Level = 0;          // counts from 0
    int DefaultDamage = 0;  // editor value
    ::Tolvern::WeaponType _weaponType = ::Tolvern::WeaponType::Pistol;
    Strength _range = Strength::Low;
    Strength _accuracy = Strength::Low;
    ::Tolvern::SpeedAction _speedAction = ::Tolvern::SpeedAction::Reload;
    ::Tolvern::Speed _speedForSpeedAction = ::Tolvern::Speed::Slow;

    int GetLevel() const override { return Level; }
    void SetLevel(int level) override { Level = level; }
    void ResetData() override { Level = 0; }
    // One level up, the upgrade callback, and the upgrade reported with the new level.
    void Upgrade() override;
    // `level` counts from 1.
    float CalculateDamage(int level) const {
        const float d = static_cast<float>(DefaultDamage);
        return d * 0.5f * static_cast<float>(level - 1) + d;
    }
    // The info panel's bar value.
    float Damage() const { return static_cast<float>(DefaultDamage) / 210.0f; }
    // Coins for the next upgrade.
    int Price() const { return (Level + 1 > 1 ? Level + 1 : 1) * 120; }
    std::string LocalizationKeyName() const override;

    ::Tolvern::WeaponType WeaponType() const { return _weaponType; }
    Strength Range() const { return _range; }
    Strength Accuracy() const { return _accuracy; }
    ::Tolvern::Speed Speed() const { return _speedForSpeedAction; }
    ::Tolvern::SpeedAction SpeedAction() const { return _speedAction; }
    std::string SpeedActionName() const { return engine::Enum::ToString(_speedAction); }
};

// Gun classes the catalogue names; they behave as GunSO.
class AccuracyGunSO : public GunSO {};
class SpeedGunSO : public GunSO {};
class ReloadGunSO : public GunSO {
public:
    ::Tolvern::Speed Reload = ::Tolvern::Speed::Slow;  // editor value; nothing reads it
};

}  // namespace Tolvern
