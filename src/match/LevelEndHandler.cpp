/*
 * Turns the end of a match into an ending that runs once. The timer and tower handlers decide the
 * outcome, send the analytics report and note the result, then go through PlayerTeamWin or
 * PlayerTeamLose, which start a coroutine that waits, books the rewards and opens the result
 * screen. LeaveLevel takes its own path to the main menu with no result screen, and TutorialDone
 * finishes within one call, without the wait. They all pass BeginEnding, whose _isEnding flag
 * stays up after the ending is over, until the event before a level load clears it.
 */
#include "match/LevelEndHandler.h"

#include <vector>

#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "characters/PlayerWinRank.h"
#include "core/AllSavesInit.h"
#include "core/Game.h"
#include "core/GameController.h"
#include "economy/wallets/WinCounter.h"
#include "engine/log/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/CharactersController.h"
#include "match/GameMode.h"
#include "match/ITower.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "platform/ITolvernAnalytics.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "ui/SoundHolder.h"
#include "ui/UIController.h"
#include "ui/WinController.h"
#include "ui/haptics/VibrationController.h"

namespace Tolvern {

namespace {

// Analytics may be absent; the ending then goes on unreported.
void Report(bool win, const std::string& reason, GameMode mode) {
    if (Game::Analytics) Game::Analytics->TBEndLevel(win, reason, mode, 0, 0, 1);
}

bool Online() {
    return Saves::GameTime::IsConnectedToInternet;
}

}  // namespace

// While the handler is disabled a level load does not reach ClearEnding, so _isEnding keeps its
// value.
void LevelEndHandler::OnEnable() {
    LevelController::OnBeforeLoadLevel.Add(this, &LevelEndHandler::ClearEnding);
}

void LevelEndHandler::OnDisable() {
    LevelController::OnBeforeLoadLevel.Remove(this, &LevelEndHandler::ClearEnding);
}

// The caller that gets true owns the ending and must carry it through, because only ClearEnding
// lowers the flag again.
bool LevelEndHandler::BeginEnding(const std::string& what) {
    if (_isEnding) {
        engine::Debug::LogWarning("Match end: " + what + " ignored, the match is already ending");
        return false;
    }
    _isEnding = true;
    return true;
}

// The connection is tested before anything else, so offline no winner is picked, no characters are
// destroyed and the report comes from LeaveSequence instead.
void LevelEndHandler::OnTimerEnd() {
    if (!Online()) {
        LeaveLevel();
        return;
    }
    // BeginEnding is called here just for its warning line. Returning now keeps a late timer from
    // destroying characters, sending a second report or overwriting the result of the ending that
    // runs.
    if (_isEnding) {
        BeginEnding("timer end");
        return;
    }
    // The index is cast straight to Team, so both must count in the same order. Without a UI
    // controller index 0 wins.
    const int winner = _uIController ? _uIController->GetVictoryTeamIndex() : 0;
    if (_charactersController) _charactersController->DestroyTeamCharactersExclude(static_cast<Team>(winner));
    const bool win = static_cast<Team>(winner) == LevelController::CurrentPlayerTeam();
    Report(win, win ? "more_paint" : "less_paint", GameMode::TeamBrawl);
    // Set before the sequence starts, because RaiseResult reads it after the wait. It holds the
    // winning team, which on a loss is not the player's.
    _timerWinner = static_cast<Team>(winner);
    if (win)
        PlayerTeamWin();
    else
        PlayerTeamLose();
}

// The two sides differ: the player's own tower ends the match at once, while another team's tower
// ends it only when exactly one character is left in CurrentCharacters. With three left the call
// returns before the connection test, so it does not leave the level even offline.
void LevelEndHandler::OnTowerDestroyed(ITower* tower) {
    if (tower == nullptr) return;
    Player* player = InputInit::Player.Get();
    const Team playerTeam = player ? player->Team() : LevelController::CurrentPlayerTeam();
    if (tower->Team() != playerTeam) {
        if (_charactersController == nullptr || _charactersController->CurrentCharacters.size() != 1) return;
        if (!Online()) {
            LeaveLevel();
            return;
        }
        if (_isEnding) {
            BeginEnding("towers win");
            return;
        }
        Report(true, "destroy_all_towers", GameMode::TeamBrawl);
        _towerResult = 1;
        PlayerTeamWin();
        return;
    }
    if (!Online()) {
        LeaveLevel();
        return;
    }
    if (_isEnding) {
        BeginEnding("player tower destroyed");
        return;
    }
    Report(false, "player_tower_destroyed", GameMode::TeamBrawl);
    _towerResult = -1;
    PlayerTeamLose();
}

// Shared start of the win and loss sequences: the clock stops at once, so it cannot run out during
// the wait, and listeners hear the game over only after kEndWait.
engine::IEnumerator LevelEndHandler::EndSequence() {
    if (_levelTimer) _levelTimer->StopTimer();
    co_yield engine::WaitForSeconds(kEndWait);
    _onGameOver.Invoke();
}

void LevelEndHandler::PlayerTeamWin() {
    if (!BeginEnding("win")) return;
    StartCoroutine(WinSequence());
}

void LevelEndHandler::PlayerTeamLose() {
    if (!BeginEnding("loss")) return;
    StartCoroutine(LoseSequence());
}

engine::IEnumerator LevelEndHandler::WinSequence() {
    // Resumes when the nested sequence has finished. The batch below is opened after it, so no
    // write is held back during the two seconds of waiting.
    co_yield EndSequence();
    // The match's rewards (statistics, cups, the box put into a slot) reach the store together.
    engine::PlayerPrefsBatch rewards;
    engine::Debug::Log("Player Team Win");
    // Copied before UnloadLevel, so the result screen's list does not depend on what unloading
    // does to the controller's own.
    const std::vector<ICharacter*> podium =
        _charactersController ? _charactersController->PlayerTeammates : std::vector<ICharacter*>{};
    if (_levelController) _levelController->UnloadLevel();
    if (_playerWinRank) _playerWinRank->IncreaseWinRank();
    if (_sounds) _sounds->PlayVictirySound();
    VibrationController::TryPlayPreset(engine::HapticPreset::Success);
    if (_winCounter) _winCounter->IncreaseWinsCount();
    if (_levelController) {
        _levelController->IncreaseLevelNumber();
        _levelController->SetHasWinLevels(true);
    }
    if (AllSavesInit* saves = AllSavesInit::_.Get()) saves->SaveGamePlayerStats();
    RaiseResult();
    if (_winController) _winController->ShowWinField(podium, Game::PlayedLevelsCounter);
}

// Same order as WinSequence. The level number advances on a loss too, but no win is counted, the
// has-win flag is not set and the player stats are not saved here.
engine::IEnumerator LevelEndHandler::LoseSequence() {
    co_yield EndSequence();
    engine::PlayerPrefsBatch rewards;  // one commit for the match's results
    engine::Debug::Log("Player Team Lose");
    const std::vector<ICharacter*> podium =
        _charactersController ? _charactersController->PlayerTeammates : std::vector<ICharacter*>{};
    if (_levelController) _levelController->UnloadLevel();
    if (_playerWinRank) _playerWinRank->DecreaseWinRank();
    if (_sounds) _sounds->PlayLoseSound();
    VibrationController::TryPlayPreset(engine::HapticPreset::Failure);
    if (_levelController) _levelController->IncreaseLevelNumber();
    RaiseResult();
    if (_winController) _winController->ShowLoseField(podium, Game::PlayedLevelsCounter);
}

// A timer end raises only _onTeamWin, with the winner even when the player lost; a tower end
// raises only _onMatchWon or _onMatchLose. When PlayerTeamWin or PlayerTeamLose was called
// directly, both values are unset and nothing is raised. Both are reset so that a result is
// announced once.
void LevelEndHandler::RaiseResult() {
    if (_timerWinner) _onTeamWin.Invoke(*_timerWinner);
    if (_towerResult > 0) _onMatchWon.Invoke();
    if (_towerResult < 0) _onMatchLose.Invoke();
    _timerWinner.reset();
    _towerResult = 0;
}

// Runs without a coroutine, so the result screen is asked for before the call returns. It leaves
// the win rank alone and raises no team or tower result.
void LevelEndHandler::TutorialDone() {
    if (!BeginEnding("tutorial done")) return;
    engine::PlayerPrefsBatch rewards;  // one commit for the match's results
    _onGameOver.Invoke();
    // Taken before the other teams' characters are destroyed and the level is unloaded.
    const std::vector<ICharacter*> podium =
        _charactersController ? _charactersController->PlayerTeammates : std::vector<ICharacter*>{};
    if (_charactersController) _charactersController->DestroyTeamCharactersExclude(LevelController::CurrentPlayerTeam());
    if (_levelController) _levelController->UnloadLevel();
    if (_winCounter) _winCounter->IncreaseWinsCount();
    if (_sounds) _sounds->PlayVictirySound();
    Report(true, "tutorial_done", GameMode::Tutorial);
    if (_levelController) _levelController->IncreaseLevelNumber();
    if (_winController) _winController->ShowWinField(podium, Game::PlayedLevelsCounter);
}

void LevelEndHandler::LeaveLevel() {
    if (!BeginEnding("leave")) return;
    StartCoroutine(LeaveSequence());
}

// The cups waiting to be added are zeroed, so leaving forfeits them. The menu opens only once
// CurrentLevel is null, checked once per frame; with no level loaded it opens straight away.
engine::IEnumerator LevelEndHandler::LeaveSequence() {
    if (_levelController) _levelController->UnloadLevel();
    Saves::PlayerPrefsExtension::SetInt(kCupsKey, 0);
    _onGameOver.Invoke();
    _onLeaveButton.Invoke();
    // The connection is read again here, which is how a forced exit is told apart from one the
    // player chose.
    Report(false, Online() ? "leave_match" : "no_connection", Game::LastMode);
    while (LevelController::CurrentLevel() != nullptr) co_yield nullptr;
    GameController::GoToMaintMenu();
}

}  // namespace Tolvern
