#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class RBBox;

// Scene-bound event carrying a loot box.
using EngineEventRBBox = engine::SceneEvent<RBBox*>;

// Republishes the boxes' arrival and break as scene-bound events while enabled.
class RBBoxObserver : public engine::Behaviour {
public:
    // Subscribes before the level's boxes announce themselves.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};
    EngineEventRBBox _onBoxAdded;
    EngineEventRBBox _onBoxDestroyed;

    void OnBoxAdded(RBBox* box) { _onBoxAdded.Invoke(box); }
    void OnBoxDestroyed(RBBox* box) { _onBoxDestroyed.Invoke(box); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvern
