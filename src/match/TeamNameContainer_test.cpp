/*
 * Checks the names one by one against the test's own copy, so a reordered or respelt entry fails,
 * and checks that values outside the table throw.
 */
#include "match/TeamNameContainer.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace {

using Tolvern::Team;
using Tolvern::TeamNameContainer;

TEST(TeamNameContainerTest, EveryTeamHasItsNameAndNeutralNone) {
    const char* names[] = {"Blueberry", "Cherry", "Orenge",    "Lime",    "Grape",     "Bubblegum",
                           "Mint",      "Kiwi",   "Tangerine", "Menthol", "Raspberry", "Caramel"};
    for (int t = 0; t < 12; ++t) EXPECT_EQ(TeamNameContainer::GetTeamName(static_cast<Team>(t)), names[t]) << t;
    EXPECT_THROW(TeamNameContainer::GetTeamName(Team::Neutral), engine::IndexOutOfRangeException);
    // 12 is the first value past the last index, 11.
    EXPECT_THROW(TeamNameContainer::GetTeamName(static_cast<Team>(12)), engine::IndexOutOfRangeException);
}

}  // namespace
