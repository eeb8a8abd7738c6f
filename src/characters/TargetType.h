#pragma once
#include <cstdint>

namespace Tolvern {

// What a bot or turret is after; the target providers choose by kind.
enum class TargetType : std::uint8_t {
    Tower = 0,
    Turret = 1,
    RandomP = 2,  // a place on the navigation mesh
    Enemy = 3,
    RBLootBox = 4,
    RBToken = 5,
};

}  // namespace Tolvern
