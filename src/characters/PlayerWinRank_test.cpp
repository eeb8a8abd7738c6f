/*
 * Checks that the win rank stays between 1 and the largest int, and that the random gun level
 * matches a table written out by hand instead of the formula under test. The level tests seed the
 * shared generator first, so their draws repeat from run to run.
 */
#include "characters/PlayerWinRank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/math/Random.h"

namespace {

using Tolvern::PlayerWinRank;

TEST(PlayerWinRank, NeverBelowOne) {
    PlayerWinRank rank;
    for (auto [set, expected] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {1000, 1000}}) {
        rank.SetWinRank(set);
        EXPECT_EQ(rank.WinRank(), expected) << set;
    }
    rank.SetWinRank(1);
    rank.DecreaseWinRank();
    EXPECT_EQ(rank.WinRank(), 1);
    rank.IncreaseWinRank();
    rank.IncreaseWinRank();
    EXPECT_EQ(rank.WinRank(), 3);
    rank.DecreaseWinRank();
    EXPECT_EQ(rank.WinRank(), 2);
    // A saved rank at the integer maximum stays there instead of wrapping below 1.
    rank.SetWinRank(std::numeric_limits<int>::max());
    rank.IncreaseWinRank();
    EXPECT_EQ(rank.WinRank(), std::numeric_limits<int>::max());
    // At this rank the level is 2 * 268435455 + 2 plus the random term, about 536870912, so the
    // sum stays far inside int.
    EXPECT_GE(rank.CalcWeaponLevel(), 1);
}

// Base level by win rank before the random term of -2..1.
int BaseLevel(int rank) {
    struct Row {
        int from, to, base;
    };
    const Row table[] = {{1, 2, 1},   {3, 8, 2},   {9, 10, 3},  {11, 16, 4}, {17, 18, 5},
                         {19, 24, 6}, {25, 26, 7}, {27, 32, 8}, {33, 34, 9}};
    for (const Row& row : table)
        if (rank >= row.from && rank <= row.to) return row.base;
    return -1;
}

TEST(PlayerWinRank, BotGunLevelIsTheRankBasePlusMinusTwoToOneAtLeastOne) {
    engine::Random::InitState(7);
    PlayerWinRank rank;
    for (int r = 1; r <= 34; r++) {
        rank.SetWinRank(r);
        std::set<int> seen;
        for (int i = 0; i < 200; i++) seen.insert(rank.CalcWeaponLevel());
        // The set merges values that the floor makes equal: base 1 gives -1, 0, 1 and 2, hence {1,
        // 2}, and base 2 gives {1, 2, 3}.
        std::set<int> expected;
        for (int k = -2; k <= 1; k++) expected.insert(std::max(BaseLevel(r) + k, 1));
        EXPECT_EQ(seen, expected) << "win rank " << r;
    }
}

TEST(PlayerWinRank, LowRanksGiveLevelOneThreeTimesInFour) {
    engine::Random::InitState(11);
    PlayerWinRank rank;
    rank.SetWinRank(2);
    int ones = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; i++) ones += rank.CalcWeaponLevel() == 1;
    // From base 1 the offsets -2, -1 and 0 all end at level 1 and only +1 gives 2, hence 0.75.
    EXPECT_NEAR(ones / double(draws), 0.75, 0.03);
}

}  // namespace
