// The buy systems: wallet prices, the daily claim's 24 hours and its damaged stamp, the
// advertisement kinds, and a refused purchase that changes nothing.
#include "economy/shop/BuySystem.h"

#include <gtest/gtest.h>

#include "economy/MultiplyLootSO.h"
#include "economy/shop/ShopTestWorld.h"
#include "engine/codec/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/TimeJSON.h"

namespace Tolvern {
namespace {

using Saves::GameTime;
using Saves::Save;

class BuySystemTest : public testing::ShopWorld {
protected:
    static std::string Stamp(engine::DateTime t) {
        Saves::TimeJSON json;
        json.DateTimeFill(t);
        return engine::JsonUtility::ToJson(json);
    }
};

TEST_F(BuySystemTest, WalletPricesAreTruncatedAndATooSmallBalanceIsLeftAlone) {
    SetBalances(150, 25);
    CoinBuySystem coinsPay;
    EXPECT_TRUE(coinsPay.IsCanBuy(120.9f));
    coinsPay.Buy(120.9f);
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), 30);
    EXPECT_EQ(Save::Shop::Money.Load(), 30);
    EXPECT_TRUE(logs().Contains("CoinBuySystem for 120.9"));
    EXPECT_FALSE(coinsPay.IsCanBuy(30.99f + 1));

    GemsBuySystem gemsPay;
    gemsPay._resource = "gem_icon";
    EXPECT_FALSE(gemsPay.IsCanBuy(30));
    gemsPay.Buy(30);
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 25);
    EXPECT_EQ(Save::Shop::Gems.Load(), 25);
    // The label's diagnostic text: the base tag (index 0) through a BuySystem reference.
    const BuySystem& asBase = gemsPay;
    EXPECT_EQ(asBase.PriceName(30, 1), "<sprite=\"gem_icon\" index=0>30");
    EXPECT_EQ(gemsPay.GemsPriceName(30, 1), "<sprite=\"gem_icon\" index=1>30");
}

TEST_F(BuySystemTest, DailyClaimOpensTwentyFourHoursAfterTheStampAndNeedsTheServerClock) {
    const engine::DateTime claim(2026, 3, 9, 23, 0, 0);
    DailyTimerBuySystem daily;
    struct Row {
        const char* what;
        bool hasStamp;
        double hoursLater;
        bool online;
        bool expected;
    };
    const Row rows[] = {
        {"never claimed", false, 0, true, true},
        {"23 h 59 min later", true, 23 + 59.0 / 60, true, false},
        {"exactly 24 h later", true, 24, true, true},
        {"a day later but offline", true, 30, false, false},
        {"the next calendar day, 1 h later", true, 1, true, false},
    };
    for (const Row& row : rows) {
        Save::Shop::LootboxDailyReward.ClearSaveData();
        if (row.hasStamp) Save::Shop::LootboxDailyReward.Save(Stamp(claim));
        GameTime::IsConnectedToInternet = row.online;
        GameTime::ActualTime = claim.AddHours(row.hoursLater);
        EXPECT_EQ(daily.IsCanBuy(0), row.expected) << row.what;
    }

    // A refused claim leaves the stamp; an allowed one stores the server time to the second.
    Save::Shop::LootboxDailyReward.Save(Stamp(claim));
    Online(claim.AddHours(12));
    daily.Buy(0);
    EXPECT_EQ(Save::Shop::LootboxDailyReward.Load(), Stamp(claim));
    Online(engine::DateTime(2026, 3, 11, 7, 8, 9));
    daily.Buy(0);
    EXPECT_EQ(Save::Shop::LootboxDailyReward.Load(), R"({"year":2026,"month":3,"day":11,"hour":7,"minute":8,"second":9})");
}

