#pragma once
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// The player's win rank: up with each won match, down with each lost one, never below 1.
// It scales the bots' health and gun levels.
class PlayerWinRank : public engine::Behaviour {
public:
    int WinRank() const { return _winRank; }
    void SetWinRank(int winRank);
    void IncreaseWinRank();
    void DecreaseWinRank();
    // Level of a newly spawned bot's gun, drawn anew for every spawn.
    int CalcWeaponLevel() const;

    // Scene start value; the save loader replaces it.
    int _winRank = 1;
};

}  // namespace Tolvern
