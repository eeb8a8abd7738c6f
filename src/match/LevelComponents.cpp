/*
 * Keeps level progress counters apart from the level controller's own and puts the static ones
 * back on a reset. The rotator counts a map, then hands the first level name to the controller;
 * its arena report reads those same counters.
 */
#include "match/LevelComponents.h"

#include "core/Game.h"
#include "engine/log/Debug.h"
#include "match/LevelController.h"
#include "platform/ITolvernAnalytics.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

void LevelCountData::ResetStatics() {
    _levelCount = 0;
    _levelNumber = 0;
    _isTutorialDone = false;
    _hasWinLevels = false;
}

void LevelRotator::ResetStatics() {
    _levelCounter = 0;
    _isTutorialDone = false;
}

void LevelRotator::SetTutorialDone(bool done) {
    _isTutorialDone = done;
    if (!done) _levelNumber = 0;
}

void LevelRotator::IncreaseLevelNumber() {
    // With four names, 2 goes to 3 and 3 goes to 1: the wrap skips 0.
    if (_levelNumber < LevelAmount() - 1) {
        ++_levelNumber;
    } else {
        _levelNumber = 1;
        ++_levelLoop;
    }
}

engine::Task<> LevelRotator::LoadNextMap() {
    // Counted before the check, so a call that ends in the error below still counts.
    ++_levelCounter;
    if (_levelLoader == nullptr || _levelNames.empty()) {
        engine::Debug::LogError("LevelRotator: no level controller or no level names to load");
        co_return;
    }
    co_await _levelLoader->LoadLevelAsync(_levelNames[0]);
}

void LevelRotator::AnalitycsLevelStartedY() {
    if (!Game::Analytics) return;
    Game::Analytics->LevelStartedY(_levelNumber, _levelCounter, _levelLoop, "arena_" + std::to_string(_levelNumber),
                                   WeaponManager::PlayerWeapon());
}

}  // namespace Tolvern
