#pragma once
#include <vector>

#include "weapons/WeaponType.h"

namespace Tolvern {

class CharacterWeapon;
class GunSO;

// Keeper of the player's chosen gun and of the gun choice for each new bot.
class WeaponManager {
public:
    WeaponManager() = delete;

    // Developer choices for new bots (the bot-weapon panel keeps the two switches exclusive).
    static WeaponType DebugBotWeapon;
    static bool UseBotDebugWeapon;
    static bool UseRandomBotWeapon;

    // The gun type for a new bot: widens with the levels played.
    static WeaponType GetBotWeapon();
    // The bot weapon table; outside 0..7 throws "No weapon of index: <index>".
    static WeaponType GetWeaponOfIndex(int index);

    // Keeps the weapon items and the menu character; the gun in hand comes from the saved
    // weapon when there is one, else the pistol, and is saved again. A saved type without a
    // weapon item is logged and replaced by the pistol.
    static void Init(std::vector<GunSO*> gunsSO, CharacterWeapon* characterWeapon);
    // Makes the item of that type current (none when no item has it), shows it on the menu
    // character and saves the type when `save`.
    static void SetPlayerWeapon(WeaponType weapon, bool save);
    // Back to the pistol, saved.
    static void ResetSave();

    static GunSO* CurrentGun() { return _currentGun; }
    static WeaponType PlayerWeapon();
    // Stored level of the current gun, counting from 0.
    static int PlayerWeaponLevel();
    // The first weapon item of that type, or null.
    static GunSO* FindGunSOByWeaponType(WeaponType type);

    // Engine reset: developer choices off, no items, no current gun.
    static void ResetStatics();

    static CharacterWeapon* _characterWeapon;
    static std::vector<GunSO*> _gunsSO;
    static GunSO* _currentGun;
};

}  // namespace Tolvern
