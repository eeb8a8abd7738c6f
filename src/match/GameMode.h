#pragma once
#include <cstdint>

#include "engine/text/Enum.h"

namespace Tolvern {

// Also the index of the mode starters; stored as a 32-bit int.
enum class GameMode : std::int32_t {
    Tutorial = 0,
    TeamBrawl = 1,
    RoyalBattle = 2,
    Deathmatch = 3,
};
// Names for text and for saved maps keyed by mode.
TOLVERN_ENUM(GameMode, Tutorial, TeamBrawl, RoyalBattle, Deathmatch)

}  // namespace Tolvern
