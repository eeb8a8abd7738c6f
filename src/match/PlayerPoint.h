#pragma once
#include "match/SpawnPoint.h"

namespace Tolvern {

// A team spawn point of characters.
class PlayerPoint : public SpawnPoint {
public:
    // Spreads the characters of one point sideways.
    bool RandomizePosition() const { return _randomizePosition; }

    bool _randomizePosition = true;
};

}  // namespace Tolvern
