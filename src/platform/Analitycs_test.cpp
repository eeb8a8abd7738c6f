#include "platform/Analitycs.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "support/TempDataFolder.h"

namespace {

using engine::PlayerPrefs;
using Tolvern::Analitycs;

class AnalitycsTest : public engine::testing::DataFolderTest {};

TEST_F(AnalitycsTest, AnInterruptedMatchIsReportedOnceAndItsRecordKept) {
    PlayerPrefs::SetInt("HasOld", 1);
    PlayerPrefs::SetInt("OldTime", 65);
    PlayerPrefs::SetInt("OldKills", 3);
    PlayerPrefs::SetString("OldName", "Level 4");
    Analitycs::SendOldFinishLevel();
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
    EXPECT_EQ(PlayerPrefs::GetInt("OldTime"), 65);
    EXPECT_EQ(PlayerPrefs::GetString("OldName"), "Level 4");
    Analitycs::SendOldFinishLevel();  // nothing left to report
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
}

TEST_F(AnalitycsTest, NoRecordNoChange) {
    PlayerPrefs::SetInt("OldTime", 9);
    Analitycs::Init();
    Analitycs::SendOldFinishLevel();
    Analitycs::BattleButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt("OldTime"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("HasOld"));
}

}  // namespace
