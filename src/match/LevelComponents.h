#pragma once
// The small components a level scene carries beside its Level.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class Level;
class LevelController;
class MovePoint;
class PaintablePlatform;

// A level scene's reference to its level, for the scene's own parts.
class LevelComponents : public engine::Behaviour {
public:
    ::Tolvern::Level* _level = nullptr;  // scene value
    ::Tolvern::Level* Level() const { return _level; }
};

// The level's roaming points as the scene lists them; adding and removing lists changes nothing.
class LevelMovePoints : public engine::Behaviour {
public:
    std::vector<MovePoint*> _currentPoints;  // scene value
    void AddPoints(const std::vector<MovePoint*>&) {}
    void RemovePoints() {}
};

// The level's paintable floors as the scene lists them.
class LevelPlatforms : public engine::Behaviour {
public:
    std::vector<PaintablePlatform*> _currentPlatforms;  // scene value
};

// Level progress kept apart from the level controller. Nothing reads it; the royal-battle start
// counts its levels here. The engine's reset puts it back.
class LevelCountData {
public:
    static int LevelCount() { return _levelCount; }
    static int LevelNumber() { return _levelNumber; }
    static bool IsTutorialDone() { return _isTutorialDone; }
    static bool HasWinLevels() { return _hasWinLevels; }
    static void SetLevelCount(int count) { _levelCount = count; }
    static void IncreaseLevelCount() { ++_levelCount; }
    static void SetLevelNumber(int number) { _levelNumber = number; }
    static void SetTutorialDone(bool done) { _isTutorialDone = done; }
    static void SetHasWinLevels(bool won) { _hasWinLevels = won; }
    static void ResetStatics();

private:
    static inline int _levelCount = 0;
    static inline int _levelNumber = 0;
    static inline bool _isTutorialDone = false;
    static inline bool _hasWinLevels = false;
};

// A twin of the level controller's progress counters that only scene events reach: it loads
// the first of its levels and reports arena level starts.
class LevelRotator : public engine::Behaviour {
public:
    // --- scene values
    LevelController* _levelLoader = nullptr;
    std::vector<std::string> _levelNames;

    static int LevelCounter() { return _levelCounter; }
    static bool IsTutorialDone() { return _isTutorialDone; }
    int LevelNumber() const { return _levelNumber; }
    int LevelLoop() const { return _levelLoop; }
    bool HasWinLevels() const { return _hasWinLevels; }
    int LevelAmount() const { return static_cast<int>(_levelNames.size()); }

    void SetLevelCount(int count) { _levelCounter = count; }
    void SetLevelNumber(int number) { _levelNumber = number; }
    void SetLevelLoop(int loop) { _levelLoop = loop; }
    void SetHasWinLevels(bool won) { _hasWinLevels = won; }
    // A tutorial not done starts the levels over.
    void SetTutorialDone(bool done);
    // +1 below the last level, else back to 1 with one more loop.
    void IncreaseLevelNumber();
    // Counts a level played, then loads the first level name through the level controller.
    engine::Task<> LoadNextMap();
    void AnalitycsLevelStartedY();

    static void ResetStatics();

private:
    static inline int _levelCounter = 0;
    static inline bool _isTutorialDone = false;
    int _levelNumber = 0;
    int _levelLoop = 0;
    bool _hasWinLevels = false;
};

}  // namespace Tolvern
