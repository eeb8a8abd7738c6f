#pragma once
// The offline team brawl: four teams paint and fight for the largest share or the towers.
#include "match/GameModeStarter.h"

namespace Tolvern {

class TeamBrawlOffMode : public GameModeStarter {
public:
    GameMode Mode() const override { return GameMode::TeamBrawl; }
    int TeamsOnMap() const override { return 4; }
};

}  // namespace Tolvern
