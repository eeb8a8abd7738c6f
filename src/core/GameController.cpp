/*
 * Sets up the session when the controller awakes and switches the level's cameras and canvas on or
 * off together. Awake also makes GoToMaintMenu the action of the win screen's next button, and
 * that function raises an event for its listeners.
 */
#include "core/GameController.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "platform/Analitycs.h"
#include "platform/remote/AutoTavr.h"
#include "ui/CameraFollow.h"
#include "ui/CamerasController.h"
#include "ui/WinController.h"

namespace Tolvern {

void GameController::GoToMaintMenu() {
    if (OnGoToMaintMenu.HasListeners()) OnGoToMaintMenu.Raise();
}

void GameController::EnableCameraCanvas(bool state) {
    // Each camera is tested separately, so a missing one does not stop the other. The canvas is
    // switched even when there is no CamerasController.
    if (CamerasController* cameras = CamerasController::Instance()) {
        if (cameras->levelCamera) cameras->levelCamera->SetEnabled(state);
        if (cameras->uiCamera) cameras->uiCamera->SetEnabled(state);
    }
    CanvasesController::EnableLevelCanvas(state);
}

void GameController::Awake() {
    engine::Debug::Log("Game ver: " + engine::Application::version);
    MonoSingleton<GameController>::Awake();
    engine::Debug::logEnabled = true;
    // Analytics is initialised before SendOldFinishLevel, which reports through the same class.
    Analitycs::Init();
    AutoTavr::Initialize();
    Analitycs::SendOldFinishLevel();
    engine::Input::multiTouchEnabled(false);
    engine::Application::sleepTimeout = -1;
    WinController::OnNextButtonAction = &GameController::GoToMaintMenu;
    if (_cameraFollow) _cameraFollow->InitATVariables();
}

void CanvasesController::EnableLevelCanvas(bool enable) {
    // Without a live controller the call does nothing.
    CanvasesController* c = self.Get();
    if (!c) return;
    if (c->_levelCanvas) c->_levelCanvas->SetEnabled(enable);
    if (c->_levelRaycaster) c->_levelRaycaster->SetEnabled(enable);
}

}  // namespace Tolvern
