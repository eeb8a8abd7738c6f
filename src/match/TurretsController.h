#pragma once
#include <vector>

#include "core/Team.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class Turret;

// The set of turrets someone registered (nothing in a match does yet), to empty a team's
// turrets at once. Cleared by the engine's reset.
class TurretsController {
public:
    // Adds a turret once; a second add of the same turret is ignored.
    static void AddTurret(Turret* turret);
    // Logs how many turrets the set holds, then empties every one the team owns.
    static void EmptyTeamTurrets(Team team);
    // Registered turrets still alive as objects.
    static int Count();
    static void ResetStatics() { _turrets.clear(); }

private:
    // Destroyed turrets read as null and are skipped.
    static inline std::vector<engine::Handle<Turret>> _turrets;
};

}  // namespace Tolvern
