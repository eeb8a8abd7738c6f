#include "economy/boxes/LootBox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AllSavesInit.h"
#include "economy/boxes/BoxTestWorld.h"
#include "engine/math/Random.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {
namespace {

using Saves::PlayerPrefsExtension;

class LootBoxContents : public testing::BoxWorld {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (LootSO* l : shooter->_lootsSo) out.push_back(l ? l->name : "null");
        return out;
    }
};

TEST_F(LootBoxContents, TheFirstGunsTableGivesItsPositions) {
    struct Case {
        int n;
        int position;
    };
    for (Case c : std::vector<Case>{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 4},
                                    {10, 8}, {11, 8}, {12, 9}, {13, 9}, {14, 10}, {15, 10}, {16, 11}, {17, 11},
                                    {18, 0}, {0, 0}})
        EXPECT_EQ(LootBox::TablePosition(c.n), c.position) << "n=" << c.n;
}

// The first boxes introduce the guns one after another; counts of the first two are fixed.
TEST_F(LootBoxContents, FirstGunBoxesFollowTheSequence) {
    struct Case {
        const char* what;
        int openedBefore;  // gun boxes opened before (the sequence position before this one)
        bool first;        // the hero way's first box
        const char* gun;
        int gunCards;      // 0: 8..11
        int healthCards;   // 0: 4..5
    };
    std::vector<Case> cases = {
        {"the very first box", 0, false, "PistolLootSO", 10, 10},
        {"the second box", 1, false, "MachineGunLootSO", 0, 10},
        {"the third box", 2, false, "MachineGunLootSO", 0, 0},
        {"the hero way's first box", 4, true, "PistolLootSO", 10, 0},
        {"the tenth box skips the hero-way guns", 9, false, "ShotGunLootSO", 0, 0},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        SetUp();
        engine::Random::InitState(7);
        PlayerPrefsExtension::SetInt("LootboxOpennedCount", c.openedBefore);
        PlayerPrefsExtension::SetInt("TutorialGunIndexCount", c.openedBefore);
        analytic->OrangeLootboxData.Load();
        auto* box = MakeBox<GunLootbox>(0);
        StepFrames(3);
        const int health = Cards("HealthLootSO");
        Open(box, c.first);
        ASSERT_EQ(shooter->_lootsSo.size(), 3u) << c.what;
        EXPECT_EQ(shooter->_lootsSo[1]->name, c.gun) << c.what;
        const int gunCards = shooter->_cardsToAdd[1];
        if (c.gunCards) {
            EXPECT_EQ(gunCards, c.gunCards) << c.what;
        } else {
            EXPECT_TRUE(gunCards >= 8 && gunCards <= 11) << c.what << " " << gunCards;
        }
        EXPECT_EQ(shooter->_lootsSo[2]->name, "HealthLootSO") << c.what;
        const int healthCards = Cards("HealthLootSO") - health;
        if (c.healthCards) {
            EXPECT_EQ(healthCards, c.healthCards) << c.what;
        } else {
            EXPECT_TRUE(healthCards >= 4 && healthCards <= 5) << c.what << " " << healthCards;
        }
        EXPECT_EQ(analytic->TutorialGunIndexCount(), c.openedBefore + 1) << c.what;
        if (c.openedBefore == 0) {
            EXPECT_EQ(shooter->_lootsSo[0]->name, "CoinLootSO") << c.what;
        }
        // Every card of the opening is cleared from the loots once handed to the reveal.
        for (LootSO* l : shooter->_lootsSo) EXPECT_EQ(l->_cardsAdd, 0) << c.what;
    }
}

// After the sequence both gun slots can be weighted guns: never the same gun twice.
TEST_F(LootBoxContents, TheSecondGunSlotNeverRepeatsTheFirst) {
    auto* box = MakeBox<GunLootbox>(0);
    StepFrames(3);
    int twoGuns = 0;
    for (int seed = 0; seed < 60; ++seed) {
        PlayerPrefsExtension::SetInt("TutorialGunIndexCount", 30);
        engine::Random::InitState(seed);
        Open(box);
        ASSERT_EQ(shooter->_lootsSo.size(), 3u);
        if (shooter->_lootsSo[2]->name == "HealthLootSO") continue;
        ++twoGuns;
        EXPECT_NE(shooter->_lootsSo[1], shooter->_lootsSo[2]) << "seed " << seed;
        EXPECT_TRUE(shooter->_cardsToAdd[2] >= 8 && shooter->_cardsToAdd[2] <= 11);
    }
    EXPECT_GT(twoGuns, 10);  // about half of the draws give a second gun
}

