#pragma once
// The scripted first match; it does not count as the last mode played. Enabling the starter
// loads the tutorial level and starts its stages; the tower's fall ends it as a won tutorial,
// and the result screen's next button leads on to the first team brawl (or to the menu when
// offline). A level without its tutorial anchor is given up with one error, back at the menu.
#include <string>
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/tasks/Task.h"
#include "match/GameModeStarter.h"

namespace Tolvern {

class CameraFollow;
class InputInit;
class TutorialBots;
class TutorialController;

class TutorialGameMode : public GameModeStarter {
public:
    static constexpr const char* kLevelName = "tutorial";
    static constexpr int kTeams = 3;

    // --- scene values
    InputInit* _playerInput = nullptr;
    CameraFollow* _cameraFollow = nullptr;
    TutorialBots* _bots = nullptr;
    engine::SceneEvent<> _onStarted;
    engine::SceneEvent<> _onEnded;
    std::vector<std::string> _levelNames;  // only the first is loaded
    float _delayAfterTowerDestroyed = 3;

    // --- state
    TutorialController* _controller = nullptr;
    bool IsInTutorialLevel = false;

    bool SetsLastMode() const override { return false; }
    GameMode Mode() const override { return GameMode::Tutorial; }
    int TeamsOnMap() const override { return kTeams; }

    // The result screen's next button while the tutorial is the last match.
    void FromTutorialForceLoadNextMap();
    // Bound to the tower's destroyed event; the scene binds this or the tower's own handler,
    // never both.
    void TowerKilled() { TowerKilledAsync().Forget(); }


protected:
    const char* StarterName() const override { return "TutorialGameMode"; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> EnableAsync(int run);
    void StartGame();
    void EnableMap();
    void EndGame();
    engine::Task<> TowerKilledAsync();

};

}  // namespace Tolvern
