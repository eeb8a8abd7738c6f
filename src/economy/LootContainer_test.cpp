// The box draws: weighted rarity, the hero-way gate, closed draws and the upgrade count.
#include "economy/LootContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "economy/GunSO.h"
#include "economy/LootGroupDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/math/Random.h"
#include "saves/Save.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

// Add puts a loot at the same index in loots and in group.LootSO, so the tests can name a group
// position as loots[i]. The vectors own the objects and the group holds plain pointers; growth of
// the vectors moves the unique_ptrs, not the loots they point to.
class LootContainerTest : public engine::testing::EngineTest {
protected:
    // A loot of the rarity, open or not, over a head item (or a gun).
    LootSO* Add(int rarity, bool open, bool gun = false) {
        std::unique_ptr<ShopItem> item;
        if (gun)
            item = std::make_unique<GunSO>();
        else
            item = std::make_unique<HeadShopItem>();
        auto loot = std::make_unique<LootSO>();
        loot->_rarnessIndex = rarity;
        loot->_isOpen = open;
        // The plain pointer is taken before the move below leaves item empty.
        loot->_loot = item.get();
        items.push_back(std::move(item));
        loots.push_back(std::move(loot));
        group.LootSO.push_back(loots.back().get());
        return loots.back().get();
    }
    LootContainer* Container(std::vector<LootWeight> weights) {
        auto* c = engine::GameObject::Create("Box")->AddComponent<LootContainer>();
        // The box points at the fixture's group and keeps no copy of it, so loots added or opened
        // after this call still count in its draws.
        c->_lootGroupDB = &group;
        c->_lootWeight = std::move(weights);
        return c;
    }
    std::vector<std::unique_ptr<ShopItem>> items;
    std::vector<std::unique_ptr<LootSO>> loots;
    LootGroupDB group;
};

