/*
 * Checks which bot weapon ids Game may pick for a number of played levels, with a seeded generator
 * so that runs repeat. The level count is static, so the fixture sets it back to 0 after each
 * test.
 */
#include "core/Game.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

namespace {

using Tolvern::Game;

class GameTest : public testing::Test {
protected:
    void TearDown() override { Game::SetLevelCount(0); }
};

TEST_F(GameTest, BotWeaponChoiceWidensWithLevelsPlayed) {
    engine::Random::InitState(5);
    struct Row {
        int from, to, highest;
    };
    // Both ends of each range are tried, which pins the steps: 6 levels reach id 1, 7 reach id 2.
    const Row table[] = {{0, 3, 0},   {4, 6, 1},   {7, 9, 2},   {10, 12, 3},
                         {13, 15, 4}, {16, 19, 5}, {20, 22, 6}, {23, 40, 7}};
    for (const Row& row : table) {
        for (int n : {row.from, row.to}) {
            Game::SetLevelCount(n);
            EXPECT_EQ(Game::PlayedLevelsCounter, n);
            std::set<int> seen;
            // With at most eight ids, 300 draws are enough to meet each one.
            for (int i = 0; i < 300; i++) seen.insert(Game::GetRandomBotWeaponId());
            std::set<int> expected;
            for (int k = 0; k <= row.highest; k++) expected.insert(k);
            EXPECT_EQ(seen, expected) << n << " levels played";
        }
    }
}

TEST_F(GameTest, FewLevelsPlayedDrawNothing) {
    engine::Random::InitState(9);
    const auto before = engine::Random::state();
    Game::SetLevelCount(3);
    EXPECT_EQ(Game::GetRandomBotWeaponId(), 0);
    // An unchanged generator state shows that no number was drawn.
    EXPECT_EQ(engine::Random::state(), before);
}

}  // namespace
