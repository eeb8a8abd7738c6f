#pragma once
// The result screen's banner: win or loss shown for a team, hidden when the screen is left.
#include "core/Team.h"

namespace Tolvern {

class IMatchResultWindow {
public:
    virtual ~IMatchResultWindow() = default;
    virtual void ShowWinResult(Team team) = 0;
    virtual void ShowLoseResult(Team team) = 0;
    virtual void HideResult() = 0;
};

}  // namespace Tolvern
