/*
 * Runs an offline royal battle from enabling to disabling. A start passes through three chained
 * tasks: the first loads the level and checks its parts, the second sets up paint, zone,
 * characters and tokens and may show the lobby, and the third plays the fly-over and then releases
 * the zone, the characters and the player's input. The tasks carry the number of their run and
 * compare it after waits, so a start that has been overtaken stops instead of touching a later
 * match. Disabling ends pending starts and switches the match's objects off again.
 */
#include "match/BattleRoyalOffMode.h"

#include <memory>

#include "characters/BattleRoyalTargetAI.h"
#include "characters/Input/InputInit.h"
#include "characters/TargetProvider.h"
#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "match/BRCharacters.h"
#include "match/CharactersController.h"
#include "match/GameModeLoader.h"
#include "match/LevelComponents.h"
#include "match/LevelController.h"
#include "match/PlayerPoint.h"
#include "match/PoisonCharacters.h"
#include "match/PoisonController.h"
#include "match/RbTokenContainer.h"
#include "match/RoyalBattleLevel.h"
#include "match/RoyalBattleLevelComponents.h"
#include "match/Targets.h"
#include "paint/ColorPainter.h"
#include "paint/PaintCalculate.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "platform/ITolvernAnalytics.h"
#include "ui/AliveCounter.h"
#include "ui/CameraFollow.h"
#include "ui/KillInfoField.h"
#include "ui/LevelPresenter.h"
#include "ui/LevelSettings.h"
#include "ui/PrepareController.h"
#include "ui/UIController.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

RbTokenContainer* BattleRoyalOffMode::TokenContainer() const {
    return _levelComponents ? _levelComponents->RbTokenContainer() : nullptr;
}

PoisonController* BattleRoyalOffMode::Poison() const {
    return _levelComponents ? _levelComponents->PoisonController() : nullptr;
}

RoyalBattleLevel* BattleRoyalOffMode::BattleLevel() const {
    return dynamic_cast<RoyalBattleLevel*>(CurrentLevel());
}

void BattleRoyalOffMode::_CheatsIncZoneSpeed() {
    if (PoisonController* zone = Poison()) zone->CheatsIncZoneSpeed();
}

// BeginStart supplies the run number that the tasks below carry along. The task is not awaited, so
// enabling returns while the level may still be loading.
void BattleRoyalOffMode::OnEnable() { EnableAsync(BeginStart()).Forget(); }

engine::Task<> BattleRoyalOffMode::EnableAsync(int run) {
    Game::LastMode = GameMode::RoyalBattle;
    BoxesDestroyedByPlayer = 0;
    IsActive = true;
    // Cleared before the load, so that TokenContainer and Poison give null rather than parts of
    // the previous level while the new one is on its way.
    _levelComponents = nullptr;
    if (_brCharacters) _brCharacters->ResetMatch();
    TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));
    ColorHolder::RanndomizeColors(TeamsOnMap());
    if (_paint && _paint->PaintColor()) _paint->PaintColor()->SwitchPaintMaterials(true);
    const bool loaded = co_await LoadFirstLevel(run, _levelNames);
    if (!loaded) co_return;
    _levelComponents = CurrentLevel()->gameObject()->GetComponent<RoyalBattleLevelComponents>();
    // Checked once here; StartGame and OnPrepareDone then use the zone and the token container
    // without testing them when they begin.
    if (!_levelComponents || !Poison() || !TokenContainer()) {
        engine::Debug::LogError("BattleRoyalOffMode: the level \"" + _levelNames[0] +
                                "\" has no RoyalBattleLevelComponents with a token container and a poison zone");
        AbandonStart();
        co_return;
    }
    // Not awaited, so the started event below does not wait for the lobby or the fly-over.
    // StartGame may give the start up when the team has no spawn point, and the run check then
    // keeps the event from being raised.
    StartGame(run).Forget();
    if (!IsCurrentRun(run)) co_return;
    if (_killInfo) _killInfo->EnableInfo();
    _onStarted.Invoke();
}

