/*
 * Hooks the observer to six static game events while it is enabled; each handler invokes the
 * matching scene event, so listeners bound in the scene hear these moments without knowing the
 * controllers that raise them.
 */
#include "match/GameControllerObserver.h"

#include "core/AllSavesInit.h"
#include "core/GameController.h"
#include "match/LevelController.h"
#include "ui/WinController.h"
#include "ui/WinField.h"

namespace Tolvern {

void GameControllerObserver::OnEnable() {
    LevelController::OnBeforeLoadLevel.Add(this, &GameControllerObserver::BeforeLoadLevel);
    GameController::OnGoToMaintMenu.Add(this, &GameControllerObserver::GoToMaintMenu);
    AllSavesInit::OnClearSaveFile.Add(this, &GameControllerObserver::ClearSaveFile);
    WinController::OnExitMatchEndScene.Add(this, &GameControllerObserver::MatchEndScene);
    WinField::OnMatchWon.Add(this, &GameControllerObserver::MatchWon);
    WinField::OnMatchLose.Add(this, &GameControllerObserver::MatchLose);
}

// The sources are static and outlive a scene object, so each subscription made in OnEnable needs
// its Remove here with the same handler; one left behind would still be called after the disable.
void GameControllerObserver::OnDisable() {
    LevelController::OnBeforeLoadLevel.Remove(this, &GameControllerObserver::BeforeLoadLevel);
    GameController::OnGoToMaintMenu.Remove(this, &GameControllerObserver::GoToMaintMenu);
    AllSavesInit::OnClearSaveFile.Remove(this, &GameControllerObserver::ClearSaveFile);
    WinController::OnExitMatchEndScene.Remove(this, &GameControllerObserver::MatchEndScene);
    WinField::OnMatchWon.Remove(this, &GameControllerObserver::MatchWon);
    WinField::OnMatchLose.Remove(this, &GameControllerObserver::MatchLose);
}

}  // namespace Tolvern
