/*
 * Drives the three slot widgets against a real wallet, win counter and ShopPurchaseData, without
 * any advertisement service: reward results are passed straight to RewardWatched. Each widget gets
 * its label by hand, then SetPurchaseData with a callback that raises the shared bought counter.
 * The checks cover the label text, the number of callbacks and what reached the save.
 */
#include "economy/skinslots/SlotPurchase.h"

#include <gtest/gtest.h>

#include "economy/wallets/CurrencyContainer.h"
#include "economy/wallets/WinCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "saves/Save.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using Saves::Save;

class SlotPurchaseTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
        wins = GameObject::Create("Wins")->AddComponent<WinCounter>();
        data = GameObject::Create("PurchaseData")->AddComponent<ShopPurchaseData>();
        data->_wallet = wallet;
        data->Init();
        // Assigned after Init, because Init replaces the counter with the one from Bootstrap when
        // there is one.
        data->_winCounter = wins;
    }
    // Creates the widget and a text on one object. The caller still has to assign the text to the
    // widget's own label field, whose name differs by type.
    template <class W>
    W* Widget(engine::Text** label) {
        auto* go = GameObject::Create("Slot");
        *label = go->AddComponent<engine::Text>();
        return go->AddComponent<W>();
    }
    Wallet* wallet = nullptr;
    WinCounter* wins = nullptr;
    ShopPurchaseData* data = nullptr;
    int bought = 0;
};

TEST_F(SlotPurchaseTest, ARewardSlotCountsDownItsAdvertisementsAndSavesThem) {
    engine::Text* label = nullptr;
    auto* slot = Widget<RewardSlotPurchase>(&label);
    slot->_rewardCountText = label;
    slot->SetPurchaseData(7, 3, data, [this] { ++bought; });
    // Indexed by the number of videos watched so far, with the untouched label at 0.
    const char* shown[] = {"3X", "2X", "", ""};
    EXPECT_EQ(label->text(), shown[0]);
    for (int watched = 1; watched <= 3; ++watched) {
        slot->RewardWatched(true);
        // The third video runs the callback instead of setting the label, so the text is compared
        // only for the first two.
        if (watched < 3) {
            EXPECT_EQ(label->text(), shown[watched]) << watched;
        }
        EXPECT_EQ(bought, watched == 3 ? 1 : 0) << watched;
    }
    slot->RewardWatched(false);  // a cancelled one grants nothing
    int saved = 0;
    EXPECT_TRUE(Save::Shop::Rewards.Load().TryGetValue(7, saved));
    EXPECT_EQ(saved, 3);
    // A slot key never asked for does not count.
    data->IncreaseRewardWathed(99);
    EXPECT_FALSE(Save::Shop::Rewards.Load().ContainsKey(99));
}

TEST_F(SlotPurchaseTest, CoinAndWinSlotsBuyOnlyWhenCoveredAndWinsAreNotSpent) {
    engine::Text* priceLabel = nullptr;
    auto* coins = Widget<MoneySlotPurchase>(&priceLabel);
    coins->_priceText = priceLabel;
    coins->SetPurchaseData(1, 500, data, [this] { ++bought; });
    EXPECT_EQ(priceLabel->text(), "<sprite index= 0>500");
    struct Case {
        int balance, bought, left;
    };
    // One coin short, then exactly the price: the first must leave the balance untouched, the
    // second must empty it.
    for (const Case& c : {Case{499, 0, 499}, Case{500, 1, 0}}) {
        bought = 0;
        wallet->SetMoneyAmount(c.balance);
        coins->TryPurchase();
        EXPECT_EQ(bought, c.bought) << c.balance;
        EXPECT_EQ(wallet->MoneyAmount(), c.left) << c.balance;
    }
    EXPECT_EQ(Save::Shop::Money.Load(), 0);  // the spend was saved

    engine::Text* winsLabel = nullptr;
    auto* byWins = Widget<WinSlotPurchase>(&winsLabel);
    byWins->_winsText = winsLabel;
    // More wins than the price of 5, so the label has to cap at 5/5 while the counter keeps 7.
    wins->SetWinsCount(7);
    bought = 0;
    byWins->SetPurchaseData(2, 5, data, [this] { ++bought; });
    EXPECT_EQ(winsLabel->text(), "5/5 Wins");
    byWins->TryPurchase();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(wins->WinsCount(), 7);
    wins->SetWinsCount(3);
    // A change in the counter does not reach the label by itself, so the test passes the new count
    // on.
    byWins->SetWins(wins->WinsCount(), 5);
    EXPECT_EQ(winsLabel->text(), "3/5 Wins");
}

}  // namespace
}  // namespace Tolvern
