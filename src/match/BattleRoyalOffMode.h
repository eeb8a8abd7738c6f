#pragma once
// The offline royal battle: ten teams, each its own colour, in a shrinking zone.
#include "match/GameModeStarter.h"

namespace Tolvern {

class PoisonController;
class RbTokenContainer;
class RoyalBattleLevelComponents;

class BattleRoyalOffMode : public GameModeStarter {
public:
    GameMode Mode() const override { return GameMode::RoyalBattle; }
    int TeamsOnMap() const override { return 10; }
    bool RgbPaint() const override { return true; }

    // Boxes the player broke in this match (counted by the scene's box handlers); zeroed at
    // each start.
    int BoxesDestroyedByPlayer = 0;
    // The loaded level's components, taken after the load.
    RoyalBattleLevelComponents* _levelComponents = nullptr;

    RbTokenContainer* TokenContainer() const;
    PoisonController* Poison() const;
};

}  // namespace Tolvern
