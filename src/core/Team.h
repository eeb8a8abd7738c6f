#pragma once
#include <cstdint>
#include <string>

namespace Tolvern {

// A team's value is also its colour-slot index in the palette; territory cells store value + 1.
enum class Team : int32_t {
    Team1 = 0,
    Team2 = 1,
    Team3 = 2,
    Team4 = 3,
    Team5 = 4,
    Team6 = 5,
    Team7 = 6,
    Team8 = 7,
    Team9 = 8,
    Team10 = 9,
    Team11 = 10,
    Team12 = 11,
    Neutral = 12,
};

// "Team1" .. "Team12", "Neutral"; a value outside the enum prints as its number.
inline std::string ToString(Team team) {
    int v = static_cast<int>(team);
    if (v >= 0 && v < 12) return "Team" + std::to_string(v + 1);
    if (v == 12) return "Neutral";
    return std::to_string(v);
}

}  // namespace Tolvern
