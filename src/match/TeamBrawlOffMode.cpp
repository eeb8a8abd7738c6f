/*
 * Carries one match start through a chain of coroutines and switches the match off again when the
 * starter is disabled. StartSequence waits for the level, StartGame sets up HUD and map and calls
 * the scenario picked in Awake, and both scenarios meet in Play. The run number taken in OnEnable
 * travels along the chain and is compared after the roster step and after the lobby and fly-over
 * waits, so a start that has ended meanwhile goes no further. The scene references held here are
 * checked for null before use, so a partly wired starter still runs, but StartGame needs a current
 * level.
 */
#include "match/TeamBrawlOffMode.h"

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
#include "match/LevelTimer.h"
#include "match/MVPTracker.h"
#include "match/Targets.h"
#include "match/TowerHelper.h"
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

// The flag is read once, here, so it has to be set before Awake runs; changing it later leaves the
// chosen scenario as it is.
void TeamBrawlOffMode::Awake() {
    if (_testPlayerOnly)
        _currentScenario = [this] { TestPlayerOnly(); };
    else
        _currentScenario = [this] { RegularGame(); };
}

void TeamBrawlOffMode::OnEnable() { StartSequence(BeginStart()).Forget(); }

void TeamBrawlOffMode::OnDisable() {
    // Starts are ended before the match is switched off; the run checks in RegularGameAsync are
    // what keep a lobby or fly-over still waiting from going on to Play.
    EndStarts();
    engine::Debug::Log("TeamBrawlOffMode: disabled, the team brawl ends");
    EndGame();
}

engine::Task<> TeamBrawlOffMode::StartSequence(int run) {
    TargetProvider::SetCurrent(std::make_unique<TeamBrawlTargetAI>(Targets::_()));
    if (_paint && _paint->PaintColor()) _paint->PaintColor()->SwitchPaintMaterials(false);
    const bool loaded = co_await LoadFirstLevel(run, _levelNames);
    if (!loaded) co_return;
    // Reached only after a successful load, and ahead of EnableUI, which sets the bar's colours.
    ColorHolder::RanndomizeColors(TeamsOnMap());
    StartGame(run);
}

void TeamBrawlOffMode::StartGame(int run) {
    Game::LastMode = GameMode::TeamBrawl;
    if (_playerInput) _playerInput->SetDefaultPlayer();
    EnableUI();
    EnableMap();
    Level* level = CurrentLevel();
    level->OnLoadEventInvoke();
    if (_analitycTimer) _analitycTimer->ResetTimer();
    // Before the roster exists this signs no bot; respawned bots join the push help later.
    if (_towerHelper) _towerHelper->SignBotsForHelp();
    // The regular scenario returns at its first wait, so with the lobby or fly-over on, the report
    // and _onStarted below go out before play. With both off, Play has already run when this call
    // returns.
    _currentScenario();
    // The roster may have ended the start (a level without spawn points).
    if (!IsCurrentRun(run) || !CurrentLevel()) {
        // Leaving here keeps the start report and _onStarted from going out for a match nobody can
        // play, and keeps the level pointer fetched before the scenario from being read once the
        // level is gone.
        GiveUpUnlessRestarted(run);
        return;
    }
    if (Game::Analytics) Game::Analytics->LevelStartedY(level->LevelNumber(), Game::PlayedLevelsCounter, 1, kLevelName, ReportedWeapon());
    _onStarted.Invoke();
}

// The player's gun; a game whose weapon items were never set up starts with the pistol, which
// the report then names rather than ending the start.
WeaponType TeamBrawlOffMode::ReportedWeapon() {
    if (WeaponManager::CurrentGun()) return WeaponManager::PlayerWeapon();
    engine::Debug::LogWarning("TeamBrawlOffMode: no player weapon is set, the start report names the pistol");
    return WeaponType::Pistol;
}

void TeamBrawlOffMode::EnableUI() {
    Level* level = CurrentLevel();
    if (_uIController) {
        _uIController->SetProgressBarColors();
        _uIController->ShowProgressBar(level->TeamCount(), level->LevelDuration());
    }
    if (_levelSettings) {
        _levelSettings->EnableIcon(true);
        _levelSettings->gameObject()->SetActive(true);
    }
    // The timer only receives its length here, the same one the bar got; the scenario starts it
    // after Play.
    if (_levelTimer) _levelTimer->SetDuration(static_cast<float>(level->LevelDuration()));
}