// The countdown and the dots follow the moment the gate opens: one second before it the claim
// is refused with one second left, at it the claim is open with none left.
TEST_F(BuySystemTest, SecondsToTheNextClaimEndExactlyWhenTheGateOpens) {
    const engine::DateTime claim(2026, 3, 9, 23, 30, 15);
    Save::Shop::LootboxDailyReward.Save(Stamp(claim));
    DailyTimerBuySystem daily;
    Online(claim.AddHours(1));
    EXPECT_EQ(daily.SecondsToNextClaim(), 23 * 3600);
    Online(claim.AddSeconds(86399));
    EXPECT_EQ(daily.SecondsToNextClaim(), 1);
    EXPECT_FALSE(daily.IsCanBuy(0));
    Tick();
    EXPECT_EQ(daily.SecondsToNextClaim(), 0);
    EXPECT_TRUE(daily.IsCanBuy(0));
}

// The gate keeps the stamp it read until the store changes, and follows any change of it: a
// claim saved elsewhere, a stamp written straight into the store (as the cloud copy does) and a
// clear-all of the store.
TEST_F(BuySystemTest, TheDailyGateFollowsEveryChangeOfTheSavedStamp) {
    const engine::DateTime now(2026, 3, 10, 12, 0, 0);
    Online(now);
    DailyTimerBuySystem daily;
    EXPECT_TRUE(daily.IsCanBuy(0));
    Save::Shop::LootboxDailyReward.Save(Stamp(now.AddHours(-1)));
    EXPECT_FALSE(daily.IsCanBuy(0));
    engine::PlayerPrefs::SetString(Saves::PlayerPrefsExtension::DailyRewardSavePath, Stamp(now.AddHours(-30)));
    EXPECT_TRUE(daily.IsCanBuy(0));
    engine::PlayerPrefs::SetString(Saves::PlayerPrefsExtension::DailyRewardSavePath, Stamp(now));
    EXPECT_FALSE(daily.IsCanBuy(0));
    EXPECT_EQ(daily.SecondsToNextClaim(), 24 * 3600);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(daily.IsCanBuy(0));
    EXPECT_EQ(daily.SecondsToNextClaim(), 0);
}

// A stamp later than the server clock (an edited or restored save, a claim in 2099) counts as
// no claim with one warning, instead of locking the daily reward until then; the next claim
// replaces it. Without the server's time the device clock is the one checked against.
TEST_F(BuySystemTest, ADailyStampLaterThanTheClockCountsAsNoClaimWithOneWarning) {
    const engine::DateTime now(2026, 3, 10, 12, 0, 0);
    DailyTimerBuySystem daily;
    Save::Shop::LootboxDailyReward.Save(Stamp(engine::DateTime(2099, 1, 1, 0, 0, 0)));
    Online(now);
    logs().Clear();
    EXPECT_TRUE(daily.IsCanBuy(0));
    EXPECT_TRUE(daily.IsCanBuy(0));
    EXPECT_EQ(daily.SecondsToNextClaim(), 0);
    EXPECT_EQ(logs().Count("is later than the clock"), 1);
    daily.Buy(0);
    EXPECT_EQ(Save::Shop::LootboxDailyReward.Load(), Stamp(now));
    EXPECT_FALSE(daily.IsCanBuy(0));

    GameTime::ActualTime = engine::DateTime::MinValue();
    Save::Shop::LootboxDailyReward.Save(Stamp(engine::DateTime::Now().AddHours(48)));
    EXPECT_EQ(daily.SecondsToNextClaim(), 0);
    EXPECT_EQ(logs().Count("is later than the clock"), 2);
}

TEST_F(BuySystemTest, AnUnreadableDailyStampCountsAsNoClaimWithOneWarningAndIsReplacedByTheNextClaim) {
    DailyTimerBuySystem daily;
    for (const char* stamp : {"{not json", R"({"year":2026,"month":13,"day":40})", R"({"year":"soon"})", "[1,2]"}) {
        logs().Clear();
        Save::Shop::LootboxDailyReward.Save(stamp);
        EXPECT_NO_THROW({
            EXPECT_TRUE(daily.IsCanBuy(0)) << stamp;
            EXPECT_TRUE(daily.IsCanBuy(0)) << stamp;
            EXPECT_EQ(daily.SecondsToNextClaim(), 0) << stamp;
        });
        EXPECT_EQ(logs().Count("is not a date-time"), 1) << stamp;
    }
    daily.Buy(0);
    EXPECT_TRUE(Saves::TimeJSON::Parse(Save::Shop::LootboxDailyReward.Load()).has_value());
    EXPECT_FALSE(daily.IsCanBuy(0));
}

