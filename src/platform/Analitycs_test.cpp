#include "platform/Analitycs.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "support/TempDataFolder.h"

namespace {

using engine::PlayerPrefs;
using Tolvern::Analitycs;

class AnalitycsTest : public engine::testing::DataFolderTest {
protected:
    void SetUp() override { Analitycs::ResetStatics(); }
    void TearDown() override { Analitycs::ResetStatics(); }
};

using P = Analitycs::Parameters;

TEST_F(AnalitycsTest, AnInterruptedMatchIsReportedOnceAndItsRecordKept) {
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
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
    EXPECT_EQ(PlayerPrefs::GetInt("OldTime"), 65);
    EXPECT_EQ(PlayerPrefs::GetString("OldName"), "Level 4");
    Analitycs::SendOldFinishLevel();  // nothing left to report
    EXPECT_EQ(Analitycs::SentEvents().size(), 1u);
}

TEST_F(AnalitycsTest, NoRecordNoReportAndTheBattleButtonCarriesTheLevel) {
    PlayerPrefs::SetInt("OldTime", 9);
    Analitycs::Init();
    Analitycs::SendOldFinishLevel();
    EXPECT_TRUE(Analitycs::SentEvents().empty());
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

}  // namespace
