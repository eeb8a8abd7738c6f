/*
 * Checks how PlayerStatsInFile keeps player statistics as JSON under the "saving" key and how it
 * migrates older binary files to that form. The fixture gives each test its own save object and
 * log capture, and the tests look into the preferences store directly as well as through Load. The
 * migration test runs a table of cases, each pairing a writer for one old layout with a check that
 * is applied twice, to the migrating load and to the load after it.
 */
#include "saves/PlayerStatsInFile.h"

#include <gtest/gtest.h>

#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::BinaryWriter;
using engine::PlayerPrefs;
using testing::WriteOlderFile;

class PlayerStatsRecord : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture log_;
    PlayerStatsInFile stats_;
};

// Version 2 fields: level, levels played, wins, loop, tutorial flag.
void Common(BinaryWriter& w, int levelCount) {
    // The caller writes the version byte before this call, and fields added by later versions go
    // after the tutorial flag. With 7 stored here, the Level 1 expected for v2 shows that the old
    // level is not carried over.
    w.Write(int32_t{7});
    w.Write(int32_t(levelCount));
    w.Write(int32_t{4});
    w.Write(int32_t{2});
    w.Write(true);
}

TEST(Stats, BitsAndConversion) {
    EXPECT_EQ(static_cast<int>(Stats(true)), 7);
    EXPECT_EQ(static_cast<int>(Stats(false)), 3);
    Stats s(false);
    s.SetHasRated(true);
    // 19 is 3 + 16: rating adds bit 16 and keeps the two low bits that Stats(false) starts with.
    EXPECT_EQ(static_cast<int>(s), 19);
    EXPECT_TRUE(s.HasRated());
    EXPECT_FALSE(s.IsBRUnlocked());
}

TEST_F(PlayerStatsRecord, NothingStoredGivesTheDefaultWithoutStoringIt) {
    PlayerStatsData d = stats_.Load();
    EXPECT_EQ(d.Level, 1);
    EXPECT_EQ(d.LevelCount, 1);
    EXPECT_EQ(d.Wins, 0);
    EXPECT_EQ(d.LevelLoop, 1);
    EXPECT_EQ(d.WinRank, 1);
    // Load only hands out the default here. An older file of an unknown version differs: its
    // default is stored.
    EXPECT_FALSE(stats_.IsSaveExist());
}

TEST_F(PlayerStatsRecord, StoredFormRoundTrips) {
    engine::Dictionary<GameMode, bool> modes;
    modes[GameMode::Tutorial] = true;
    modes[GameMode::TeamBrawl] = true;
    modes[GameMode::RoyalBattle] = false;
    stats_.Save(PlayerStatsData(4, 9, 5, 1, true, 2, true, false, modes));
    // The text is compared whole, so a change in member order or spelling fails here. The nested
    // Stats flags stay false although the tutorial and win-level arguments are true, since they
    // are separate from the record's own flags.
    const char* expected =
        "{\"Level\":4,\"LevelCount\":9,\"Wins\":5,\"LevelLoop\":1,\"WinRank\":2,\"IsTutorialDone\":true,"
        "\"HasWinLevels\":true,\"HasRated\":false,\"Stats\":{\"IsBRUnlocked\":false,\"IsTutorialDone\":false,"
        "\"HasWinLevels\":false,\"HasRated\":false},\"GameModes\":{\"Tutorial\":true,\"TeamBrawl\":true,"
        "\"RoyalBattle\":false}}";
    EXPECT_EQ(PlayerPrefs::GetString("saving"), expected);
    EXPECT_TRUE(log_.Contains(std::string("保存saving数据:") + expected));
    PlayerStatsData back = stats_.Load();
    EXPECT_EQ(back.Wins, 5);
    EXPECT_EQ(back.GameModes.Keys(), modes.Keys());
    EXPECT_TRUE(log_.Contains(std::string("saving数据:") + expected));
    EXPECT_TRUE(log_.Contains("saving数据反序列化:Tolvern.Saves.PlayerStatsData"));

    // Stored text may lack members. Its one mode replaces the three saved above, and Stats, given
    // only HasRated, reads as the base 3 plus 16, which is 19.
    PlayerPrefs::SetString("saving", "{\"GameModes\":{\"RoyalBattle\":true},\"Stats\":{\"HasRated\":true}}");
    back = stats_.Load();
    ASSERT_EQ(back.GameModes.Count(), 1);
    EXPECT_TRUE(back.GameModes.At(GameMode::RoyalBattle));
    EXPECT_EQ(static_cast<int>(back.Stats), 19);
}

