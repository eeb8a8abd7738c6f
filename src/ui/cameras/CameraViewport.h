#pragma once
#include "engine/math/Vector3.h"

namespace Tolvern {

class CameraViewport {
public:
    // The level camera sees the world point strictly inside its viewport and in front of it;
    // false without a level camera.
    static bool IsPointInViewport(engine::Vector3 point);
};

}  // namespace Tolvern