void TeamBrawlOffMode::EnableMap() {
    Level* level = CurrentLevel();
    if (_paint) {
        if (PaintCalculate* counter = _paint->PaintCalculator()) {
            // Removing before adding keeps a single handler even if the map is enabled twice with
            // no DisableMap between, so one count updates the bar once.
            counter->OnPaintCalculated.Remove(this, &TeamBrawlOffMode::OnPaintCalculated);
            counter->OnPaintCalculated.Add(this, &TeamBrawlOffMode::OnPaintCalculated);
            counter->SetTeams(level->SpawnPoints());
            counter->SetPaintablesCustomColor(level->BorderColor());
            for (PaintableObject* paintable : level->PaintableObjects()) counter->AddPaintale(paintable);
        }
        _paint->SetEnabled(true);
    }
    // Old meshes go first, with or without a paint manager. A level that has no mesh data
    // therefore ends up with none, not with the mesh of the level before it.
    engine::NavMesh::RemoveAllNavMeshData();
    if (level->NavMeshData()) engine::NavMesh::AddNavMeshData(level->NavMeshData());
}

void TeamBrawlOffMode::RegularGame() {
    RegularGameAsync(_run).Forget();
}

engine::Task<> TeamBrawlOffMode::RegularGameAsync(int run) {
    if (_towerHelper) _towerHelper->EnableTowerHelper();
    if (_charactersController) _charactersController->AddCharacters();
    // Adding the roster can end the start; going on would open the lobby for a level already given
    // up.
    if (!IsCurrentRun(run)) co_return;
    // Hidden through lobby and fly-over; the level's play shows it again.
    if (_levelSettings) _levelSettings->gameObject()->SetActive(false);
    if (_showLobby && _prepareController) {
        co_await _prepareController->ShowPrepareAsync();
        if (!IsCurrentRun(run)) co_return;
    }
    EnableCameraCanvasPainting();
    if (_flyCam && _levelPresenter) {
        co_await _levelPresenter->StartPresentAsync();
        if (!IsCurrentRun(run)) co_return;
    }
    Play();
    // An open try-weapon panel stops scaled time, so the timer started next counts as running but
    // keeps its full length until the panel closes.
    if (_uIController) _uIController->ShowTryout();
    if (_levelTimer) _levelTimer->StartTimer();
    if (_analitycTimer) _analitycTimer->StartTimer();
    _isStarting = false;
}

// There is no wait in here, so it finishes inside StartGame's scenario call and needs no run
// check. Unlike the regular game it leaves the settings object visible after EnableUI switched it
// on.
void TeamBrawlOffMode::TestPlayerOnly() {
    AddOnlyPlayer();
    EnableCameraCanvasPainting();
    Play();
    if (_levelTimer) _levelTimer->StartTimer();
    if (_analitycTimer) _analitycTimer->StartTimer();
    _isStarting = false;
}

// The steps both scenarios share, from the level's play to the kill feed.
void TeamBrawlOffMode::Play() {
    if (_levelController) _levelController->PlayLevel();
    if (_cameraFollow) _cameraFollow->EnableFollow();
    if (_charactersController) _charactersController->ActivateCharacters();
    if (_mVPTracker) _mVPTracker->OnMatchStarted();
    if (_playerInput) _playerInput->EnablePlayerInput();
    if (_killInfo) _killInfo->EnableInfo();
}

// The shares are ordered by team index: {0.1, 0.6, 0.2, 0.1} puts team 1 in the lead.
void TeamBrawlOffMode::OnPaintCalculated(std::array<float, 4> shares) {
    if (_uIController) _uIController->UpdateProgressBar(shares);
}



// Also runs for a start that was given up before _onStarted, so listeners can get the end without
// a start. _onEnded comes last, when map, HUD and timer are already off.
void TeamBrawlOffMode::EndGame() {
    GameController::EnableCameraCanvas(false);
    if (_cameraFollow) _cameraFollow->DisableFollow();
    engine::Input::multiTouchEnabled(false);
    if (_towerHelper) _towerHelper->OnHideLevel();
    DisableMap();
    DisableUI();
    _onEnded.Invoke();
}

void TeamBrawlOffMode::DisableMap() {
    if (!_paint) return;
    if (PaintCalculate* counter = _paint->PaintCalculator())
        counter->OnPaintCalculated.Remove(this, &TeamBrawlOffMode::OnPaintCalculated);
    _paint->SetEnabled(false);
}

void TeamBrawlOffMode::DisableUI() {
    if (_levelSettings) {
        _levelSettings->EnableIcon(false);
        _levelSettings->CloseWindow();
        _levelSettings->gameObject()->SetActive(false);
    }
    if (_uIController) _uIController->HideProgressBar();
    if (_levelTimer) _levelTimer->StopTimer();
}

}  // namespace Tolvern
