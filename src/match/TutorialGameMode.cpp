/*
 * Runs the tutorial match from the moment its starter is enabled to the way out of the result
 * screen. Enabling loads the first named level, then StartGame hands the player and input to that
 * level's controller, spawns the roster, prepares the map and lets play begin. The tower's fall,
 * after a delay, closes the last stage and ends the game, while disabling the starter ends it at
 * once. The controller pointer is shared by these steps and stays null until StartGame has found
 * the level's anchor.
 */
#include "match/TutorialGameMode.h"

#include "platform/AnalitycTimer.h"

#include <memory>

#include "characters/Input/InputInit.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Async/Async.h"
#include "core/AllSavesInit.h"
#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "match/CharactersController.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/SwimWall.h"
#include "match/Targets.h"
#include "match/TutorialBots.h"
#include "match/TutorialController.h"
#include "match/TutorialLevel.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintManager.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/GameTime.h"
#include "ui/CameraFollow.h"
#include "ui/WinController.h"

namespace Tolvern {

void TutorialGameMode::OnEnable() { EnableAsync(BeginStart()).Forget(); }

// The pointer from an earlier run is dropped before the load, because that controller belonged to
// the earlier level. StartGame is reached only when the load reports success.
engine::Task<> TutorialGameMode::EnableAsync(int run) {
    IsInTutorialLevel = true;
    _controller = nullptr;
    _onStarted.Invoke();
    TargetProvider::SetCurrent(std::make_unique<TeamBrawlTargetAI>(Targets::_()));
    if (_paint && _paint->PaintColor()) _paint->PaintColor()->SwitchPaintMaterials(false);
    ColorHolder::RanndomizeColors(kTeams);
    const bool loaded = co_await LoadFirstLevel(run, _levelNames);
    if (!loaded) co_return;
    StartGame();
}

void TutorialGameMode::StartGame() {
    if (_playerInput) _playerInput->SetDefaultPlayer();
    // The anchor counts only if it lies in the current level's scene; one from another loaded
    // scene would hand over the wrong controller.
    TutorialLevel* anchor = TutorialLevel::Instance();
    _controller = anchor && anchor->gameObject()->scene() == CurrentLevel()->gameObject()->scene()
                      ? anchor->Controller()
                      : nullptr;
    if (!_controller) {
        engine::Debug::LogError("TutorialGameMode: the level \"" + _levelNames[0] +
                                "\" has no TutorialLevel with its controller");
        AbandonStart();
        return;
    }
    // The level's start-up ran when its scene loaded, before the default player was set.
    Player* player = InputInit::Player.Get();
    PlayerInputData* input = InputInit::Input.Get();
    _controller->SetPlayer(player);
    _controller->SetInput(input);
    if (SwimWall* wall = _controller->_swimWall) {
        wall->SetPlayer(player);
        wall->SetInput(input);
    }
    // The level's navigation mesh is in place before the roster spawns the bots on it (the other
    // modes spawn after their map is set up; here the roster comes first).
    engine::NavMesh::RemoveAllNavMeshData();
    // The old data is already gone, so a level without data of its own plays with no mesh.
    if (Level* level = CurrentLevel(); level && level->NavMeshData())
        engine::NavMesh::AddNavMeshData(level->NavMeshData());
    if (_charactersController) _charactersController->AddCharacters();
    // Adding characters can switch this starter off or drop the level. Going on would claim the
    // next button for a match that is not running and use a null level further down.
    if (!isActiveAndEnabled() || !CurrentLevel()) return;  // the roster gave the start up
    // The action is static and can outlive this starter, so it holds a handle instead of a bare
    // pointer and falls back to the menu once the starter is gone.
    WinController::OnNextButtonAction = [mode = engine::Handle<TutorialGameMode>(this)] {
        if (TutorialGameMode* live = mode.Get())
            live->FromTutorialForceLoadNextMap();
        else
            GameController::GoToMaintMenu();
    };
    if (Game::Analytics)
        Game::Analytics->LevelStartedY(0, Game::PlayedLevelsCounter, 1, kLevelName, WeaponType::Pistol);
    if (_levelController) _levelController->FirstLevelHack(Game::PlayedLevelsCounter, LevelController::CurrentPlayerTeam());
    if (_cameraFollow) _cameraFollow->EnableFollow();
    // Teams and paintable surfaces are registered before the characters become active, so the
    // paint counter is ready when they start to paint.
    EnableMap();
    if (_charactersController) _charactersController->ActivateCharacters();
    if (_bots) _bots->ConfigBots().Forget();
    if (_levelController) _levelController->PlayLevel();
    // The stage reports carry the game time each stage took, counted from here as the other
    // modes count their level time.
    if (_analitycTimer) _analitycTimer->StartTimer();
    if (_playerInput) {
        _playerInput->EnablePlayerInput();
        _playerInput->SetEnabled(true);
    }
    CurrentLevel()->OnLoadEventInvoke();
    // Cleared as the last step, so whoever waits for the start to finish finds the controller,
    // bots and input in place.
    _isStarting = false;
}

// Teams and border colour go to the counter before the surfaces are added. Without a paint manager
// the counter is skipped, but canvas painting is still switched on.
void TutorialGameMode::EnableMap() {
    Level* level = CurrentLevel();
    if (_paint)
        if (PaintCalculate* counter = _paint->PaintCalculator()) {
            counter->SetTeams(level->SpawnPoints());
            counter->SetPaintablesCustomColor(level->BorderColor());
            for (PaintableObject* paintable : level->PaintableObjects()) counter->AddPaintale(paintable);
        }
    EnableCameraCanvasPainting();
}

// Pending starts are ended first, so a load still under way does not go on to start a match that
// has been switched off.
void TutorialGameMode::OnDisable() {
    EndStarts();
    IsInTutorialLevel = false;
    EndGame();
}

// Reached after the tower's fall and again when the starter is disabled, so its steps and the
// listeners of _onEnded have to bear being run twice.
void TutorialGameMode::EndGame() {
    GameController::EnableCameraCanvas(false);
    if (_cameraFollow) _cameraFollow->DisableFollow();
    engine::Input::multiTouchEnabled(false);
    if (_paint) _paint->SetEnabled(false);
    _onEnded.Invoke();
}

engine::Task<> TutorialGameMode::TowerKilledAsync() {
    // During the wait the starter may be destroyed, or disabled and started anew. The handle is
    // tested first because IsCurrentRun needs a living object; the run number then stops an old
    // tower's fall from ending a newer match.
    engine::Handle<TutorialGameMode> alive(this);
    const int run = _run;
    co_await Common::Async::WaitSeconds(_delayAfterTowerDestroyed, this);
    if (!alive.Get() || !IsCurrentRun(run)) co_return;
    if (_controller) _controller->FillTowerDone().Forget();
    EndGame();
}

void TutorialGameMode::FromTutorialForceLoadNextMap() {
    // Put back before anything else, so a later press goes to the menu and does not finish the
    // tutorial a second time.
    WinController::OnNextButtonAction = &GameController::GoToMaintMenu;
    // Marked done and saved before the connection is looked at, so a tutorial finished offline
    // counts as well.
    if (_levelController) _levelController->SetTutorialDone(true);
    if (AllSavesInit* saves = AllSavesInit::_.Get()) saves->SaveGamePlayerStats();
    if (Saves::GameTime::IsConnectedToInternet) {
        if (GameModeLoader* modes = GameModeLoader::Instance())
            modes->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    } else {
        GameController::GoToMaintMenu();
    }
}


}  // namespace Tolvern
