#pragma once
// The hero-way bar of the result screen. Until the bar is drawn it keeps the change it shows.
#include <string>

#include "engine/scene/Behaviour.h"

namespace Tolvern {

class LevelFinishBattlePass : public engine::Behaviour {
public:
    // Shows the signed change ("+8", "-1", "0"), and stores the new cup total in the hero-way
    // record (loaded first when this run has not read it yet).
    void CupToAdd(int cups);

    const std::string& ShownChange() const { return _shownChange; }
    int ShownTotal() const { return _shownTotal; }

private:
    std::string _shownChange;
    int _shownTotal = 0;
};

}  // namespace Tolvern
