#pragma once
// Deathmatch: four teams, team brawl's bot targeting and no territory bar; every kill by a
// character scores a point for its team (TeamScore) and the first team to the target wins.
// Enabling the starter loads the level and sets up map, UI and roster, then plays the lobby and
// the fly-over (each when switched on) and starts play; disabling it runs the end step. The
// match clock is set to 999 s and never started: a deathmatch has no time limit, and the
// respawn rules, which read the clock, always find time for the player to come back.
#include <string>
#include <vector>

#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "match/GameModeStarter.h"

namespace Tolvern {

class CameraFollow;
class InputInit;
class KillInfoField;
class LevelEndHandler;
class LevelPresenter;
class LevelSettings;
class LevelTimer;
class MVPTracker;
class PrepareController;
class UIController;

class DeathmatchMode : public GameModeStarter {
public:
    static constexpr float kMatchSeconds = 999;
    static constexpr const char* kWinReason = "team_win";
    static constexpr const char* kLoseReason = "team_lose";
    // The level name of the start and finish reports.
    static constexpr const char* kLevelName = "deathmatch";

    // --- scene values
    UIController* _uIController = nullptr;
    InputInit* _playerInput = nullptr;
    LevelSettings* _levelSettings = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    PrepareController* _prepareController = nullptr;
    LevelPresenter* _levelPresenter = nullptr;
    MVPTracker* _mVPTracker = nullptr;
    KillInfoField* _killInfo = nullptr;
    LevelTimer* _levelTimer = nullptr;
    engine::SceneEvent<> _onStarted;
    engine::SceneEvent<> _onEnded;
    std::vector<std::string> _levelNames;  // only the first is loaded
    LevelEndHandler* _levelEndHandler = nullptr;

    GameMode Mode() const override { return GameMode::Deathmatch; }
    int TeamsOnMap() const override { return 4; }

    // Bound to the score keeper's win: the player's team's win is a win, any other a loss; the
    // level-end report says which.
    void OnTeamWin(::Tolvern::Team team);


protected:
    const char* StarterName() const override { return "DeathmatchMode"; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> StartSequence(int run);
    void StartGame(int run);
    void EnableUI();
    void EnableMap();
    engine::Task<> MatchRoutine(int run);
    void EndGame();

};

}  // namespace Tolvern
