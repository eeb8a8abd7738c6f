#pragma once
#include <map>
#include <vector>

#include "core/Team.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class Character;

// The characters of each team, kept by whoever adds them (nothing in a match does yet).
// Cleared by the engine's reset.
class TeamController {
public:
    // Appends to the list of the character's team, made on first use.
    static void AddCharacterToTeam(Character* character);
    // Drops the team's list.
    static void KillTeamCompletely(Team team);
    // The team's characters still alive as objects, in the order they were added.
    static std::vector<Character*> TeamCharacters(Team team);
    static void ResetStatics() { _teams.clear(); }

private:
    static inline std::map<Team, std::vector<engine::Handle<Character>>> _teams;
};

}  // namespace Tolvern