TEST_F(LootContainerTest, WeightedRarityFollowsTheClosedCounts) {
    for (int i = 0; i < 4; ++i) Add(0, false);
    Add(0, true);  // open loots weigh nothing
    Add(1, false);
    Add(1, false);
    Add(2, true);
    Add(3, false);  // no row: weighs nothing
    // Weight times closed count gives 70*4 = 280, 25*2 = 50 and 5*0 = 0, a total of 330. Rarity 0
    // therefore covers draws up to about 0.848, and the cases 0.84 and 0.85 sit on either side of
    // that edge.
    auto* box = Container({{0, 70}, {1, 25}, {2, 5}});
    // p = 280/330, 50/330, 0
    const struct {
        float d;
        int rarity;
    } cases[] = {{0, 0}, {0.84f, 0}, {0.85f, 1}, {0.99f, 1}};
    for (const auto& c : cases) EXPECT_EQ(box->RarenessByWeight(c.d), c.rarity) << c.d;
    // The row of rarity 0 counts its four closed loots and leaves out the open fifth one.
    EXPECT_EQ(box->_lootWeight[0].Count, 4);
    EXPECT_EQ(box->_lootWeight[2].Count, 0);
    std::set<int> seen;
    // Rarity 1 has a share of about 15%, so 300 random draws that miss it are practically
    // impossible.
    for (int i = 0; i < 300; ++i) seen.insert(box->GetLootRarenessByWeight());
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

// Everything open: the last rarity of the closed lists as filled at start, or 0.
TEST_F(LootContainerTest, AllOpenFallsBackToTheLastClosedRarityOrZero) {
    LootSO* a = Add(0, false);
    LootSO* b = Add(2, false);
    auto* box = Container({{0, 70}, {2, 30}});
    // One closed loot in each row leaves the shares at 70 and 30, so 0.5 falls to rarity 0.
    EXPECT_EQ(box->RarenessByWeight(0.5f), 0);
    // The lists are filled while both loots are closed. Opening the loots directly afterwards does
    // not take them out, so rarity 2 is still listed when no closed loot carries weight any more.
    box->FillClosedLootDictionary();
    a->_isOpen = b->_isOpen = true;
    EXPECT_EQ(box->RarenessByWeight(0.5f), 2);
    box->_closetLootListByRareness.clear();
    EXPECT_EQ(box->RarenessByWeight(0.5f), 0);
}

// Positions 5 to 7 pass the gate only once open; the closed draw ignores the gate.
TEST_F(LootContainerTest, HeroWayGunsStayOutOfDrawsUntilOpen) {
    // Five open guns take positions 0 to 4, which puts the three closed ones on 5 to 7, behind the
    // gate.
    for (int i = 0; i < 5; ++i) Add(0, true, true);
    for (int i = 5; i < 8; ++i) Add(0, false, true);
    auto* box = Container({{0, 1}});
    std::set<LootSO*> drawn, uniform;
    for (int i = 0; i < 400; ++i) {
        drawn.insert(box->GetRandomLoot());
        uniform.insert(box->GetRandomLootWithoutWeight());
    }
    for (int i = 5; i < 8; ++i) EXPECT_EQ(drawn.count(loots[i].get()), 0u) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(uniform.count(loots[i].get()), 0u) << i;  // none can open
    // Positions 0 to 4 are open already and 5 to 7 are held by the gate, so the unweighted draw
    // has no candidate and returns null.
    EXPECT_EQ(uniform, (std::set<LootSO*>{nullptr}));
    loots[6]->_isOpen = true;
    drawn.clear();
    for (int i = 0; i < 400; ++i) drawn.insert(box->GetRandomLoot());
    EXPECT_EQ(drawn.count(loots[6].get()), 1u);
    EXPECT_EQ(drawn.count(loots[5].get()), 0u);
    // Guns 5 and 7 are still closed. An index of 5 or more shows that this search finds them
    // although the weighted draw does not.
    EXPECT_GE(box->FindClosedLootIndexByRarness(0), 5);
}

TEST_F(LootContainerTest, ClosedDrawStepsUpAndGivesNothingWhenNoneFits) {
    Add(0, true);
    Add(1, true);
    // The one closed loot has rarity 2, whose weight is 0, so the draw can reach it only by
    // stepping up from a lower rarity.
    LootSO* special = Add(2, false);
    auto* box = Container({{0, 1}, {1, 1}, {2, 0}});  // the weights pick rarity 0 or 1
    for (int i = 0; i < 50; ++i) EXPECT_EQ(box->GetClosedRandomLoot(), special);
    special->_isOpen = true;
    EXPECT_EQ(box->GetClosedRandomLoot(), nullptr);
    EXPECT_TRUE(logs().Contains("Can not find appropriate loot with rarness"));
    // The roulette's pick: another closed loot of the rarity, rarity 2 falling back to 1.
    LootSO* rare = Add(1, false);
    EXPECT_EQ(box->GetRandomLootOrNullByRarnessIndex(nullptr, 2), rare);
    // The loot passed in is excluded, and rare is the last closed one, so nothing remains.
    EXPECT_EQ(box->GetRandomLootOrNullByRarnessIndex(rare, 2), nullptr);
    // Rarity 0 has no closed loot, and this pick does not climb to the closed loot of rarity 1.
    EXPECT_EQ(box->GetRandomLootOrNullByRarnessIndex(nullptr, 0), nullptr);
}

TEST_F(LootContainerTest, ClosedListsAndCounts) {
    LootSO* a = Add(1, false);
    Add(0, true);
    LootSO* c = Add(1, false);
    auto* box = Container({{0, 1}, {1, 1}});
    box->FillClosedLootDictionary();
    EXPECT_EQ(*box->GetClosedLootListByRarness(1), (std::vector<LootSO*>{a, c}));
    EXPECT_EQ(box->GetClosedLootListByRarness(0), nullptr);
    EXPECT_EQ(box->ItemCountInClosestList(), 2);
    box->RemoveLootFromClosestList(a);
    box->RemoveLootFromClosestList(loots[1].get());  // no list of its rarity: nothing
    EXPECT_EQ(box->ItemCountInClosestList(), 1);
    EXPECT_FALSE(box->IsLootRareExist(0));
    // Taking a loot off its list does not open it: the lists now hold one, while two loots are
    // still closed.
    EXPECT_EQ(box->ClosestCount(), 2);
    // One open loot, the one of rarity 0, is enough for true.
    EXPECT_TRUE(box->IsMoreThanOneLootOpen());
    EXPECT_TRUE(box->IsSkinCountClosed(0));
    EXPECT_FALSE(box->IsSkinCountClosed(3));
    EXPECT_EQ(box->GetRandomRareLoot()->Rarness(), 1);
}

// Upgradable loots are counted up to the first gun the coins cannot pay.
TEST_F(LootContainerTest, UpgradeCountStopsAtTheFirstUnaffordableGun) {
    // With the override, neither level nor open flag matters, and the price of the guns alone
    // decides the count.
    struct Upgradable : LootSO {
        bool IsCanUpgrade() const override { return true; }
    };
    auto gunA = std::make_unique<GunSO>(), gunC = std::make_unique<GunSO>();
    gunA->Level = 1;  // 240
    gunC->Level = 0;  // 120
    HeadShopItem skin;
    Upgradable a, b, c;
    a._loot = gunA.get();
    b._loot = &skin;
    c._loot = gunC.get();
    group.LootSO = {&a, &b, &c};
    Saves::Save::Shop::Money.Save(200);
    engine::GameObject::Create("Wallet")->AddComponent<Wallet>()->Init();
    StepFrame();
    auto* box = Container({});
    // The first gun costs 240 against 200 coins, so the count ends at once, although the second
    // gun would cost only 120.
    EXPECT_EQ(box->CountOfUpgrade(), 0);
    Wallet::Instance->AddMoney(40);
    // Exactly 240 coins pay for the first gun. The second is compared with the same 240, not with
    // what the first would leave; otherwise 240 + 120 = 360 would be too much and the count would
    // be 2.
    EXPECT_EQ(box->CountOfUpgrade(), 3);
}

}  // namespace
}  // namespace Tolvern
