#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// A bots' roaming point of a level.
class MovePoint : public engine::Behaviour {
public:
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{1};

    engine::Vector3 Position() const;
    // The navigation sampling radius around the point.
    float Radius() const { return _radius; }

    float _radius = 1;
};

}  // namespace Tolvern
