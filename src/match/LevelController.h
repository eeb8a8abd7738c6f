#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// Brings levels into the running game and keeps the player's level progress counters, which
// the save layer loads at start and writes back.
class LevelController : public engine::Behaviour {
public:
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

private:
    int _levelNumber = 0;
    int _levelLoop = 0;
    bool _isTutorialDone = false;
    bool _hasWinLevels = false;
};

}  // namespace Tolvern
