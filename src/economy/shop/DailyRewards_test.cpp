// The watch-advertisement panel: the day by the device's calendar, one claim per reward and
// day, the free large box count; and the daily offer's large box.
#include "economy/shop/DailyRewards.h"

#include <gtest/gtest.h>

#include "economy/shop/ShopTestWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "saves/PlayerPrefsExtension.h"

namespace Tolvern {
namespace {

using engine::DateTime;
using engine::GameObject;
using Saves::PlayerPrefsExtension;

// Holds the panel and its menu button on one object, and writes marks and stamps straight into the
// preferences so that a test can start from a chosen saved state. Build must run first, because
// both pointers are null until then.
class DailyRewardsTest : public testing::ShopWorld {
protected:
    void Build() {
        GameObject* root = GameObject::Create("WatchAd");
        // The root stays inactive until the lists and references are filled, because Awake walks
        // _btnAdGets and Start subscribes to the button's _panel.
        root->SetActive(false);
        panel = root->AddComponent<WatchAdRewardPanel>();
        for (int i = 0; i < 3; ++i) {
            panel->_btnAdGets.push_back(GameObject::Create("Get")->AddComponent<engine::Button>());
            panel->_objFinish.push_back(GameObject::Create("Done"));
        }
        button = root->AddComponent<WatchAdUpgrade>();
        button->_panel = panel;
        button->_redPoint = GameObject::Create("Dot");
        root->SetActive(true);
        StepFrame();
    }
    // The arguments follow the reward indices: gun cards, coins, large box. A 1 means claimed and
    // a 0 means open.
    static void Claimed(int a, int b, int c) {
        const int values[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) PlayerPrefsExtension::SetInt(WatchAdRewardPanel::RewardKey(i), values[i]);
    }
    static std::string Day() { return PlayerPrefsExtension::GetString(WatchAdUpgrade::LastSaveTimeKey, ""); }
    static int FreeBoxes() { return PlayerPrefsExtension::GetInt(PlayerPrefsExtension::BoxKey, 0); }
    WatchAdRewardPanel* panel = nullptr;
    WatchAdUpgrade* button = nullptr;
};

TEST_F(DailyRewardsTest, TheDayFollowsTheDeviceCalendarAndAClockGoingBackKeepsTheClaims) {
    Build();
    struct Row {
        const char* what;
        std::string saved;
        std::string latest;  // the day of the claims while the clock stands before it
        DateTime today;
        bool reset;
        std::string stored;
    };
    // 10 March 2026 is day 31 + 28 + 10 = 69, so 11 March is 70 and 12 March is 71. The January
    // row shows that the year is compared before the day number, as 1 is less than 365.
    const Row rows[] = {
        {"no stamp", "", "", DateTime(2026, 3, 10), false, "2026_69"},
        {"the same day", "2026_69", "", DateTime(2026, 3, 10, 23, 59, 0), false, "2026_69"},
        {"the next day", "2026_69", "", DateTime(2026, 3, 11), true, "2026_70"},
        {"1 January after day 365", "2025_365", "", DateTime(2026, 1, 1), true, "2026_1"},
        {"the clock went back a day", "2026_70", "", DateTime(2026, 3, 10), false, "2026_69"},
        {"forward again to the claimed day", "2026_69", "2026_70", DateTime(2026, 3, 11), false, "2026_70"},
        {"past the claimed day", "2026_70", "2026_70", DateTime(2026, 3, 12), true, "2026_71"},
        {"a damaged stamp", "yesterday", "", DateTime(2026, 3, 10), false, "2026_69"},
        {"a stamp without its day", "2026_", "", DateTime(2026, 3, 10), false, "2026_69"},
    };
    for (const Row& row : rows) {
        // Each row starts with all rewards claimed, so a reset is visible as cleared marks and its
        // absence as kept ones.
        Claimed(1, 1, 1);
        PlayerPrefsExtension::SetString(WatchAdUpgrade::LastSaveTimeKey, row.saved);
        // The key is deleted for an empty value, so the latest day left by an earlier row cannot
        // affect this one.
        if (row.latest.empty())
            PlayerPrefsExtension::DeleteKey(WatchAdUpgrade::LatestDayKey);
        else
            PlayerPrefsExtension::SetString(WatchAdUpgrade::LatestDayKey, row.latest);
        // Cleared for each row, which is why the count after the loop covers a single warning.
        logs().Clear();
        EXPECT_NO_THROW(button->UpdateState(row.today)) << row.what;
        EXPECT_EQ(Day(), row.stored) << row.what;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(WatchAdRewardPanel::IsClaimed(i), !row.reset) << row.what;
    }
    EXPECT_EQ(logs().Count("counts as absent"), 1);  // the last row
}

// Back a day and forward again: the claimed day is not opened a second time.
TEST_F(DailyRewardsTest, AClockGoingBackAndForwardNeverOpensADayTwice) {
    Build();
    PlayerPrefsExtension::SetString(WatchAdUpgrade::LastSaveTimeKey, "2026_70");
    Claimed(1, 1, 1);
    // The days are 69, 68, 69 and 70 against a stamp of 70. The first step saves 70 as the latest
    // day, the second leaves it, and the return to 70 is not beyond it, so the marks stay.
    for (const DateTime& day : {DateTime(2026, 3, 10), DateTime(2026, 3, 9), DateTime(2026, 3, 10), DateTime(2026, 3, 11)}) {
        button->UpdateState(day);
        EXPECT_TRUE(WatchAdRewardPanel::IsClaimed(1)) << day.Day();
    }
    // Day 71 is past the saved 70, so the marks clear and the helper key goes with them.
    button->UpdateState(DateTime(2026, 3, 12));
    EXPECT_FALSE(WatchAdRewardPanel::IsClaimed(1));
    EXPECT_FALSE(PlayerPrefsExtension::HasKey(WatchAdUpgrade::LatestDayKey));
}

TEST_F(DailyRewardsTest, AWatchedVideoClaimsOnceADayAndACancelledOneChangesNothing) {
    Build();
    Claimed(0, 0, 0);
    // Writing marks directly raises no event, so the dot has to be refreshed by hand.
    button->UpdateRedPoint();
    EXPECT_TRUE(button->_redPoint->activeSelf());
    const int coinsBefore = Wallet::Instance->MoneyAmount();

    panel->OnAdGet(WatchAdRewardPanel::LargeBoxIndex);
    sdk.fail();
    EXPECT_TRUE(logs().Contains("激励视频取消"));
    // A cancel leaves the mark unset, so the same reward can be asked for again below.
    EXPECT_FALSE(WatchAdRewardPanel::IsClaimed(2));
    EXPECT_EQ(FreeBoxes(), 0);

    // Two taps before the video reports: the reward still comes once.
    panel->OnAdGet(WatchAdRewardPanel::LargeBoxIndex);
    panel->OnAdGet(WatchAdRewardPanel::LargeBoxIndex);
    sdk.success();
    panel->Grant(WatchAdRewardPanel::LargeBoxIndex);  // a late second report
    EXPECT_EQ(FreeBoxes(), 1);
    EXPECT_TRUE(WatchAdRewardPanel::IsClaimed(2));
    // Grant ends with Refresh, which swaps the button for the finish mark.
    EXPECT_FALSE(panel->_btnAdGets[2]->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_objFinish[2]->activeSelf());

    panel->OnAdGet(WatchAdRewardPanel::CoinsIndex);
    sdk.success();
    // Build sets no loot container, so this checks the wallet credit alone, without the card
    // reveal.
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), coinsBefore + 600);
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), coinsBefore + 600);
    // No loot database: the gun reward is marked and gives nothing.
    panel->OnAdGet(WatchAdRewardPanel::GunCardsIndex);
    sdk.success();
    // The mark is stored before the gun search starts, so it is set although no gun was found.
    EXPECT_TRUE(WatchAdRewardPanel::IsClaimed(0));
    EXPECT_FALSE(button->_redPoint->activeSelf());  // the panel's update event moved the dot

    // The next day opens all three again; a second large box on that day makes two.
    button->UpdateState(DateTime(2026, 12, 31).AddDays(1));
    button->UpdateState(DateTime(2027, 1, 2));
    // No panel event is raised here: UpdateState refreshes the dot itself when the day moves
    // forward.
    EXPECT_TRUE(button->_redPoint->activeSelf());
    panel->OnAdGet(WatchAdRewardPanel::LargeBoxIndex);
    sdk.success();
    // The day change clears the claim marks but not the box count, so the second claim adds to the
    // first.
    EXPECT_EQ(FreeBoxes(), 2);
}

TEST_F(DailyRewardsTest, TheButtonTestsTheDayEvery180SecondsOfRealTime) {
    Build();
    // Written after Build, because Start has already stamped the current day. From here the timer
    // is what notices the old stamp.
    PlayerPrefsExtension::SetString(WatchAdUpgrade::LastSaveTimeKey, "2000_1");
    Claimed(1, 1, 1);
    // At 60 frames a second this is 170 seconds, still short of the 180 second limit, so the old
    // stamp goes unnoticed.
    StepFrames(60 * 170);
    EXPECT_TRUE(WatchAdRewardPanel::IsClaimed(0));
    // The total is now 181 seconds, which leaves room for the check to run on the frame after the
    // limit is reached.
    StepFrames(60 * 11);
    EXPECT_FALSE(WatchAdRewardPanel::IsClaimed(0));
    EXPECT_TRUE(button->_redPoint->activeSelf());
}

}  // namespace
}  // namespace Tolvern
