#pragma once
// Under the tutorial's tower: tells the stage machine the tower has fallen, after a delay.
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class Tower;

class TutorialTower : public engine::Behaviour {
public:
    // --- scene values
    float _delayAfterTowerDestroyed = 3;

    // Bound to the tower's destroyed event; the scene binds this or the mode's handler, never both.
    void TowerKilled() { TowerKilledAsync().Forget(); }
    void OnTowerDestroyed(Tower*) { TowerKilled(); }

private:
    engine::Task<> TowerKilledAsync();
};

}  // namespace Tolvern
