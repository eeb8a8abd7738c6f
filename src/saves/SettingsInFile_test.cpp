/*
 * Checks the settings record through its JSON text and through its older file. The fixture gives
 * each test its own record object and log capture, and ExpectDefaults states in one place what a
 * load without usable data returns. The file tests also look at what is left on disk, since a
 * migrated file stays and an unreadable one is renamed.
 */
#include "saves/SettingsInFile.h"

#include <gtest/gtest.h>

#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::PlayerPrefs;
using testing::WriteOlderFile;

class SettingsRecord : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture log_;
    SettingsInFile settings_;
};

void ExpectDefaults(const SettingsData& d) {
    EXPECT_EQ(d.CountryCode(), "default");
    EXPECT_EQ(d.PlayerName, "Player");
    EXPECT_EQ(d.Volume, 1.0f);
    EXPECT_TRUE(d.EnableVibration);
}

TEST_F(SettingsRecord, SavesAndLoadsAllFourValues) {
    settings_.Save(SettingsData("de", "Ann", 0.25f, false));
    EXPECT_EQ(PlayerPrefs::GetString("SettingsSave"),
              "{\"PlayerName\":\"Ann\",\"Volume\":0.25,\"EnableVibration\":false,\"CountryCode\":\"de\"}");
    SettingsData d = settings_.Load();
    EXPECT_EQ(d.CountryCode(), "de");
    EXPECT_EQ(d.PlayerName, "Ann");
    EXPECT_EQ(d.Volume, 0.25f);
    EXPECT_FALSE(d.EnableVibration);
    // The members stand in another order than Save writes them, so loading has to match them by
    // name.
    PlayerPrefs::SetString(
        "SettingsSave",
        "{\"CountryCode\":\"jp\",\"Volume\":0.8,\"PlayerName\":\"P\",\"EnableVibration\":true}");
    EXPECT_EQ(settings_.Load().CountryCode(), "jp");
    EXPECT_EQ(settings_.Load().Volume, 0.8f);
}

TEST_F(SettingsRecord, DefaultsAndClear) {
    ExpectDefaults(settings_.Load());
    // Asked after a load: returning the defaults must not store them.
    EXPECT_FALSE(settings_.IsSaveExist());
    settings_.Save(SettingsData("fr", "X", 0, false));
    settings_.ClearSaveData();
    ExpectDefaults(settings_.Load());
}

TEST_F(SettingsRecord, OlderFileVersionOneMigrates) {
    std::string path = WriteOlderFile("SettingsSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{1});
        w.Write("kr");
        w.Write("Kim");
        w.Write(0.5f);
        w.Write(false);
    });
    SettingsData d = settings_.Load();
    EXPECT_EQ(d.CountryCode(), "kr");
    EXPECT_EQ(d.PlayerName, "Kim");
    EXPECT_EQ(d.Volume, 0.5f);
    EXPECT_FALSE(d.EnableVibration);
    EXPECT_EQ(PlayerPrefs::GetString("SettingsSave"),
              "{\"PlayerName\":\"Kim\",\"Volume\":0.5,\"EnableVibration\":false,\"CountryCode\":\"kr\"}");
    // The older file stays after a migration; the stored text is tried first from now on.
    EXPECT_TRUE(engine::File::Exists(path));
}

TEST_F(SettingsRecord, UnknownOlderVersionFallsBackInsteadOfFailingTheStart) {
    std::string path = WriteOlderFile("SettingsSave", [](engine::BinaryWriter& w) {
        // Only version 1 has a reader, so the load stops at this byte and "kr" is not reached.
        w.Write(uint8_t{2});
        w.Write("kr");
    });
    ExpectDefaults(settings_.Load());
    EXPECT_TRUE(log_.Contains("错误信息:No loader for ver: 2,错误堆栈:"));
    EXPECT_FALSE(engine::File::Exists(path));
    EXPECT_TRUE(engine::File::Exists(path + ".damaged"));
    // Defaults returned after a failed read are not saved as if the user had chosen them.
    EXPECT_FALSE(PlayerPrefs::HasKey("SettingsSave"));
}

}  // namespace
}  // namespace Tolvern::Saves
