#pragma once
#include "paint/SmoothDrawProperties.h"

namespace Tolvern::Weapon {

// The paint-stamp settings a shot carries into the paint calls; the values come from weapon and
// projectile templates.
struct WeaponProps {
    Paint::SmoothDrawProperties SmoothProperties;  // on-screen growth of the stamped shape
    float Delay = 0.0f;                            // handed to the painter before the shape grows
    float Hardness = 0.0f;                         // edge softness handed to the paint shader
};

}  // namespace Tolvern::Weapon
