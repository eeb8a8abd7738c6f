#pragma once
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

// The gun kinds; saved as the player's gun and used as the index of gun pools and tables.
enum class WeaponType : std::int32_t {
    Pistol = 0,
    MachineGun = 1,
    SniperRifle = 2,
    Bazooka = 3,
    Roller = 4,
    Bloblobber = 5,
    GrenadeGun = 6,
    AutomaticRifle = 7,
    ShotGun = 8,
    TommyGun = 9,
    AutomaticGrenadeGun = 10,
    BigBlobber = 11,
    AutomaticSniperRifle = 12,
};
// Names for logs and analytics.
TOLVERN_ENUM(WeaponType, Pistol, MachineGun, SniperRifle, Bazooka, Roller, Bloblobber, GrenadeGun,
             AutomaticRifle, ShotGun, TommyGun, AutomaticGrenadeGun, BigBlobber, AutomaticSniperRifle)

inline constexpr int WeaponTypeCount = 13;

}  // namespace Tolvern
