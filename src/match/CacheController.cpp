#include "match/CacheController.h"

namespace Tolvern {

// The registrations (paintables, platforms, towers, turrets, boxes, characters) subscribe here
// as the registering kinds come into the game.
CacheController::CacheController() = default;

void CacheController::ClearAll() {
    _characters.Clear();
    _paintables.Clear();
    _platforms.Clear();
    _towers.Clear();
    _turrets.Clear();
    _lootboxes.Clear();
}

}  // namespace Tolvern
