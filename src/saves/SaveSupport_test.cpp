// Damaged stored data, table by table: every case must end in the default or the older form,
// keep the damaged text or file for recovery, say so in the log, and never throw.
#include "saves/SaveSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "saves/DailyRewardInFile.h"
#include "saves/GemsInFile.h"
#include "saves/PlayerStatsInFile.h"
#include "saves/PurchasesInFile.h"
#include "saves/RewardsInFile.h"
#include "saves/SettingsInFile.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::BinaryWriter;
using engine::PlayerPrefs;
using testing::OlderFileBytes;
using testing::WriteOlderFile;
using testing::WriteOlderFileBytes;

// gtest builds a new fixture for each test, so log lines do not pass from one test to the next;
// within a test they pile up until Clear is called.
class DamagedSaves : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture log_;
};

// Keeps the first `keep` bytes. The min matters because resize would otherwise lengthen a shorter
// input with zero bytes, turning a truncated file into a padded one.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// A complete version 6 stats file before it is cut. The last int32 before the names is the count
// of the mode list, here two pairs of name and flag. Up to and including that count the fields
// take 1 + 16 + 1 + 4 + 1 + 1 + 4 = 28 bytes, so a cut at 30 leaves only the length byte and first
// letter of "TeamBrawl".
void StatsV6(BinaryWriter& w) {
    w.Write(uint8_t{6});
    for (int32_t v : {1, 2, 3, 4}) w.Write(v);
    w.Write(true);
    w.Write(int32_t{1});
    w.Write(true);
    w.Write(true);
    w.Write(int32_t{2});
    w.Write("TeamBrawl");
    w.Write(true);
    w.Write("RoyalBattle");
    w.Write(false);
}

// Writes the fields in the order SettingsInFile::Load reads them: version, country, name, volume,
// vibration. The version and "jp" with its length byte take 4 bytes, so a cut at 6 ends inside
// "Old" after its first letter.
void SettingsV1(BinaryWriter& w) {
    w.Write(uint8_t{1});
    w.Write("jp");
    w.Write("Old");
    w.Write(0.5f);
    w.Write(true);
}

// A row sets up stored text, an older file or both; a null member skips that step. `fileDamaged`
// stays false when a good older file backs up bad text, since that file is to be read, not moved.
struct Case {
    const char* name;
    const char* storedKey;        // the record's key; its stored text when `stored` is set
    const char* stored;           // damaged stored text, or null
    std::function<void()> file;   // writes the older file, or null
    bool fileDamaged;             // the older file is expected to be moved aside
    std::function<void()> check;  // the record reads its default or the older form
};

