#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class CameraFollow;
class Level;
class LevelController;
class TowerSpawner;
class TurretSpawner;
class UIController;

// The level scene's own start: when the level is enabled it stands the teams' towers on the
// level's tower places, shows the match length on the HUD clock, holds the camera still until
// play begins and switches the first-match win help off. No code calls it; the level scene
// enables it from the level's load event and binds PlayLevel to the level's play event.
class LevelLoader : public engine::Behaviour {
public:
    // --- scene values
    TowerSpawner* _towerSpawner = nullptr;
    TurretSpawner* _turretSpawner = nullptr;  // not read: the turret spawner places its own turrets
    Level* _currentLevel = nullptr;
    // Taken from the main scene's locator when the loader is created, when there is one.
    LevelController* _levelController = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    UIController* _uIController = nullptr;

    // Shows the in-match settings object again once play begins.
    void PlayLevel();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Tolvern
