/*
 * Pins down the health formulas for player and bots, the kind and independence of the returned
 * records, and the fallbacks for missing references. Most tests share a fixture that wires a
 * manager to a rank and a card held as plain members, so no scene is needed. The instance test
 * uses a separate engine fixture because it has to create an object and attach the component.
 */
#include "characters/CharcterStatsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "characters/PlayerWinRank.h"
#include "economy/ShopItem.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;

// Replaces the card's level with a plain field, so a test can set it directly.
class HealthCard : public ShopItem {
public:
    int level = 0;
    int GetLevel() const override { return level; }
};

class CharcterStatsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        stats._defaultHealth = d;
        stats._winRank = &rank;
        stats._playerSO = &card;
        // A fixed seed makes the random bot draws repeat from run to run.
        engine::Random::InitState(3);
    }
    const float d = 120;
    PlayerWinRank rank;
    HealthCard card;
    CharcterStatsManager stats;
};

TEST_F(CharcterStatsManagerTest, HealthByCardLevel) {
    EXPECT_FLOAT_EQ(stats.GetHealthOfLevel(1), d);
    // Two steps above the base add half of d each, which makes 2 * d.
    EXPECT_FLOAT_EQ(stats.GetHealthOfLevel(3), 2 * d);
    for (auto [stored, health] : {std::pair{0, 1.0f}, {1, 1.5f}, {2, 2.0f}, {5, 3.5f}}) {
        card.level = stored;
        EXPECT_FLOAT_EQ(stats.GetPlayerStats(), health * d) << stored;
        // The view shows stored level + 1; both forms agree.
        EXPECT_FLOAT_EQ(stats.GetHealthOfLevel(stored + 1), health * d) << stored;
    }
}

TEST_F(CharcterStatsManagerTest, BotHealthByWinRank) {
    struct Case {
        int rank;
        std::set<float> factors;
    };
    // The pairs sit on the edges of the division by 8: rank 6 gives 7 / 8 = 0 and rank 7 gives 8 /
    // 8 = 1, which adds the factor 2.
    const Case cases[] = {
        {1, {1, 1.5f}},     {6, {1, 1.5f}},           {7, {1, 1.5f, 2}},
        {14, {1, 1.5f, 2}}, {15, {1, 1.5f, 2, 2.5f}}, {23, {1.5f, 2, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        rank.SetWinRank(c.rank);
        std::set<float> seen;
        // With four possible draws, 200 tries practically ensure that each factor turns up, so the
        // set can be compared for equality.
        for (int i = 0; i < 200; i++) seen.insert(stats.GetBotStats() / d);
        EXPECT_EQ(seen, c.factors) << "win rank " << c.rank;
    }
    // The highest rank a save can hold: every draw is well above d, none overflows.
    rank.SetWinRank(std::numeric_limits<int>::max());
    // The rank step is 2147483648 / 8 = 268435456, and half of that is about 1.34e8, which leaves
    // room above the bound.
    for (int i = 0; i < 20; i++) EXPECT_GT(stats.GetBotStats(), 1e8f * d);
    rank.SetWinRank(1);
    int plain = 0;
    for (int i = 0; i < 4000; i++) plain += stats.GetBotStats() == d;
    // At rank 1 the draws -2, -1 and 0 all end at zero steps and only 1 adds health, so three in
    // four bots have exactly d.
    EXPECT_NEAR(plain / 4000.0, 0.75, 0.03);
}

TEST_F(CharcterStatsManagerTest, StatsRecordsAreCopiesOfTheirKind) {
    card.level = 2;
    auto player = stats.GetCharacterStats(true);
    auto bot = stats.GetCharacterStats(false);
    EXPECT_NE(dynamic_cast<PlayerStats*>(player.get()), nullptr);
    EXPECT_NE(dynamic_cast<BotStats*>(bot.get()), nullptr);
    EXPECT_FLOAT_EQ(player->Health(), 2 * d);
    player->SetHealth(1);
    // A fresh record still has full health, so changing the earlier one did not reach the manager.
    EXPECT_FLOAT_EQ(stats.GetCharacterStats(true)->Health(), 2 * d);
}

class CharcterStatsManagerScene : public engine::testing::EngineTest {};

TEST_F(CharcterStatsManagerScene, TheInstanceIsKnownFromCreation) {
    auto* go = engine::GameObject::Create("Stats");
    auto* stats = go->AddComponent<CharcterStatsManager>();
    EXPECT_EQ(CharcterStatsManager::Current, stats);
}

}  // namespace

// References the scene did not set fall back to their defaults, and each says so once.
TEST_F(CharcterStatsManagerTest, MissingReferencesAreReportedOnce) {
    engine::testing::LogCapture logs;
    stats._winRank = nullptr;
    stats._playerSO = nullptr;
    // Repeated calls show that the fallback keeps working after its single report.
    for (int i = 0; i < 3; ++i) {
        stats.GetBotStats();
        EXPECT_FLOAT_EQ(stats.GetPlayerStats(), d);
    }
    EXPECT_EQ(logs.Count("CharcterStatsManager: no _winRank"), 1);
    EXPECT_EQ(logs.Count("CharcterStatsManager: no _playerSO"), 1);
}
