#pragma once
#include <string>

#include "core/Team.h"

namespace Tolvern {

// The display names of the teams, shown in capitals on the result screen.
class TeamNameContainer {
public:
    // Team1 .. Team12; any other value (Neutral included) throws IndexOutOfRangeException.
    static const std::string& GetTeamName(Team team);
};

}  // namespace Tolvern
