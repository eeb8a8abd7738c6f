#include "match/Targets.h"

namespace Tolvern {

// The registrations by the tower and turret spawners, roaming points and boxes subscribe here
// as those kinds come into the game.
Targets& Targets::_() {
    static Targets targets;
    return targets;
}

void Targets::ClearAllTargets() {
    _characters.Clear();
    _towers.Clear();
    _turrets.Clear();
    _movePoints.Clear();
    _lootBoxes.Clear();
    _tokens.Clear();
}

}  // namespace Tolvern
