/*
 * Prepares a freshly enabled level from its scene values and the main scene's locator. Awake
 * fetches the shared controllers, OnEnable then uses them to set up towers, clock and camera, and
 * PlayLevel follows later when play begins. A missing collaborator costs only its own step, but a
 * missing level stops the setup.
 */
#include "match/LevelLoader.h"

#include "core/Bootstrap.h"
#include "core/Game.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "match/BasePoint.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/MVPTracker.h"
#include "match/TowerSpawner.h"
#include "ui/CameraFollow.h"
#include "ui/UIController.h"

namespace Tolvern {

// Without a locator the fields keep their scene values; with one they are overwritten, even by
// null.
void LevelLoader::Awake() {
    Bootstrap* locator = Bootstrap::Instance();
    if (locator == nullptr) return;
    _uIController = locator->UIController;
    _cameraFollow = locator->CameraFollow;
    _levelController = locator->LevelController;
    if (locator->MVPTracker != nullptr) locator->MVPTracker->SetEnabled(true);
}

void LevelLoader::OnEnable() {
    if (_currentLevel == nullptr) {
        engine::Debug::LogError("LevelLoader: no level to start");
        return;
    }
    // Collects the tower places when the level was enabled before its activation; a no-op after.
    _currentLevel->Init();
    if (_towerSpawner != nullptr) {
        for (BasePoint* point : _currentLevel->TowerPoints()) _towerSpawner->CreateTower(point);
    } else if (!_currentLevel->TowerPoints().empty()) {
        // Logged without returning, so clock, camera and win help are still set.
        engine::Debug::LogError("LevelLoader: the level has tower places but no tower spawner");
    }
    if (_uIController != nullptr) _uIController->UpdateGameTime(_currentLevel->LevelDuration());
    if (_cameraFollow != nullptr) _cameraFollow->DisableFollow();
    if (_levelController != nullptr)
        _levelController->FirstLevelHack(Game::PlayedLevelsCounter, LevelController::CurrentPlayerTeam());
}

void LevelLoader::PlayLevel() {
    // The log line below is written even when there is no settings object.
    if (Bootstrap* locator = Bootstrap::Instance(); locator != nullptr && locator->LevelSettings != nullptr)
        locator->LevelSettings->SetActive(true);
    engine::Debug::Log("LevelSettings");
}

}  // namespace Tolvern
