/*
 * Reads the saved weapon number, accepting 0 to WeaponTypeCount - 1 and falling back to Pistol
 * otherwise.
 */
#include "saves/PlayerWeaponInPlayerPrefs.h"

namespace Tolvern::Saves {

WeaponType PlayerWeaponInPlayerPrefs::Load() {
    int stored = _wrappee->Load();
    if (stored < 0 || stored >= WeaponTypeCount) return WeaponType::Pistol;
    return static_cast<WeaponType>(_wrappee->Load());
}

}  // namespace Tolvern::Saves
