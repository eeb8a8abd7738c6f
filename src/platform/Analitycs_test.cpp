/*
 * Drives the static event recorder through its public calls and checks the names, parameters and
 * order it recorded, either as structures or as the text from Describe. The recorder, its level
 * context and the events reported by AutoTavr are static state, so the fixture clears them before
 * and after each test. Two paths out of the recorder are followed as well: level and advertisement
 * reports on to AutoTavr, and a paused match through PlayerPrefs to a later report.
 */
#include "platform/Analitycs.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "platform/remote/AutoTavr.h"
#include "platform/remote/AutoTavrSave.h"
#include "support/TempDataFolder.h"

namespace {

using engine::PlayerPrefs;
using Tolvern::Analitycs;

class AnalitycsTest : public engine::testing::DataFolderTest {
protected:
    void SetUp() override {
        // Statics outlive a test, so events left by an earlier one in the same process would break
        // the exact sizes and lists compared below.
        Analitycs::ResetStatics();
        Tolvern::AutoTavr::ResetStatics();
    }
    void TearDown() override {
        Analitycs::ResetStatics();
        Tolvern::AutoTavr::ResetStatics();
        // The remote-configuration reports make their helper objects (the frame counter, the
        // network's behaviour): the engine's reset frees them with the rest.
        engine::Engine::Reset();
    }
};

using P = Analitycs::Parameters;

TEST_F(AnalitycsTest, AnInterruptedMatchIsReportedOnceAndItsRecordKept) {
    // The record is written by hand under the keys SendOldFinishLevel reads, so this test does not
    // depend on OnPaused. HasOld marks that a record exists; the other keys are its content.
    PlayerPrefs::SetInt("HasOld", 1);
    PlayerPrefs::SetInt("OldIndex", 4);
    PlayerPrefs::SetInt("OldCount", 12);
    PlayerPrefs::SetInt("OldLoop", 1);
    PlayerPrefs::SetInt("OldTime", 65);
    PlayerPrefs::SetInt("OldKills", 3);
    PlayerPrefs::SetInt("OldDeath", 2);
    PlayerPrefs::SetString("OldName", "Level 4");
    PlayerPrefs::SetString("OldWeapon", "Pistol");
    Analitycs::SendOldFinishLevel();
    ASSERT_EQ(Analitycs::SentEvents().size(), 1u);
    EXPECT_EQ(Analitycs::SentEvents()[0].name, "level_finish");
    // The vectors compare in order and by variant alternative, so an int 4 would not equal a float
    // 4. The result "lose" and the reason "quit_game" are not in the stored record; the report
    // supplies them itself.
    EXPECT_EQ(Analitycs::SentEvents()[0].parameters,
              (P{{"level_number", 4},
                 {"level_count", 12},
                 {"level_loop", 1},
                 {"level_name", std::string("Level 4")},
                 {"time", 65},
                 {"result", std::string("lose")},
                 {"reason", std::string("quit_game")},
                 {"kill_count", 3},
                 {"death_count", 2},
                 {"weapon_name", std::string("Pistol")}}));
    // Only the flag is deleted. That is enough to stop a second report, and the values stay
    // readable until another pause overwrites them.
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
    EXPECT_EQ(PlayerPrefs::GetInt("OldTime"), 65);
    EXPECT_EQ(PlayerPrefs::GetString("OldName"), "Level 4");
    Analitycs::SendOldFinishLevel();  // nothing left to report
    EXPECT_EQ(Analitycs::SentEvents().size(), 1u);
}

TEST_F(AnalitycsTest, NoRecordNoReportAndTheBattleButtonCarriesTheLevel) {
    // A leftover value without the HasOld flag: it must neither cause a report nor be touched,
    // which the last two expectations check.
    PlayerPrefs::SetInt("OldTime", 9);
    Analitycs::Init();
    Analitycs::SendOldFinishLevel();
    EXPECT_TRUE(Analitycs::SentEvents().empty());
    // Level() returns a mutable reference, so the context can be filled in without sending a
    // level_start event, which would spoil the count of one below.
    Analitycs::Level().LevelIndex = 7;
    Analitycs::Level().LevelCount = 20;
    Analitycs::Level().LevelLoop = 2;
    Analitycs::Level().LevelName = "Harbour";
    Analitycs::Level().WeaponName = "Sniper";  // not part of this event
    Analitycs::BattleButtonPressed();
    ASSERT_EQ(Analitycs::SentEvents().size(), 1u);
    EXPECT_EQ(Analitycs::SentEvents()[0].name, "battle_button_pressed");
    EXPECT_EQ(Analitycs::SentEvents()[0].parameters,
              (P{{"level_number", 7}, {"level_count", 20}, {"level_loop", 2}, {"level_name", std::string("Harbour")}}));
    EXPECT_EQ(PlayerPrefs::GetInt("OldTime"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
}

// The economy's events: names and parameters as the reports read them.
TEST_F(AnalitycsTest, EconomyEventsCarryTheirParameters) {
    Analitycs::LootBoxUnlocked("lootbox_open_for_gems", "menu");
    Analitycs::LootboxesOpennedCount(3);
    Analitycs::OnShopOpened("menu");
    Analitycs::OnMoneyBoughtForGems(30, 500);
    // The result comes first and the level second, while the event lists them the other way round:
    // 4 becomes rate_result=4 and 7 becomes show_reason=after_7_level.
    Analitycs::OnRateAs(4, 7);
    Analitycs::WeaponUnlocked(Tolvern::WeaponType::TommyGun);
    std::vector<std::string> described;
    for (const auto& e : Analitycs::SentEvents()) described.push_back(Analitycs::Describe(e));
    EXPECT_EQ(described, (std::vector<std::string>{
                             "loot_box_unlocked reason=lootbox_open_for_gems placement=menu",
                             "lootbox_openned lootbox_openned=3",
                             "shop_opened placement=menu",
                             "money_bought_for_gems gems_price=30 amount=500",
                             "rate_us show_reason=after_7_level rate_result=4",
                             "weapon_unlocked weapon_name=TommyGun",
                         }));
}

// Level and advertisement reports reach the remote-configuration facade: level starts and ends
// with the level count, watched or clicked videos with the level index.
TEST_F(AnalitycsTest, LevelAndAdvertisementReportsReachTheRemoteConfigurationWithTheirLevel) {
    using Tolvern::ApplovinRewardEndState;
    using Tolvern::AutoTavr;
    AT::AutoTavrSave::SaveFirstStart();  // past the first start: events keep their names
    // Sets the context 3, 7, 1 that the later events repeat; without it they would carry zeros.
    Analitycs::LevelStartedY(3, 7, 1, "team_brawl", Tolvern::WeaponType::Pistol);
    Analitycs::VideoAdsWatch("interstitial", ApplovinRewardEndState::Watched, true, "after_level");
    // A cancelled video is recorded as an event but does not reach AutoTavr, so the facade's list
    // has a single rewarded_watched, from the click that follows.
    Analitycs::RewardAdsWatch("rewarded", ApplovinRewardEndState::Canceled, true, "get_gun");
    Analitycs::RewardAdsWatch("rewarded", ApplovinRewardEndState::Clicked, false, "get_gun");
    Analitycs::LevelFinishedY(40, true, "more_paint", 2, 1);
    // The battle royal overload: place 2 gives result=place_2 in the event, while win=false still
    // makes the facade's entry level_lose. The token and box counts come after the usual
    // parameters.
    Analitycs::LevelFinishedY(50, false, "player_dead", 0, 1, Tolvern::GameMode::RoyalBattle, 3, 4, 2);
    // Goes to the facade alone. Of the seven calls each list therefore holds six: the facade lacks
    // the cancelled video, the recorder lacks the revenue.
    Analitycs::AdRevenuePaid(0.5, "unit", "USD", "net", "jp", "inter");
    EXPECT_EQ(AutoTavr::ReportedEvents(), (std::vector<std::string>{"level_start", "interstitial_watched",
                                                                    "rewarded_watched", "level_win", "level_lose",
                                                                    "revenue_paid"}));
    std::vector<std::string> described;
    for (const auto& e : Analitycs::SentEvents()) described.push_back(Analitycs::Describe(e));
    EXPECT_EQ(described, (std::vector<std::string>{
                             "level_start level_number=3 level_count=7 level_loop=1 level_name=team_brawl weapon_name=Pistol",
                             "video_ads_watch ad_type=interstitial placement=after_level result=watched connection=True "
                             "level_number=3 level_count=7 level_loop=1",
                             "video_ads_watch ad_type=rewarded placement=get_gun result=canceled connection=True "
                             "level_number=3 level_count=7 level_loop=1",
                             "video_ads_watch ad_type=rewarded placement=get_gun result=clicked connection=False "
                             "level_number=3 level_count=7 level_loop=1",
                             "level_finish level_number=3 level_count=7 level_loop=1 level_name=team_brawl time=40 "
                             "result=win reason=more_paint kill_count=2 death_count=1 weapon_name=Pistol",
                             "level_finish level_number=3 level_count=7 level_loop=1 level_name=team_brawl time=50 "
                             "result=place_2 reason=player_dead kill_count=0 death_count=1 weapon_name=Pistol "
                             "token_count=3 boxes_destroyed=4",
                         }));
    // A result outside the three states is refused whole.
    try {
        // The cast makes a value that names no state. FAIL is reached only if nothing is thrown,
        // and it ends the test there.
        Analitycs::VideoAdsWatch("interstitial", static_cast<ApplovinRewardEndState>(7), true, "x");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid result type: 7");
    }
    // The descriptions were taken before the refused call, so equal sizes show that the exception
    // came before anything was recorded.
    EXPECT_EQ(Analitycs::SentEvents().size(), described.size());
}

TEST_F(AnalitycsTest, MenuSwitchesTutorialStepsAndAPausedMatchRecord) {
    // Zero is the off case; a volume as small as 0.01 already counts as on.
    Analitycs::OnVolumeChanged(0);
    Analitycs::OnVolumeChanged(0.01f);
    Analitycs::OnVibrationChanged(false);
    // The step's index, name and phase are joined into one value: 2 and "shoot" give
    // 2_shoot_start, then 2_shoot_done. Only the done event adds the time.
    Analitycs::TutorialStepStarted(2, "shoot");
    Analitycs::TutorialStepDone(2, "shoot", 9);
    Analitycs::SkinUnlocked("head", "Cat", "Rare", "lootbox");
    // No level has started since the fixture's reset, so the context is all zeros with an empty
    // name, and the described text ends right after "level_name=".
    Analitycs::PlayerFillTurret();
    std::vector<std::string> described;
    for (const auto& e : Analitycs::SentEvents()) described.push_back(Analitycs::Describe(e));
    EXPECT_EQ(described, (std::vector<std::string>{
                             "volume_changed value=0 state=off",
                             "volume_changed value=0.01 state=on",
                             "vibration_changed state=off",
                             "tutorial step_name=2_shoot_start",
                             "tutorial step_name=2_shoot_done time=9",
                             "skin_unlock skin_type=head skin_name=Cat skin_rarity=Rare unlock_type=lootbox",
                             "player_fill_turret level_number=0 level_count=0 level_loop=0 level_name=",
                         }));
    // A pause keeps the match; a return forgets it; a pause left behind is reported at the next start.
    Analitycs::LevelStartedY(5, 9, 1, "arena_5", Tolvern::WeaponType::Roller);
    // OnPaused is given only the time, kills and deaths; the level and weapon in the record come
    // from the context set by LevelStartedY.
    Analitycs::OnPaused(30, 1, 0);
    Analitycs::OnReturnToGame();
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
    Analitycs::OnPaused(65, 3, 1);
    // Imitates a restart: the context and the recorded events are gone, so 5, 9, 1, arena_5 and
    // Roller in the report can only have come from PlayerPrefs. It also leaves the old report as
    // the single event.
    Analitycs::ResetStatics();
    Analitycs::SendOldFinishLevel();
    ASSERT_EQ(Analitycs::SentEvents().size(), 1u);
    EXPECT_EQ(Analitycs::Describe(Analitycs::SentEvents()[0]),
              "level_finish level_number=5 level_count=9 level_loop=1 level_name=arena_5 time=65 result=lose "
              "reason=quit_game kill_count=3 death_count=1 weapon_name=Roller");
}

}  // namespace