TEST_F(BuySystemTest, AdvertisementKindsCallBackOnlyForAWatchedVideoAndOnlyOnce) {
    RewardBuySystem reward;
    int yes = 0, no = 0;
    auto outcome = [&](bool watched) { (watched ? yes : no) += 1; };
    reward.Buy(outcome);
    ASSERT_EQ(sdk.shown, 1);
    sdk.success();
    sdk.success();  // a second report of the same request
    EXPECT_EQ(yes, 1);
    reward.Buy(outcome);
    sdk.fail();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);  // a cancel calls nothing
    EXPECT_TRUE(logs().Contains("用户取消了激励"));
    EXPECT_NO_THROW(reward.Buy(std::function<void(bool)>()));

    IAPBuySystem gemsAd;
    EXPECT_TRUE(gemsAd.IsCanBuy(12345));
    ads->IsADEnable = false;
    const int shown = sdk.shown;
    gemsAd.Buy(outcome);
    EXPECT_EQ(sdk.shown, shown);
    ads->IsADEnable = true;
    gemsAd.Buy(outcome);
    sdk.success();
    EXPECT_EQ(yes, 2);

    // The base kinds only log.
    BuySystem base;
    base.Buy(outcome);
    base.Buy(3.0f);
    EXPECT_TRUE(logs().Contains("Buy Action"));
    EXPECT_TRUE(logs().Contains("Buy float"));
    EXPECT_EQ(yes + no, 2);
}

// A purchase that is refused (too poor, daily not due, advertisement cancelled, too few
// cloth tokens) changes no balance, no save and no loot.
TEST_F(BuySystemTest, ARefusedPurchaseChangesNothing) {
    ClothTokenMultiplyLootSO tokens;
    tokens._needToOpenItem = 10;
    tokens._playerHaveCards = 9;
    CoinBuySystem coinsPay;
    GemsBuySystem gemsPay;
    DailyTimerBuySystem daily;
    LootCardBuySystem cloth;
    cloth._clothToken = &tokens;
    RewardBuySystem reward;
    const std::string stamp = Stamp(engine::DateTime(2026, 3, 10, 1, 0, 0));
    struct Row {
        const char* what;
        std::function<void()> buy;
    };
    bool granted = false;
    const Row rows[] = {
        {"coins too poor", [&] { coinsPay.Buy(100.0f); }},
        {"gems too poor", [&] { gemsPay.Buy(140.0f); }},
        {"daily not due", [&] { daily.Buy(0.0f); }},
        {"cloth tokens short", [&] { cloth.Buy(10.0f); }},
        {"advertisement cancelled", [&] {
             reward.Buy([&](bool ok) { granted = ok; });
             sdk.fail();
         }},
        {"advertisement not available", [&] {
             sdk.hasVideo = false;
             reward.Buy([&](bool ok) { granted = ok; });
             sdk.hasVideo = true;
         }},
    };
    for (const Row& row : rows) {
        SetBalances(99, 139);
        Save::Shop::LootboxDailyReward.Save(stamp);
        logs().Clear();
        row.buy();
        EXPECT_EQ(Wallet::Instance->MoneyAmount(), 99) << row.what;
        EXPECT_EQ(Save::Shop::Money.Load(), 99) << row.what;
        EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 139) << row.what;
        EXPECT_EQ(Save::Shop::Gems.Load(), 139) << row.what;
        EXPECT_EQ(Save::Shop::LootboxDailyReward.Load(), stamp) << row.what;
        EXPECT_EQ(tokens.PlayerHaveCards(), 9) << row.what;
        EXPECT_EQ(tokens.Level(), 0) << row.what;
        EXPECT_FALSE(granted) << row.what;
    }
}

}  // namespace
}  // namespace Tolvern
