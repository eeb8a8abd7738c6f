#include "characters/PlayerWinRank.h"

#include <algorithm>
#include <limits>

#include "engine/math/Random.h"

namespace Tolvern {

void PlayerWinRank::SetWinRank(int winRank) {
    _winRank = std::max(winRank, 1);
}

void PlayerWinRank::IncreaseWinRank() {
    // The rank comes from the saved statistics; a stored maximum must not wrap to a negative.
    if (_winRank < std::numeric_limits<int>::max()) _winRank += 1;
}

void PlayerWinRank::DecreaseWinRank() {
    _winRank = std::max(_winRank - 1, 1);
}

int PlayerWinRank::CalcWeaponLevel() const {
    // Blocks of 8 ranks from rank 3: the first six give 2q + 2, the last two 2q + 3.
    const int r = _winRank;
    const int g = r > 2 ? 1 : 0;
    const int q = (r - 3) / 8;  // truncates toward zero, as the remainder below keeps the sign
    const int m = (r - 3) % 8;
    const int bonus = m >= 6 ? g : 0;
    const int level = 2 * q + 1 + g + bonus + engine::Random::Range(-2, 2);
    return std::max(level, 1);
}

}  // namespace Tolvern
