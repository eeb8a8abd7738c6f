#pragma once
// Start-up of the tutorial level when its scene loads: the player's references, the tower and
// the water.
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class Level;
class SwimWall;
class TowerSpawner;
class TutorialController;
class Water;

class InitTutorialLevel : public engine::Behaviour {
public:
    // --- scene values
    TutorialController* _controller = nullptr;
    SwimWall* _swimWall = nullptr;
    TowerSpawner* _towerSpawner = nullptr;
    Level* _currentLevel = nullptr;
    Water* _water = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace Tolvern
