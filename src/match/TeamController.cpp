/*
 * Keeps a static list of character handles per team; the team is read once, on adding, and a
 * destroyed character's handle stays stored but is skipped when the list is read.
 */
#include "match/TeamController.h"

#include "characters/Character.h"

namespace Tolvern {

void TeamController::AddCharacterToTeam(Character* character) {
    if (character == nullptr) return;
    _teams[character->Team()].emplace_back(character);
}

void TeamController::KillTeamCompletely(Team team) {
    _teams.erase(team);
}

std::vector<Character*> TeamController::TeamCharacters(Team team) {
    std::vector<Character*> out;
    auto it = _teams.find(team);
    if (it == _teams.end()) return out;
    for (const auto& handle : it->second)
        if (Character* c = handle.Get()) out.push_back(c);
    return out;
}

}  // namespace Tolvern