TEST_F(LootBoxContents, ALargeBoxRunsFivePassesAndJoinsItsLoots) {
    PlayerPrefsExtension::SetInt("TutorialGunIndexCount", 7);
    auto* box = MakeBox<LargeLootbox>(2);
    StepFrames(3);
    for (int seed = 0; seed < 12; ++seed) {
        PlayerPrefsExtension::SetInt("TutorialGunIndexCount", 7);
        engine::Random::InitState(seed);
        const int coins = wallet->MoneyAmount();
        Open(box);
        StepFrames(8);
        EXPECT_EQ(analytic->TutorialGunIndexCount(), 12);
        const auto& loots = shooter->_lootsSo;
        ASSERT_GE(loots.size(), 3u);
        ASSERT_LE(loots.size(), 15u);
        std::set<LootSO*> distinct(loots.begin(), loots.end());
        EXPECT_EQ(distinct.size(), loots.size()) << "seed " << seed;
        // Passes n = 8 and 9 give the table's position 4.
        EXPECT_TRUE(distinct.count(Loot("RollerLootSO"))) << "seed " << seed;
        // Coins drawn in several passes show as one card with the sum, paid once.
        int coinCard = 0;
        for (size_t i = 0; i < loots.size(); ++i)
            if (loots[i]->name == "CoinLootSO") coinCard = shooter->_cardsToAdd[i];
        EXPECT_EQ(wallet->MoneyAmount() - coins, coinCard) << "seed " << seed;
    }
}

TEST_F(LootBoxContents, ClothBoxesSpinOrRevealOneCardOrPayCoins) {
    struct Case {
        const char* what;
        int closedLeft;  // cloth loots left closed before the opening (-1: all as at start)
        bool generatedBefore;
        bool spin;
        const char* loot;  // expected loot, or "" for any skin
        int count;
    };
    std::vector<Case> cases = {
        {"the first cloth box spins on a rare head", -1, false, true, "", 1},
        {"several closed skins spin", -1, true, true, "", 1},
        {"exactly one closed skin: that skin, one card", 1, true, false, "BodyRaincoatLootSO", 1},
        {"every skin open: 100 coins", 0, true, false, "CoinLootSO", 100},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        SetUp();
        engine::Random::InitState(3);
        PlayerPrefsExtension::SetInt("_isGeneratedClothLootBefore", c.generatedBefore ? 1 : 0);
        auto* box = MakeBox<SkinLootbox>(1);
        LootGroupDB* group = content->Group("ClothGroup");
        if (c.closedLeft >= 0)
            for (int i = 0; i < group->LootLenght() - c.closedLeft; ++i) group->LootSO[static_cast<size_t>(i)]->OpenLoot();
        box->_lootContainer->_closetLootListByRareness.clear();
        box->_lootContainer->FillClosedLootDictionary();
        StepFrames(3);
        const int coins = wallet->MoneyAmount();
        shooter->_lootsSo.clear();
        Open(box);
        ASSERT_EQ(box->_lootsToGet.size(), 1u) << c.what;
        LootSO* got = box->_lootsToGet[0];
        EXPECT_TRUE(got->IsOpen()) << c.what;
        if (*c.loot) {
            EXPECT_EQ(got->name, c.loot) << c.what;
        }
        if (!c.generatedBefore) {
            EXPECT_EQ(got->Rarness(), 1) << c.what;
            EXPECT_EQ(PlayerPrefsExtension::GetInt("_isGeneratedClothLootBefore"), 1);
        }
        // Without a roulette in this world a spin falls back to the one-card reveal.
        if (!c.spin) {
            ASSERT_EQ(shooter->_lootsSo.size(), 1u) << c.what;
            EXPECT_EQ(shooter->_cardsToAdd[0], c.count) << c.what;
        }
        EXPECT_EQ(wallet->MoneyAmount() - coins, c.count == 100 ? 100 : 0) << c.what;
    }
}

