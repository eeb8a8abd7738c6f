#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern::Weapon {

// The grenade parabola helpers; for now the record the grenade aim hands its gun.
class Parabaloid {
public:
    struct ParabaloidSettings {
        float HeightDiff = 0;  // end height minus start height
        float MaxHeight = 0;
        float Distance = 0;  // horizontal start-to-end distance
        engine::Vector3 StartPosition;
        engine::Vector3 EndPosition;
    };
};

}  // namespace Tolvern::Weapon
