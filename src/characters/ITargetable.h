#pragma once
#include "characters/IGetTargetPosition.h"
#include "characters/TargetType.h"
#include "core/Team.h"

namespace Tolvern {

// Anything a hunter may pick: characters, towers, turrets, royal-battle boxes and tokens,
// navigation points.
class ITargetable : public virtual IGetTargetPosition {
public:
    virtual ::Tolvern::Team Team() = 0;
    // May a member of `team` target this now.
    virtual bool CanBeTargetForTeam(::Tolvern::Team team) = 0;
    virtual ::Tolvern::TargetType GetTargetType() = 0;
    virtual bool IsPriorityTarget() = 0;
    // The player now aims at this: highlight it.
    virtual void TergetOfPlayer() = 0;
    virtual void UndoAsPlayerTarget() = 0;
};

}  // namespace Tolvern
