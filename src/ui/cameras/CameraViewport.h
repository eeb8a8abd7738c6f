#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern {

class CameraViewport {
public:
    // The level camera sees the world point strictly inside its viewport and in front of it;
    // false without a level camera.
    static bool IsPointInViewport(engine::Vector3 point);
    // 0 < n < 1, and n > 0: the tests of one viewport coordinate.
    static bool IsInRange01(float n) { return n > 0 && n < 1; }
    static bool IsMoreThan0(float n) { return n > 0; }
};

}  // namespace Tolvern