TEST_F(DamagedSaves, EveryDamagedRecordFallsBack) {
    // The length is stored seven bits to a byte, low bits first, with the high bit meaning that
    // another byte follows: four times 0xFF gives 28 set bits and 0x07 adds three more, 31 in all.
    const std::string bigString = [] {
        std::string s;
        s += static_cast<char>(0xFF);
        s += static_cast<char>(0xFF);
        s += static_cast<char>(0xFF);
        s += static_cast<char>(0xFF);
        s += static_cast<char>(0x07);  // a length of 2^31-1 that the file cannot hold
        return s;
    }();
    // The lambdas run later, inside the loop, so the one that captures by reference relies on
    // bigString still being alive there.
    const Case cases[] = {
        {"settings: malformed text", "SettingsSave", "{\"PlayerName\":", nullptr, false,
         [] { EXPECT_EQ(SettingsInFile().Load().PlayerName, "Player"); }},
        {"settings: wrong shape", "SettingsSave", "[1,2]", nullptr, false,
         [] { EXPECT_EQ(SettingsInFile().Load().CountryCode(), "default"); }},
        {"settings: wrong member type", "SettingsSave", "{\"Volume\":\"loud\"}", nullptr, false,
         [] { EXPECT_EQ(SettingsInFile().Load().Volume, 1.0f); }},
        {"settings: bad text, older file still read", "SettingsSave", "{{",
         [] { WriteOlderFile("SettingsSave", SettingsV1); }, false,
         [] { EXPECT_EQ(SettingsInFile().Load().PlayerName, "Old"); }},
        {"settings: truncated older file", "SettingsSave", nullptr,
         [] { WriteOlderFileBytes("SettingsSave", Cut(OlderFileBytes(SettingsV1), 6)); }, true,
         [] { EXPECT_EQ(SettingsInFile().Load().PlayerName, "Player"); }},
        {"settings: unknown version", "SettingsSave", nullptr,
         [] { WriteOlderFile("SettingsSave", [](BinaryWriter& w) { w.Write(uint8_t{7}); }); }, true,
         [] { EXPECT_EQ(SettingsInFile().Load().PlayerName, "Player"); }},
        {"stats: malformed text", "saving", "{\"Level\":4,", nullptr, false,
         [] { EXPECT_EQ(PlayerStatsInFile().Load().LevelCount, 1); }},
        {"stats: unknown mode key", "saving", "{\"GameModes\":{\"Arena\":true}}", nullptr, false,
         [] { EXPECT_EQ(PlayerStatsInFile().Load().GameModes.Count(), 0); }},
        {"stats: empty older file", "saving", nullptr, [] { WriteOlderFileBytes("saving", {}); }, true,
         [] { EXPECT_EQ(PlayerStatsInFile().Load().Level, 1); }},
        {"stats: version 6 cut inside the mode list", "saving", nullptr,
         [] { WriteOlderFileBytes("saving", Cut(OlderFileBytes(StatsV6), 30)); }, true,
         [] { EXPECT_EQ(PlayerStatsInFile().Load().LevelCount, 1); }},
        {"stats: huge string length", "saving", nullptr,
         [&] {
             WriteOlderFile("saving", [&](BinaryWriter& w) {
                 w.Write(uint8_t{1});
                 for (int32_t v : {1, 2, 3}) w.Write(v);
                 // Written as raw bytes, because the string overload would put a correct length of
                 // its own in front.
                 w.Write(std::vector<uint8_t>(bigString.begin(), bigString.end()));
             });
         },
         true, [] { EXPECT_EQ(PlayerStatsInFile().Load().Wins, 0); }},
        {"gems: three bytes", "GemsSave", nullptr,
         [] {
             // A whole record is 1 + 4 = 5 bytes; three leave the version and half of the int32.
             WriteOlderFileBytes("GemsSave", Cut(OlderFileBytes([](BinaryWriter& w) {
                                                     w.Write(uint8_t{1});
                                                     w.Write(int32_t{5});
                                                 }),
                                                 3));
         },
         true, [] { EXPECT_EQ(GemsInFile().Load(), 0); }},
        {"daily reward: string past the end", "DailyRewardSave", nullptr,
         [] {
             WriteOlderFile("DailyRewardSave", [](BinaryWriter& w) {
                 w.Write(uint8_t{1});
                 w.Write(uint8_t{40});
                 w.Write(uint8_t{'x'});
             });
         },
         true, [] { EXPECT_EQ(DailyRewardInFile().Load(), ""); }},
        {"purchases: count beyond the data", "PurchasesSave", nullptr,
         [] {
             WriteOlderFile("PurchasesSave", [](BinaryWriter& w) {
                 w.Write(uint8_t{1});
                 // The count promises a billion entries but only one follows, and that one must
                 // not survive as a partial list: the result is empty.
                 w.Write(int32_t{1000000000});
                 w.Write(int32_t{3});
             });
         },
         true, [] { EXPECT_TRUE(PurchasesInFile().Load().empty()); }},
        {"purchases: object instead of array", "PurchasesSave", "{\"a\":1}", nullptr, false,
         [] { EXPECT_TRUE(PurchasesInFile().Load().empty()); }},
        {"rewards: key that is no number", "RewardsSave", "{\"x\":1}", nullptr, false,
         [] { EXPECT_EQ(RewardsInFile().Load().Count(), 0); }},
        {"rewards: truncated pairs", "RewardsSave", nullptr,
         [] {
             WriteOlderFile("RewardsSave", [](BinaryWriter& w) {
                 w.Write(uint8_t{0});
                 w.Write(int32_t{2});
                 w.Write(int32_t{1});
             });
         },
         true, [] { EXPECT_EQ(RewardsInFile().Load().Count(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share keys, so the wipe has to take the ".damaged" copies too. Left in place, an
        // earlier copy would push the next one to ".damaged.2", as the test below shows, and the
        // comparison would meet the wrong text.
        PlayerPrefs::DeleteAll();
        std::error_code ec;
        std::filesystem::remove_all(data_.path(), ec);
        std::filesystem::create_directories(data_.path());
        // From here on the log holds this row's lines alone, which the "could not be read" check
        // depends on.
        log_.Clear();
        if (c.stored) PlayerPrefs::SetString(c.storedKey, c.stored);
        if (c.file) c.file();
        std::string path = SaveSupport::OlderFilePath(c.storedKey);
        EXPECT_NO_THROW(c.check());
        EXPECT_TRUE(log_.Contains("could not be read")) << log_.All();
        if (c.stored) { EXPECT_EQ(PlayerPrefs::GetString(std::string(c.storedKey) + ".damaged"), c.stored); }
        if (c.fileDamaged) {
            EXPECT_FALSE(engine::File::Exists(path));
            EXPECT_TRUE(engine::File::Exists(path + ".damaged"));
        }
    }
}

// Two different bad texts tell the copies apart: the first keeps the plain ".damaged" name and the
// later one takes ".damaged.2", so the older copy is not overwritten.
TEST_F(DamagedSaves, SecondDamageKeepsBothCopies) {
    PlayerPrefs::SetString("SettingsSave", "{1");
    SettingsInFile().Load();
    PlayerPrefs::SetString("SettingsSave", "{2");
    SettingsInFile().Load();
    EXPECT_EQ(PlayerPrefs::GetString("SettingsSave.damaged"), "{1");
    EXPECT_EQ(PlayerPrefs::GetString("SettingsSave.damaged.2"), "{2");
    for (const char* name : {"a", "b"}) {
        // Two bytes cannot hold the version and its int32. The key is deleted so that no stored
        // value can answer before the file, and the file is written again in each pass because the
        // load moves it aside.
        WriteOlderFileBytes("GemsSave", {1, 2});
        PlayerPrefs::DeleteKey("GemsSave");
        EXPECT_EQ(GemsInFile().Load(), 0) << name;
    }
    EXPECT_TRUE(engine::File::Exists(SaveSupport::OlderFilePath("GemsSave.damaged")));
    EXPECT_TRUE(engine::File::Exists(SaveSupport::OlderFilePath("GemsSave.damaged.2")));
}

// Environment variables belong to the process and would reach later tests. They have to be unset
// before Reload, which would otherwise read the test's values in again.
class CipherSettings : public DamagedSaves {
protected:
    ~CipherSettings() override {
        for (const char* v : {"TOLVERN_SAVE_XOR_KEY", "TOLVERN_SCRAMBLER_PASS", "TOLVERN_SAVE_AES_KEY"})
            unsetenv(v);
        SaveCipherConfig::Reload();
    }
};

TEST_F(CipherSettings, KeyMaterialComesFromConfigurationAndIsNeverLogged) {
    const engine::Bytes builtIn = SaveCipherConfig::XorKey();
    EXPECT_EQ(builtIn.size(), 8u);
    EXPECT_EQ(SaveCipherConfig::AesKey().size(), 32u);
    EXPECT_EQ(SaveCipherConfig::AesIV().size(), 16u);
    EXPECT_EQ(SaveCipherConfig::ScramblerPass().size(), 6u);
    EXPECT_EQ(SaveCipherConfig::ScramblerSalt().size(), 5u);
    EXPECT_EQ(SaveCipherConfig::ScramblerIV().size(), 16u);

    // Read as hex pairs, "0102030405060708" becomes the eight bytes 1 to 8. The other two values
    // are invalid on purpose, "zz" because it is not hex. Reload makes the new values count.
    setenv("TOLVERN_SAVE_XOR_KEY", "0102030405060708", 1);
    setenv("TOLVERN_SCRAMBLER_PASS", "secret-not-letters", 1);
    setenv("TOLVERN_SAVE_AES_KEY", "zz", 1);
    SaveCipherConfig::Reload();
    EXPECT_EQ(SaveCipherConfig::XorKey(), (engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(SaveCipherConfig::ScramblerPass().size(), 6u);  // invalid: the built-in value
    EXPECT_TRUE(log_.Contains("TOLVERN_SCRAMBLER_PASS is invalid"));
    EXPECT_TRUE(log_.Contains("TOLVERN_SAVE_AES_KEY is invalid"));
    // The warning may name the variable but not repeat its value, which would put a pass phrase in
    // the log.
    EXPECT_FALSE(log_.Contains("secret-not-letters"));

    // Files written with the configured key read back; the log carries records, not keys.
    WriteOlderFile("SettingsSave", SettingsV1);
    EXPECT_EQ(SettingsInFile().Load().PlayerName, "Old");
    // Asked last, so that the lines of the reload, the file read and the migrating save are all
    // covered.
    EXPECT_FALSE(log_.Contains("0102030405060708"));
}

// The settings belong to the game state: the engine's reset drops them and the start after it
// reads the environment again, so a run after a reset never keeps an earlier run's key.
TEST_F(CipherSettings, TheEngineResetReadsTheSettingsAgain) {
    // Held as a copy made before any change, to prove that the second reset really returns to the
    // built-in key.
    const engine::Bytes builtIn = SaveCipherConfig::XorKey();
    setenv("TOLVERN_SAVE_XOR_KEY", "0102030405060708", 1);
    engine::Engine::Reset();
    EXPECT_EQ(SaveCipherConfig::XorKey(), (engine::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    unsetenv("TOLVERN_SAVE_XOR_KEY");
    engine::Engine::Reset();
    EXPECT_EQ(SaveCipherConfig::XorKey(), builtIn);
}

}  // namespace
}  // namespace Tolvern::Saves
