#pragma once
#include <optional>
#include <string>

#include "core/Team.h"

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Coroutine.h"

namespace Tolvern {

class CharactersController;
class ITower;
class LevelController;
class LevelTimer;
class PlayerWinRank;
class SoundHolder;
class UIController;
class WinController;
class WinCounter;

// How a team-brawl match ends: by the timer (largest painted share wins), by towers, or by
// leaving (also any end while offline). One ending per match: an ending that arrives while one
// runs is ignored with a line; the next level's load clears that.
class LevelEndHandler : public engine::Behaviour {
public:
    static constexpr float kEndWait = 2;
    static constexpr const char* kCupsKey = "CupsToAddAfterMatch";

    // --- scene values
    SoundHolder* _sounds = nullptr;
    LevelTimer* _levelTimer = nullptr;
    LevelController* _levelController = nullptr;
    CharactersController* _charactersController = nullptr;
    UIController* _uIController = nullptr;
    WinController* _winController = nullptr;
    WinCounter* _winCounter = nullptr;
    PlayerWinRank* _playerWinRank = nullptr;
    engine::SceneEvent<> _onGameOver;
    engine::SceneEvent<> _onLeaveButton;
    // A team brawl's result as the result screen opens: the timer's winning team, or the
    // player's team winning or losing by towers.
    engine::SceneEvent<::Tolvern::Team> _onTeamWin;
    engine::SceneEvent<> _onMatchWon;
    engine::SceneEvent<> _onMatchLose;

    void OnTimerEnd();
    void OnTowerDestroyed(ITower* tower);
    void LeaveLevel();
    void PlayerTeamWin();
    void PlayerTeamLose();
    void TutorialDone();
    bool IsEnding() const { return _isEnding; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // False, with a line, when an ending already runs.
    bool BeginEnding(const std::string& what);
    void ClearEnding() {
        _isEnding = false;
        _timerWinner.reset();
        _towerResult = 0;
    }
    void RaiseResult();
    engine::IEnumerator EndSequence();
    engine::IEnumerator WinSequence();
    engine::IEnumerator LoseSequence();
    engine::IEnumerator LeaveSequence();

    bool _isEnding = false;
    std::optional<::Tolvern::Team> _timerWinner;
    int _towerResult = 0;  // 1 won by towers, -1 lost by towers
};

}  // namespace Tolvern
