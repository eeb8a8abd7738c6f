#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Turret;

// Republishes turret creation and removal as scene-bound events.
class TurretsObserver : public engine::Behaviour {
public:
    // Subscribes before any spawner announces.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};
    engine::SceneEvent<Turret*> _onTurretCreated;
    engine::SceneEvent<Turret*> _onTurretRemoved;

    void OnTurretAdded(Turret* turret) { _onTurretCreated.Invoke(turret); }
    void OnTurretRemoved(Turret* turret) { _onTurretRemoved.Invoke(turret); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvern
