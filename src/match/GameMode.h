#pragma once
#include <cstdint>

namespace Tolvern {

// Also the index of the mode starters; stored as a 32-bit int.
enum class GameMode : std::int32_t {
    Tutorial = 0,
    TeamBrawl = 1,
    RoyalBattle = 2,
    Deathmatch = 3,
};

}  // namespace Tolvern
