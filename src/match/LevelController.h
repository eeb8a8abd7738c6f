#pragma once
#include <string>
#include <vector>

#include "core/Team.h"
#include "engine/core/GameState.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/storage/Addressables.h"
#include "engine/tasks/Task.h"
#include "match/Level.h"

namespace Tolvern {

class PaintCalculate;
class SoundHolder;

// Brings levels into the running game and takes them out again, and keeps the player's level
// progress counters, which the save layer loads at start and writes back.
//
// A load that fails (an unknown address, or a scene without a level because its document was
// refused) logs its error, hides the loading screen, leaves CurrentLevel absent and ends the
// running mode's start, which brings the player back to the menu: callers that await the load
// read CurrentLevel to know whether there is a match to play.
class LevelController : public engine::Behaviour {
public:
    // --- scene values
    SoundHolder* _sounds = nullptr;
    PaintCalculate* _paintableController = nullptr;
    engine::SceneEvent<> _onLevelActivated;
    engine::SceneEvent<> _onPlayLevel;  // not raised: PlayLevel raises the level's own event
    engine::SceneEvent<> _onHideLevel;
    std::vector<std::string> _levelNames;

    static inline engine::StaticEvent<> OnLevelLoaded;
    static inline engine::StaticEvent<> OnBeforeLoadLevel;
    static inline engine::StaticEvent<> OnLevelAfterUnload;
    engine::Event<> OnLevelBeforeUnload;

    // Loads the level scene at `address` additively behind the loading screen and activates it.
    engine::Task<> LoadLevelAsync(std::string address);
    // Starts the unload and returns at once; the level is gone once CurrentLevel reads absent.
    void UnloadLevel();
    void PlayLevel();
    // Switches the first-match win help off whatever the player has won so far.
    void FirstLevelHack(int levelCount, Team playerTeam);
    void IncreaseLevelNumber();
    void AnalitycsLevelStartedY();

    int LevelAmount() const { return static_cast<int>(_levelNames.size()); }
    int LevelNumber() const { return _levelNumber; }
    int LevelLoop() const { return _levelLoop; }
    bool IsTutorialDone() const { return _isTutorialDone; }
    bool HasWinLevels() const { return _hasWinLevels; }

    void SetLevelNumber(int levelNumber) { _levelNumber = levelNumber; }
    void SetLevelLoop(int levelLoop) { _levelLoop = levelLoop; }
    void SetHasWinLevels(bool hasWinLevels) { _hasWinLevels = hasWinLevels; }
    // A tutorial not done starts the levels over.
    void SetTutorialDone(bool isTutorialDone) {
        _isTutorialDone = isTutorialDone;
        if (!isTutorialDone) _levelNumber = 0;
    }

    // The match-wide slots: the level in play (absent once its scene is gone) and the player's team.
    static Level* CurrentLevel() { return _currentLevel.Get(); }
    static void SetCurrentLevel(Level* level) { _currentLevel = level; }
    static Team CurrentPlayerTeam() { return _currentPlayerTeam; }
    static void SetCurrentPlayerTeam(Team team) { _currentPlayerTeam = team; }
    // Puts the slots back (engine reset).
    static void ResetStatics();

    const engine::SceneInstance* CurrentSceneInstance() const {
        return _hasSceneInstance ? &_currentSceneInstance : nullptr;
    }

private:
    engine::Task<Level*> LoadLevel(std::string address);
    engine::Task<> Unload();
    engine::Task<> UnloadCurrentScene();
    void FreeingMem();
    void FailLoad(const std::string& address);

    static inline engine::Handle<Level> _currentLevel;
    static inline Team _currentPlayerTeam = Team::Team1;

    engine::SceneInstance _currentSceneInstance;
    bool _hasSceneInstance = false;
    int _levelNumber = 0;
    int _levelLoop = 0;
    bool _isTutorialDone = false;
    bool _hasWinLevels = false;
};

// Turns two of the controller's code events into scene-bound events.
class LevelControllerObserver : public engine::Behaviour {
public:
    LevelController* _levelController = nullptr;
    engine::SceneEvent<> _onLevelLoaded;
    engine::SceneEvent<> _onLevelBeforeUnload;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelLoaded() { _onLevelLoaded.Invoke(); }
    void LevelBeforeUnload() { _onLevelBeforeUnload.Invoke(); }
};

}  // namespace Tolvern
