#pragma once
#include "paint/SmoothDrawProperties.h"

namespace Tolvern::Weapon {

// The paint stamp a shot carries to the painter. Filled from weapon and projectile data.
struct WeaponProps {
    // How the painted shape grows on screen.
    ::Tolvern::Paint::SmoothDrawProperties SmoothProperties;
    // Wait before the shape is drawn, in units of the grow duration.
    float Delay = 0.0f;
    // Edge softness handed to the paint shader.
    float Hardness = 0.0f;

    WeaponProps() {}
};

}  // namespace Tolvern::Weapon
