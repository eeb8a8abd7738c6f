/*
 * Implements the weapon upgrade step and the localization keys that guns and stuff items derive
 * from their loot names.
 */
#include "economy/GunSO.h"

#include <algorithm>

#include "economy/StuffItemSO.h"
#include "engine/text/Strings.h"
#include "platform/Analitycs.h"

namespace Tolvern {

void GunSO::Upgrade() {
    Level += 1;
    // Level is already raised here, so the callback sees the new one.
    if (OnUpgrade) OnUpgrade();
    Analitycs::WeaponUpgraded(_weaponType, Level);
}

std::string GunSO::LocalizationKeyName() const {
    std::string key = engine::ToLowerInvariant(LootName());
    // "Rocket Launcher" becomes "weapon_card.weapon_name_rocket_launcher".
    std::replace(key.begin(), key.end(), ' ', '_');
    return "weapon_card.weapon_name_" + key;
}

std::string StuffItemSO::LocalizationKeyName() const {
    const std::string name = engine::ToLowerInvariant(LootName());
    // The first match wins, so a name holding both "coin" and "token" gets the coin key.
    if (name.find("coin") != std::string::npos) return "anywindow.coins_currency";
    if (name.find("token") != std::string::npos) return "anywindow.tokens_resource";
    if (name.find("cartridge") != std::string::npos) return "anywindow.cartridge";
    return "";
}

}  // namespace Tolvern