TEST_F(PlayerStatsRecord, OlderVersionsMigrate) {
    struct Case {
        const char* name;
        std::function<void(BinaryWriter&)> write;
        std::function<void(const PlayerStatsData&)> check;
    };
    const Case cases[] = {
        {"v1",
         [](BinaryWriter& w) {
             // Version 1 has its own layout, without Common: the second int, 8, comes back as
             // LevelCount, while the first, 3, does not become Level, which reads 1.
             w.Write(uint8_t{1});
             w.Write(int32_t{3});
             w.Write(int32_t{8});
             w.Write(int32_t{2});
             w.Write("x");
             w.Write("y");
             w.Write(true);
         },
         [](const PlayerStatsData& d) {
             EXPECT_EQ(d.Level, 1);
             EXPECT_EQ(d.LevelCount, 8);
             EXPECT_EQ(d.LevelLoop, 1);
             EXPECT_TRUE(d.HasWinLevels);
             EXPECT_TRUE(d.IsTutorialDone);
         }},
        {"v2",
         [](BinaryWriter& w) {
             w.Write(uint8_t{2});
             Common(w, 6);
         },
         [](const PlayerStatsData& d) {
             EXPECT_EQ(d.Level, 1);
             EXPECT_EQ(d.LevelLoop, 2);
             EXPECT_EQ(d.WinRank, 1);
             EXPECT_TRUE(d.HasWinLevels);
         }},
        {"v3",
         [](BinaryWriter& w) {
             w.Write(uint8_t{3});
             Common(w, 6);
             w.Write(int32_t{5});
         },
         [](const PlayerStatsData& d) {
             EXPECT_EQ(d.WinRank, 5);
             EXPECT_TRUE(d.HasWinLevels);
             EXPECT_FALSE(d.HasRated);
         }},
        {"v4",
         [](BinaryWriter& w) {
             w.Write(uint8_t{4});
             Common(w, 6);
             w.Write(int32_t{5});
             // This flag is read as stored; v2 and v3, with the same 6 levels but no such field,
             // get true.
             w.Write(false);
         },
         [](const PlayerStatsData& d) { EXPECT_FALSE(d.HasWinLevels); }},
        {"v5",
         [](BinaryWriter& w) {
             w.Write(uint8_t{5});
             Common(w, 9);
             w.Write(int32_t{4});
             w.Write(false);
             w.Write(true);
         },
         [](const PlayerStatsData& d) {
             EXPECT_EQ(d.LevelCount, 9);
             EXPECT_EQ(d.WinRank, 4);
             EXPECT_FALSE(d.HasWinLevels);  // read, not derived from the 9 levels played
             EXPECT_TRUE(d.HasRated);
             EXPECT_EQ(d.GameModes.Count(), 0);
         }},
        {"v6",
         [](BinaryWriter& w) {
             w.Write(uint8_t{6});
             Common(w, 2);
             w.Write(int32_t{3});
             w.Write(true);
             w.Write(true);
             w.Write(int32_t{2});
             // Mode names match without regard to case, so "teambrawl" gives TeamBrawl; "Arena"
             // names no mode and is skipped, which leaves one entry of two.
             w.Write("teambrawl");
             w.Write(true);
             w.Write("Arena");
             w.Write(true);
         },
         [](const PlayerStatsData& d) {
             EXPECT_TRUE(d.HasRated);
             ASSERT_EQ(d.GameModes.Count(), 1);
             EXPECT_TRUE(d.GameModes.At(GameMode::TeamBrawl));
         }},
        {"v9",
         [](BinaryWriter& w) {
             w.Write(uint8_t{9});
             Common(w, 30);
         },
         [](const PlayerStatsData& d) {
             EXPECT_EQ(d.LevelCount, 1);
             EXPECT_EQ(d.Wins, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Were the key kept, the text stored by the previous case would satisfy the HasKey check
        // below whatever Load did.
        PlayerPrefs::DeleteKey("saving");
        std::string path = WriteOlderFile("saving", c.write);
        c.check(stats_.Load());
        EXPECT_TRUE(PlayerPrefs::HasKey("saving"));  // stored, the default of an unknown version too
        EXPECT_TRUE(engine::File::Exists(path));
        c.check(stats_.Load());  // and read back from the store
    }
}

TEST_F(PlayerStatsRecord, ClearRemovesKeyAndFile) {
    std::string path = WriteOlderFile("saving", [](BinaryWriter& w) {
        w.Write(uint8_t{2});
        Common(w, 1);
    });
    // This load migrates, which leaves both the key and the file in place, so ClearSaveData has
    // two things to remove.
    stats_.Load();
    stats_.ClearSaveData();
    EXPECT_FALSE(stats_.IsSaveExist());
    EXPECT_FALSE(engine::File::Exists(path));
}

}  // namespace
}  // namespace Tolvern::Saves
