#pragma once
#include "core/Team.h"
#include "engine/math/Vector3.h"

namespace Tolvern {

// What the death paint reads of a fallen tower.
class ITower {
public:
    virtual ~ITower() = default;
    virtual ::Tolvern::Team Team() = 0;
    // World position.
    virtual engine::Vector3 Position() = 0;
};

}  // namespace Tolvern