engine::Task<> BattleRoyalOffMode::StartGame(int run) {
    if (_playerInput) _playerInput->SetDefaultPlayer();
    Level* level = CurrentLevel();
    LevelCountData::IncreaseLevelCount();
    LevelCountData::SetLevelNumber(level->LevelNumber());
    if (_analitycTimer) _analitycTimer->ResetTimer();
    ColorHolder::RanndomizeColors(TeamsOnMap());
    InitPaintables(level);
    PoisonController* zone = Poison();
    zone->AddMovePoints(level->MovePoints());
    zone->AddPaintables(level->PaintableObjects());

    const Team playerTeam = static_cast<Team>(engine::Random::Range(1, 9));
    bool hasPoint = false;
    for (PlayerPoint* point : level->SpawnPoints()) hasPoint = hasPoint || point->Team() == playerTeam;
    // Tested before the team is set and the roster filled, so a start given up here leaves no
    // characters behind.
    if (!hasPoint) {
        engine::Debug::LogError("BattleRoyalOffMode: the level \"" + _levelNames[0] + "\" has no spawn point of " +
                                ::Tolvern::ToString(playerTeam) + ", the player's team");
        AbandonStart();
        co_return;
    }
    LevelController::SetCurrentPlayerTeam(playerTeam);
    if (_charactersController) _charactersController->AddCharacters();
    if (!IsCurrentRun(run)) co_return;
    if (_aliveCounter) {
        _aliveCounter->Enable(true);
        // Must follow AddCharacters, since the number shown is the count of characters listed by
        // then.
        _aliveCounter->SetPlayersLeft(Targets::_().Characters().Count());
    }
    if (_levelPresenter) _levelPresenter->SetPresentPoints(level->PresentPoints());
    if (_cameraFollow) _cameraFollow->DisableFollow();
    if (Game::Analytics)
        Game::Analytics->LevelStartedY(level->LevelNumber(), Game::PlayedLevelsCounter, 1, kLevelName,
                                       WeaponManager::CurrentGun() ? WeaponManager::PlayerWeapon() : WeaponType::Pistol);
    TokenContainer()->GenerateTokens();
    if (_showLobby && _prepareController) {
        co_await _prepareController->ShowPrepareAsync();
        // The mode may have been disabled or started again while the lobby was open; going on
        // would act on the wrong match.
        if (!IsCurrentRun(run)) co_return;
    }
    OnPrepareDone(run).Forget();
}

engine::Task<> BattleRoyalOffMode::OnPrepareDone(int run) {
    PoisonController* zone = Poison();
    zone->PreparePoison();
    GameController::EnableCameraCanvas(true);
    if (_flyCam && _levelPresenter) {
        co_await _levelPresenter->StartPresentAsync();
        // The zone pointer was taken before the fly-over and belongs to the level. If the level
        // has gone in the meantime it must not be used, so the zone is looked up again as well as
        // the run.
        if (!IsCurrentRun(run) || !Poison()) co_return;
    }
    if (_levelController) _levelController->PlayLevel();
    zone->EnablePoison();
    if (_poisonCharacters) {
        // The zone is handed over before the damage is enabled, so the damage has one to read from
        // the start.
        _poisonCharacters->Controller = zone;
        _poisonCharacters->SetEnabled(true);
    }
    if (_levelSettings) {
        _levelSettings->EnableIcon(true);
        _levelSettings->gameObject()->SetActive(true);
    }
    if (_cameraFollow) _cameraFollow->EnableFollow();
    if (_charactersController) _charactersController->ActivateCharacters();
    if (_playerInput) _playerInput->EnablePlayerInput();
    if (_analitycTimer) _analitycTimer->StartTimer();
    if (_uIController) _uIController->ShowTryout();
    // The start counts as finished only here, once the characters and the player's input are live.
    _isStarting = false;
}

// Every paintable is registered for its colours, but the counter itself stays off: this mode
// counts no territory.
void BattleRoyalOffMode::InitPaintables(Level* level) {
    if (!_paint) return;
    if (PaintCalculate* counter = _paint->PaintCalculator()) {
        counter->SetPaintablesCustomColor(level->BorderColor());
        for (PaintableObject* paintable : level->PaintableObjects()) counter->AddPaintale(paintable);
    }
    _paint->SetEnabled(true);
    if (PaintCalculate* counter = _paint->PaintCalculator()) counter->SetEnabled(false);
    // The old navigation data is removed first, or characters could still path over the previous
    // level's mesh next to the new one.
    engine::NavMesh::RemoveAllNavMeshData();
    if (level->NavMeshData()) engine::NavMesh::AddNavMeshData(level->NavMeshData());
}

void BattleRoyalOffMode::OnDisable() {
    // Comes first so that a start still waiting on the load, lobby or fly-over finds its run
    // outdated and does not switch things back on after EndGame. Listeners of the ended event
    // still see IsActive as true.
    EndStarts();
    EndGame();
    if (_killInfo) _killInfo->DisableInfo();
    _onEnded.Invoke();
    IsActive = false;
}

// Disabling can come at any stage of a start, so this also switches off things that OnPrepareDone
// may not have reached, and each scene object is tested before use.
void BattleRoyalOffMode::EndGame() {
    GameController::EnableCameraCanvas(false);
    if (_cameraFollow) _cameraFollow->DisableFollow();
    engine::Input::multiTouchEnabled(false);
    if (_paint) _paint->SetEnabled(false);
    if (_aliveCounter) _aliveCounter->Enable(false);
    if (_levelSettings) {
        _levelSettings->EnableIcon(false);
        _levelSettings->CloseWindow();
        _levelSettings->gameObject()->SetActive(false);
    }
    // The zone goes with its level: the damage must not keep reading it.
    if (_poisonCharacters) {
        _poisonCharacters->Controller = nullptr;
        _poisonCharacters->SetEnabled(false);
    }
}



}  // namespace Tolvern
