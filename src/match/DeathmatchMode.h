#pragma once
// Deathmatch: four teams score kills.
#include "match/GameModeStarter.h"

namespace Tolvern {

class DeathmatchMode : public GameModeStarter {
public:
    GameMode Mode() const override { return GameMode::Deathmatch; }
    int TeamsOnMap() const override { return 4; }
};

}  // namespace Tolvern
