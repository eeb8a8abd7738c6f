#pragma once
// The offline team brawl: four teams paint and fight for the largest share or the towers.
// Enabling the starter loads the level and sets up map, HUD, timer and roster, then plays the
// lobby and the fly-over (each when switched on) and starts play; disabling it runs the end
// step, which leaves the level to the match end.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "match/GameModeStarter.h"
#include "weapons/WeaponType.h"

namespace Tolvern {

class CameraFollow;
class InputInit;
class KillInfoField;
class LevelPresenter;
class LevelSettings;
class LevelTimer;
class MVPTracker;
class PrepareController;
class TowerHelper;
class UIController;

class TeamBrawlOffMode : public GameModeStarter {
public:
    static constexpr const char* kLevelName = "team_brawl";

    // --- scene values
    UIController* _uIController = nullptr;
    LevelTimer* _levelTimer = nullptr;
    TowerHelper* _towerHelper = nullptr;
    InputInit* _playerInput = nullptr;
    LevelSettings* _levelSettings = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    PrepareController* _prepareController = nullptr;
    LevelPresenter* _levelPresenter = nullptr;
    MVPTracker* _mVPTracker = nullptr;
    KillInfoField* _killInfo = nullptr;
    engine::SceneEvent<> _onStarted;
    engine::SceneEvent<> _onEnded;
    std::vector<std::string> _levelNames;  // only the first is loaded

    GameMode Mode() const override { return GameMode::TeamBrawl; }
    int TeamsOnMap() const override { return 4; }

    // The territory counter's shares go to the HUD bar, where the match end reads the winner.
    void OnPaintCalculated(std::array<float, 4> shares);


protected:
    const char* StarterName() const override { return "TeamBrawlOffMode"; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> StartSequence(int run);
    void StartGame(int run);
    static WeaponType ReportedWeapon();
    void EnableUI();
    void EnableMap();
    void DisableMap();
    void DisableUI();
    void EndGame();
    // The scenarios: the regular match and the player alone (a test start).
    void RegularGame();
    engine::Task<> RegularGameAsync(int run);
    void TestPlayerOnly();
    void Play();

    std::function<void()> _currentScenario;
};

}  // namespace Tolvern
