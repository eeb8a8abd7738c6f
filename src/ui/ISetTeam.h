/*
 * Interface for objects that can be told their team.
 */
#pragma once
#include "core/Team.h"

namespace Tolvern {

class ISetTeam {
public:
    virtual ~ISetTeam() = default;
    virtual void SetTeam(::Tolvern::Team team) = 0;
};

}  // namespace Tolvern
