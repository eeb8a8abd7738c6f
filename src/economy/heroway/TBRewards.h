#pragma once
// A team brawl's cups: +10 for a win (only once the tutorial is done), -1 for a loss, shown on
// the result screen's hero-way bar and stored for the menu's track. After a won match it can
// start the menu tutorials.
#include "core/Team.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class LevelController;
class LevelFinishBattlePass;
class LootboxDispenser;

class TBRewards : public engine::Behaviour {
public:
    LevelFinishBattlePass* _levelFinishBattlePass = nullptr;
    LevelController* _levelController = nullptr;
    LootboxDispenser* _lootboxDispenser = nullptr;
    int _cupsCountWhenWin = 10;
    int _cupsCountWhenLose = -1;

    void OnMatchWon();
    void OnMatchLose();
    void OnTeamWin(Team team);
    void TryStartUITutorial();
    bool IsMatchWon() const { return _isMatchWon; }

private:
    void AddCups(int cups);
    bool _isMatchWon = false;
};

}  // namespace Tolvern
