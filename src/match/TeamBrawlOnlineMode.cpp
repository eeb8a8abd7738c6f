/*
 * Runs the online brawl's scene object from its enable and disable hooks: enabling raises the
 * started event, a connection passes the player's info on, and disabling takes the match's screens
 * down in a fixed order that ends in the menu. Each scene reference is tested before use, so a
 * partly wired shell still gets through.
 */
#include "match/TeamBrawlOnlineMode.h"

#include "core/GameController.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/SetUpPlayerTower.h"
#include "online/IDisconnect.h"
#include "online/SendPlayerInfo.h"
#include "ui/CameraFollow.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"

namespace Tolvern {

void TeamBrawlOnlineMode::OnEnable() {
    _onStarted.Invoke();
}

void TeamBrawlOnlineMode::OnConnect() {
    if (_playerInfo) _playerInfo->Send_PlayerInfo();
}

void TeamBrawlOnlineMode::OnDisable() {
    if (_connection) _connection->Disconnect();
    GameController::EnableCameraCanvas(false);
    if (_cameraFollow) _cameraFollow->DisableFollow();
    engine::Input::multiTouchEnabled(false);
    if (_prepareController) _prepareController->Enable(false);
    if (_levelSettings) {
        _levelSettings->EnableIcon(false);
        _levelSettings->CloseWindow();
        _levelSettings->gameObject()->SetActive(false);
    }
    if (_uIController) _uIController->HideProgressBar();
    if (_levelTimer) _levelTimer->StopTimer();
    if (_setUpPlayerTower) _setUpPlayerTower->DisableWarning();
    // Raised before the unload below, so listeners that need the loaded level can still reach it.
    _onEnded.Invoke();
    // A shell switched off before the synchronisation brought a level has none to unload.
    if (_levelLoader && LevelController::CurrentLevel()) _levelLoader->UnloadLevel();
    GameController::GoToMaintMenu();
}

}  // namespace Tolvern
