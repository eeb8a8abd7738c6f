#pragma once
#include "core/ExecutionOrderAttribute.h"
#include "core/Team.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "match/EngineEventTower.h"

namespace Tolvern {

class Tower;

// Republishes the towers' life as scene-bound events, and their damage and repair as shared
// events with the tower's team for the bots.
class TowersObserver : public engine::Behaviour {
public:
    // Subscribes before any spawner announces.
    static constexpr Common::ExecutionOrderAttribute kExecutionOrder{-10000};
    EngineEventTower _onTowerAdded;
    EngineEventTower _onTowerRemoved;
    EngineEventTower _onTowerDestroyed;
    EngineEventTower _onTowerBlowed;

    // A tower of that team was hit from full health.
    static inline engine::StaticEvent<::Tolvern::Team> OnTowerInjured;
    // A tower of that team filled back to full.
    static inline engine::StaticEvent<::Tolvern::Team> OnTowerRepeared;

    void OnTowerAdded(Tower* tower);
    void OnTowerRemoved(Tower* tower);
    void OnTowerDestroyed(Tower* tower);
    void OnTowerBlowed(Tower* tower) { _onTowerBlowed.Invoke(tower); }
    void TowerInjured(Tower* tower);
    void TowerRepeared(Tower* tower);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvern
