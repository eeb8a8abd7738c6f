/*
 * Looks a display name up by the team's enum value, so the table must keep the enum's order.
 */
#include "match/TeamNameContainer.h"

#include <array>

#include "engine/core/Exceptions.h"

namespace Tolvern {

namespace {
// Spelt as the result screen shows them.
const std::array<std::string, 12> kNames = {"Blueberry", "Cherry", "Orenge",    "Lime",    "Grape",     "Bubblegum",
                                            "Mint",      "Kiwi",   "Tangerine", "Menthol", "Raspberry", "Caramel"};
}  // namespace

const std::string& TeamNameContainer::GetTeamName(Team team) {
    const int index = static_cast<int>(team);
    // The signed index lets values below zero be caught as well; 0 to 11 pass and 12 throws.
    if (index < 0 || index >= static_cast<int>(kNames.size()))
        throw engine::IndexOutOfRangeException("team " + ToString(team) + " has no name");
    return kNames[static_cast<size_t>(index)];
}

}  // namespace Tolvern