// When the weighted draw names a rarity with no closed loot, the cloth box still gives a closed
// skin of another rarity (never "no loot").
TEST_F(LootBoxContents, AClothBoxWhoseWeightedDrawFindsNothingGivesAnotherClosedSkin) {
    PlayerPrefsExtension::SetInt("_isGeneratedClothLootBefore", 1);
    auto* box = MakeBox<SkinLootbox>(1);
    LootGroupDB* group = content->Group("ClothGroup");
    // Only the common skins stay closed, and the box weighs only rare and special ones.
    for (LootSO* l : group->LootSO)
        if (l->Rarness() != 0) l->OpenLoot();
    box->_lootContainer->_lootWeight = {{1, 50, 0}, {2, 50, 0}};
    StepFrames(3);
    for (int seed = 0; seed < 3; ++seed) {
        engine::Random::InitState(seed);
        Open(box);
        ASSERT_EQ(box->_lootsToGet.size(), 1u);
        LootSO* got = box->_lootsToGet[0];
        EXPECT_NE(got->name, "CoinLootSO");
        EXPECT_EQ(got->Rarness(), 0);
        EXPECT_TRUE(got->IsOpen());
    }
    EXPECT_TRUE(logs().Contains("Can not find appropriate loot with rarness"));
}

TEST_F(LootBoxContents, OpeningCountersFollowTheBoxKindAndSurviveInTheStore) {
    auto* gun = MakeBox<GunLootbox>(0);
    auto* cloth = MakeBox<SkinLootbox>(1);
    auto* large = MakeBox<LargeLootbox>(2);
    StepFrames(3);
    Open(gun);
    Open(cloth);
    Open(large);
    StepFrames(8);
    Open(gun);
    EXPECT_EQ(analytic->OrangeLootboxData.OpenCount, 2);
    EXPECT_EQ(analytic->ClothLootboxOpenCount.OpenCount, 1);
    EXPECT_EQ(analytic->LargeLootboxOpenCount.OpenCount, 1);
    EXPECT_EQ(analytic->TotalLootboxOpenCount(), 4);
    EXPECT_EQ(analytic->GunLootboxOpenCount(), 3);
    EXPECT_EQ(analytic->TutorialGunIndexCount(), 7);  // +1, +5, +1
    EXPECT_EQ(PlayerPrefsExtension::GetInt("LootboxOpennedCount"), 2);
    EXPECT_EQ(PlayerPrefsExtension::GetInt("LargeLootboxOpennedCount"), 1);
}

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

// The start-up component's clear-all switch (a developer's) reaches the opening counters: they
// start from 0 in the store, whatever was counted before.
TEST_F(LootBoxContents, TheClearAllSwitchOfTheStartUpClearsTheOpeningCounters) {
    PlayerPrefsExtension::SetInt(LootboxAnalytic::YellowLootboxDataName, 4);
    PlayerPrefsExtension::SetInt(LootboxAnalytic::LargeLootboxDataName, 2);
    PlayerPrefsExtension::SetInt(LootboxAnalytic::TutorialGunIndexKey, 9);
    engine::GameObject* startUp = engine::GameObject::Create("StartUp");
    startUp->SetActive(false);  // only its switch is read here
    auto* saves = startUp->AddComponent<AllSavesInit>();
    saves->_clearAllSaves = true;
    AllSavesInit::_ = saves;
    auto* counters = engine::GameObject::Create("Counters")->AddComponent<LootboxAnalytic>();
    StepFrame();
    EXPECT_EQ(counters->TotalLootboxOpenCount(), 0);
    EXPECT_EQ(PlayerPrefsExtension::GetInt(LootboxAnalytic::YellowLootboxDataName, -1), 0);
    EXPECT_EQ(PlayerPrefsExtension::GetInt(LootboxAnalytic::LargeLootboxDataName, -1), 0);
    EXPECT_EQ(counters->TutorialGunIndexCount(), 0);
    AllSavesInit::_ = nullptr;
}

}  // namespace
}  // namespace Tolvern
