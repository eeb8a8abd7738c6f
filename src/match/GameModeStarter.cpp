/*
 * Shared steps of a match's start: setting colours, bot targeting and paint for the mode, loading
 * the first level, and giving up when that fails. Loading is asynchronous, so a start carries a
 * run number that is checked after the wait: the starter may have been switched off or started
 * again meanwhile. A failed load ends in AbandonStart, which unloads what is there and returns to
 * the menu.
 */
#include "match/GameModeStarter.h"

#include <memory>
#include <string>

#include "characters/BattleRoyalTargetAI.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/TargetProvider.h"
#include "characters/TeamBrawlTargetAI.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "engine/log/Debug.h"
#include "match/CharactersController.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/PlayerExtension.h"
#include "match/Targets.h"
#include "paint/ColorPainter.h"
#include "paint/PaintManager.h"
#include "platform/AnalitycTimer.h"
#include "platform/ITolvernAnalytics.h"

namespace Tolvern {

Level* GameModeStarter::CurrentLevel() {
    return LevelController::CurrentLevel();
}

void GameModeStarter::EnableCameraCanvasPainting() {
    GameController::EnableCameraCanvas(true);
    if (_paint) _paint->SetEnabled(true);
}

void GameModeStarter::AddOnlyPlayer() {
    Level* level = CurrentLevel();
    if (!level || level->SpawnPoints().empty()) {
        engine::Debug::LogError("Player-only start: the level has no spawn point");
        return;
    }
    if (_charactersController) _charactersController->SetupPlayer(level->SpawnPoints()[0]);
    if (Player* player = InputInit::Player.Get()) Targets::_().Characters().Add(player);
}

void GameModeStarter::OnApplicationPause(bool paused) {
    Level* level = CurrentLevel();
    if (!level || !level->isActiveAndEnabled() || !Game::Analytics) return;
    if (!paused) {
        Game::Analytics->OnReturnToGame();
        return;
    }
    // Without a timer or a player the report still goes out, with 0 in that place; the cast drops
    // any fraction of the level time.
    const int levelTime = _analitycTimer ? static_cast<int>(_analitycTimer->LevelTime()) : 0;
    Player* player = InputInit::Player.Get();
    const int kills = player ? player->GetKillsAmount() : 0;
    Game::Analytics->OnPaused(levelTime, kills, PlayerExtension::PlayerDeathCount);
}

void GameModeStarter::OnEnable() {
    if (SetsLastMode()) Game::LastMode = Mode();
    ColorHolder::RanndomizeColors(TeamsOnMap());
    // The targeting is shared by all modes, so each enable replaces what the previous mode left.
    // RgbPaint picks both the targeting and the paint materials.
    if (RgbPaint())
        TargetProvider::SetCurrent(std::make_unique<BattleRoyalTargetAI>(Targets::_()));
    else
        TargetProvider::SetCurrent(std::make_unique<TeamBrawlTargetAI>(Targets::_()));
    if (_paint && _paint->PaintColor()) _paint->PaintColor()->SwitchPaintMaterials(RgbPaint());
    GameController::EnableCameraCanvas(true);
}

// A stale run with the starter active means a newer start is under way, and giving up would tear
// that one down. A stale run with the starter off has no successor, so the return to the menu is
// still due.
void GameModeStarter::GiveUpUnlessRestarted(int run) {
    if (IsCurrentRun(run) || !isActiveAndEnabled()) AbandonStart();
}

bool GameModeStarter::HasFirstLevel(const std::vector<std::string>& levelNames) {
    if (_levelController && !levelNames.empty()) return true;
    engine::Debug::LogError(std::string(StarterName()) + ": no level controller or no level to load");
    AbandonStart();
    return false;
}

engine::Task<bool> GameModeStarter::LoadFirstLevel(int run, const std::vector<std::string>& levelNames) {
    // A false result has already abandoned the start, so nothing is left to do here.
    if (!HasFirstLevel(levelNames)) co_return false;
    co_await _levelController->LoadLevelAsync(levelNames[0]);
    // A failed load has logged its error and switched this starter off already.
    if (IsCurrentRun(run) && CurrentLevel()) co_return true;
    GiveUpUnlessRestarted(run);
    co_return false;
}

void GameModeStarter::AbandonStart() {
    // Moving the run number on makes steps still waiting in the old start find themselves out of
    // date.
    ++_run;
    _isStarting = false;
    engine::Debug::Log(std::string(StarterName()) + ": the start is given up, back to the menu");
    // Only this starter's own mode is switched off; if the loader has moved on to another or has
    // none, it is left alone.
    if (GameModeLoader* modes = GameModeLoader::Instance())
        if (modes->CurrentMode() == gameObject()) modes->DisableCurrentMode();
    if (CurrentLevel() && _levelController) _levelController->UnloadLevel();
    GameController::GoToMaintMenu();
}

}  // namespace Tolvern
