#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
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

    // A point was enabled / disabled; the target registries follow them.
    static inline engine::StaticEvent<MovePoint*> OnAdded;
    static inline engine::StaticEvent<MovePoint*> OnRemoved;

protected:
    void OnEnable() override { OnAdded.Raise(this); }
    void OnDisable() override { OnRemoved.Raise(this); }
};

}  // namespace Tolvern
