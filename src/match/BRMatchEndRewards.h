#pragma once
// The player's place and cups when a royal battle ends.
#include <vector>

#include "engine/events/SceneEvent.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class BattleRoyalOffMode;
class LevelEndHandler;
class LevelFinishBattlePass;

class BRMatchEndRewards : public engine::Behaviour {
public:
    // --- scene values
    LevelFinishBattlePass* _battlePass = nullptr;
    LevelEndHandler* _levelEndHandler = nullptr;
    // Cups for places 1 to 10.
    std::vector<int> _cupsPerPlaces{10, 8, 6, 5, 2, -1, -2, -3, -5, -5};
    engine::SceneEvent<int> _onPlace;
    // The running mode, which counts the boxes the player broke.
    BattleRoyalOffMode* _mode = nullptr;

    // Bound to the eliminations' match end. Offline: the level is left with nothing paid.
    void CalcBRRewards();
};

}  // namespace Tolvern
