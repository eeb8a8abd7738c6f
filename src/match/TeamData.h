#pragma once
#include <cstdint>

namespace Tolvern {

// A team's deathmatch tally.
struct TeamData {
    std::uint8_t Score = 0;
};

}  // namespace Tolvern
