#pragma once
#include "weapons/VolleyGun.h"

namespace Tolvern::Weapon {

// The aim-and-release blob gun: step for step the shotgun, with a volley of 6 bouncing blobs
// from the blob spawner by default.
class BigBlobber : public VolleyGun {
public:
    BigBlobber() : VolleyGun(6) {}
};

// The player's side of the big blobber.
class BigBlobberPlayerLinker : public VolleyGunPlayerLinker {};

}  // namespace Tolvern::Weapon
