#pragma once
// The scripted first match; it does not count as the last mode played.
#include "match/GameModeStarter.h"

namespace Tolvern {

class TutorialGameMode : public GameModeStarter {
public:
    bool SetsLastMode() const override { return false; }
    GameMode Mode() const override { return GameMode::Tutorial; }
    int TeamsOnMap() const override { return 3; }
};

}  // namespace Tolvern
