#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern {

class IGetTargetPosition {
public:
    virtual ~IGetTargetPosition() = default;
    // World point to aim at.
    virtual engine::Vector3 GetTargetPosition() = 0;
};

}  // namespace Tolvern
