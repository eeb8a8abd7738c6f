/*
 * Runs a deathmatch from the moment its object is enabled until it is disabled. Enabling starts a
 * numbered run that loads a level, prepares interface and map, fills the roster, waits for the
 * lobby and the level presentation, and then lets play begin. Any wait can outlast the run, so the
 * number is checked again after each before anything more is touched. Disabling ends pending
 * starts first and then switches off what the start turned on.
 */
#include "match/DeathmatchMode.h"

#include <memory>

#include "characters/Input/InputInit.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "match/CharactersController.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/LevelEndHandler.h"
#include "match/LevelTimer.h"
#include "match/MVPTracker.h"
#include "match/Targets.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/CameraFollow.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

void DeathmatchMode::OnEnable() { StartSequence(BeginStart()).Forget(); }

void DeathmatchMode::OnDisable() {
    // Comes before EndGame so that a start still waiting finds its run outdated and does not
    // switch things back on afterwards.
    EndStarts();
    engine::Debug::Log("DeathmatchMode: disabled, the deathmatch ends");
    EndGame();
}

engine::Task<> DeathmatchMode::StartSequence(int run) {
    // Set before the level loads, so the deathmatch target choice is in place before the roster
    // creates any bots.
    TargetProvider::SetCurrent(std::make_unique<TeamBrawlTargetAI>(Targets::_()));
    if (_paint && _paint->PaintColor()) _paint->PaintColor()->SwitchPaintMaterials(false);
    ColorHolder::RanndomizeColors(TeamsOnMap());
    const bool loaded = co_await LoadFirstLevel(run, _levelNames);
    // StartGame uses the current level without a null check, so it must not be reached after a
    // failed load.
    if (!loaded) co_return;
    StartGame(run);
}

void DeathmatchMode::StartGame(int run) {
    if (_levelTimer) _levelTimer->SetDuration(kMatchSeconds);
    Game::LastMode = GameMode::Deathmatch;
    if (_playerInput) _playerInput->SetPlayer(_playerInput->_defaultPlayer);
    EnableUI();
    EnableMap();
    CurrentLevel()->OnLoadEventInvoke();
    // Not awaited: the match goes on by itself through lobby and presentation while this method
    // sends the start report.
    MatchRoutine(run).Forget();
    // The roster may have ended the start (a level without spawn points).
    if (!IsCurrentRun(run) || !CurrentLevel()) {
        GiveUpUnlessRestarted(run);
        return;
    }
    // The start report, as every mode sends it: the finish report reads its level and gun.
    if (Game::Analytics)
        Game::Analytics->LevelStartedY(CurrentLevel()->LevelNumber(), Game::PlayedLevelsCounter, 1, kLevelName,
                                       WeaponManager::CurrentGun() ? WeaponManager::PlayerWeapon() : WeaponType::Pistol);
    if (_analitycTimer) _analitycTimer->ResetTimer();
    _onStarted.Invoke();
}

void DeathmatchMode::EnableUI() {
    if (!_levelSettings) return;
    _levelSettings->EnableIcon(true);
    _levelSettings->gameObject()->SetActive(true);
}

void DeathmatchMode::EnableMap() {
    Level* level = CurrentLevel();
    if (_paint) {
        if (PaintCalculate* counter = _paint->PaintCalculator()) {
            // Teams and border colour are set before the paintables are added, and painting is
            // enabled only once the counter knows them all.
            counter->SetTeams(level->SpawnPoints());
            counter->SetPaintablesCustomColor(level->BorderColor());
            for (PaintableObject* paintable : level->PaintableObjects()) counter->AddPaintale(paintable);
        }
        _paint->SetEnabled(true);
    }
    // The previous level's navigation data goes first, so that bots do not find paths over a map
    // that is no longer there.
    engine::NavMesh::RemoveAllNavMeshData();
    if (level->NavMeshData()) engine::NavMesh::AddNavMeshData(level->NavMeshData());
}

engine::Task<> DeathmatchMode::MatchRoutine(int run) {
    if (_charactersController) _charactersController->AddCharacters();
    // A level without spawn points makes the roster disable the current mode, which can end this
    // run inside AddCharacters; the rest must then not happen.
    if (!IsCurrentRun(run)) co_return;
    if (_levelSettings) _levelSettings->gameObject()->SetActive(false);
    if (_showLobby && _prepareController) {
        co_await _prepareController->ShowPrepareAsync();
        // The mode may have been disabled or started again while the lobby was open; an outdated
        // run stops here and leaves the scene to the newer one.
        if (!IsCurrentRun(run)) co_return;
    }
    EnableCameraCanvasPainting();
    if (_flyCam && _levelPresenter) {
        co_await _levelPresenter->StartPresentAsync();
        if (!IsCurrentRun(run)) co_return;
    }
    if (_levelController) _levelController->PlayLevel();
    if (_cameraFollow) _cameraFollow->EnableFollow();
    // The characters have existed since AddCharacters but are enabled only now, so they stay idle
    // through the lobby and the presentation.
    if (_charactersController) _charactersController->ActivateCharacters();
    if (_mVPTracker) _mVPTracker->OnMatchStarted();
    if (_playerInput) _playerInput->EnablePlayerInput();
    if (_killInfo) _killInfo->EnableInfo();
    if (_analitycTimer) _analitycTimer->StartTimer();
    // Reached only by a run that got through every wait; the early returns above leave the flag
    // alone.
    _isStarting = false;
}

void DeathmatchMode::OnTeamWin(::Tolvern::Team team) {
    // The outcome is seen from the player's side: any other team winning counts as a loss.
    const bool win = team == LevelController::CurrentPlayerTeam();
    // The level-end report every other ending sends, so the match's outcome is on record.
    if (Game::Analytics) Game::Analytics->TBEndLevel(win, win ? kWinReason : kLoseReason, GameMode::Deathmatch, 0, 0, 1);
    // The report above is sent even when no end handler is set.
    if (!_levelEndHandler) return;
    if (win)
        _levelEndHandler->PlayerTeamWin();
    else
        _levelEndHandler->PlayerTeamLose();
}



// Runs on every disable, even when the start broke off early, so it has to cope with parts that
// were never switched on.
void DeathmatchMode::EndGame() {
    GameController::EnableCameraCanvas(false);
    if (_cameraFollow) _cameraFollow->DisableFollow();
    engine::Input::multiTouchEnabled(false);
    if (_paint) _paint->SetEnabled(false);
    if (_levelSettings) {
        _levelSettings->EnableIcon(false);
        _levelSettings->CloseWindow();
        _levelSettings->gameObject()->SetActive(false);
    }
    if (_uIController) _uIController->HideProgressBar();
    _onEnded.Invoke();
}

}  // namespace Tolvern
