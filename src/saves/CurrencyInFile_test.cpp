// The small records: coins, gems, daily reward, purchases, rewards and the weapon in hand.
#include <gtest/gtest.h>

#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/DailyRewardInFile.h"
#include "saves/GemsInFile.h"
#include "saves/IntInPlayerPrefs.h"
#include "saves/MoneyInFile.h"
#include "saves/PlayerWeaponInPlayerPrefs.h"
#include "saves/PurchasesInFile.h"
#include "saves/RewardsInFile.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::PlayerPrefs;
using testing::WriteOlderFile;

// The base class gives each test a data folder, and log_ captures the log lines, so a test can
// check both what was stored and what was reported.
class SmallRecords : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture log_;
};

// Load falls back to the older file while the store has no such key, then saves the number it
// read, which also explains the log line checked below.
TEST_F(SmallRecords, GemsMigrateOnceAndKeepTheFile) {
    GemsInFile gems;
    EXPECT_FALSE(gems.IsSaveExist());
    EXPECT_EQ(gems.Load(), 0);
    std::string path = WriteOlderFile("GemsSave", [](engine::BinaryWriter& w) {
        // The version byte is read past without being checked, so 3 serves as well as another
        // number.
        w.Write(static_cast<uint8_t>(3));  // any version
        w.Write(int32_t{50});
    });
    EXPECT_TRUE(gems.IsSaveExist());
    EXPECT_EQ(gems.Load(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("GemsSave"), 50);
    EXPECT_TRUE(engine::File::Exists(path));
    EXPECT_TRUE(log_.Contains("保存GemsSave数据:50"));
    // The older file is now empty and could not yield 50, so the next Load can have its number
    // from the store alone.
    engine::File::WriteAllBytes(path, {});  // the store answers from now on
    EXPECT_EQ(gems.Load(), 50);
}

TEST_F(SmallRecords, MoneySaveAndClear) {
    MoneyInFile money;
    money.Save(120);
    EXPECT_TRUE(log_.Contains("保存MoneySave数据:120"));
    EXPECT_EQ(money.Load(), 120);
    // This older file stands beside the stored 120. ClearSaveData has to remove both: with the key
    // gone and the file still there, the next Load would bring back 9 instead of 0.
    WriteOlderFile("MoneySave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{1});
        w.Write(int32_t{9});
    });
    money.ClearSaveData();
    EXPECT_FALSE(money.IsSaveExist());
    EXPECT_EQ(money.Load(), 0);
}

TEST_F(SmallRecords, DailyRewardText) {
    DailyRewardInFile reward;
    EXPECT_EQ(reward.Load(), "");
    WriteOlderFile("DailyRewardSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{1});
        w.Write("01/02/2023 10:00:00");
    });
    EXPECT_EQ(reward.Load(), "01/02/2023 10:00:00");
    EXPECT_EQ(PlayerPrefs::GetString("DailyRewardSave"), "01/02/2023 10:00:00");
    // The value is plain text to this record, so a JSON string comes back unchanged just like the
    // date text.
    reward.Save("{\"a\":1}");
    EXPECT_TRUE(log_.Contains("保存DailyRewardSave数据:{\"a\":1}"));
    EXPECT_EQ(reward.Load(), "{\"a\":1}");
}

TEST_F(SmallRecords, PurchasesByVersion) {
    PurchasesInFile purchases;
    WriteOlderFile("PurchasesSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{2});
        w.Write(int32_t{1});
        w.Write(int32_t{5});
    });
    // A version 2 file gives an empty list and leaves no key behind. Storing the empty list would
    // have hidden the version 1 file written next, because a stored key is read first.
    EXPECT_TRUE(purchases.Load().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("PurchasesSave"));  // other versions store nothing
    WriteOlderFile("PurchasesSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{1});
        // The int32 after the version is the number of entries: 2 here, followed by 12 and 40.
        w.Write(int32_t{2});
        w.Write(int32_t{12});
        w.Write(int32_t{40});
    });
    EXPECT_EQ(purchases.Load(), (std::vector<int>{12, 40}));
    EXPECT_EQ(PlayerPrefs::GetString("PurchasesSave"), "[12,40]");
}

TEST_F(SmallRecords, BrokenPurchasesTextFallsBackAndIsKept) {
    // The text breaks off after the comma, so parsing fails. Load then logs the error, copies the
    // text to a key ending in ".damaged" and returns an empty list.
    PlayerPrefs::SetString("PurchasesSave", "[12,");
    PurchasesInFile purchases;
    EXPECT_TRUE(purchases.Load().empty());
    EXPECT_TRUE(log_.Contains("错误信息:"));
    EXPECT_TRUE(log_.Contains(",错误堆栈:"));
    EXPECT_EQ(PlayerPrefs::GetString("PurchasesSave.damaged"), "[12,");
    purchases.Load();  // the same damaged text is kept once
    EXPECT_FALSE(PlayerPrefs::HasKey("PurchasesSave.damaged.2"));
}

TEST_F(SmallRecords, RewardsStoredAndMigrated) {
    RewardsInFile rewards;
    PlayerPrefs::SetString("RewardsSave", "{\"3\":2}");
    auto loaded = rewards.Load();
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.At(3), 2);
    // Without the stored key the next Load has to turn to the older file.
    PlayerPrefs::DeleteKey("RewardsSave");
    WriteOlderFile("RewardsSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{0});
        w.Write(int32_t{3});
        // The count 3 stands for pairs of slot and count: (7,1), (3,2), (7,4). The repeated slot 7
        // keeps its first place in the order but takes the later count, hence keys 7, 3 and the
        // text {"7":4,"3":2}.
        for (int32_t v : {7, 1, 3, 2, 7, 4}) w.Write(v);  // slot 7 twice: the last count stays
    });
    auto migrated = rewards.Load();
    EXPECT_EQ(migrated.Keys(), (std::vector<int>{7, 3}));
    EXPECT_EQ(migrated.At(7), 4);
    EXPECT_EQ(PlayerPrefs::GetString("RewardsSave"), "{\"7\":4,\"3\":2}");
    // A negative entry count is treated as no entries. The key stored by the migration above is
    // deleted afterwards, otherwise Load would return that instead of reading this file.
    WriteOlderFile("RewardsSave", [](engine::BinaryWriter& w) {
        w.Write(uint8_t{0});
        w.Write(int32_t{-1});
    });
    PlayerPrefs::DeleteKey("RewardsSave");
    EXPECT_EQ(rewards.Load().Count(), 0);
}

TEST_F(SmallRecords, WeaponInHand) {
    auto number = std::make_shared<IntInPlayerPrefs>("WeaponInHand");
    PlayerWeaponInPlayerPrefs weapon(number);
    EXPECT_FALSE(weapon.IsSaveExist());
    // 5 and 12 map to their weapons, while 13 and -1 lie outside the known values and fall back to
    // Pistol.
    const std::pair<int, WeaponType> cases[] = {{5, WeaponType::Bloblobber},
                                                {12, WeaponType::AutomaticSniperRifle},
                                                {13, WeaponType::Pistol},
                                                {-1, WeaponType::Pistol}};
    for (auto [stored, expected] : cases) {
        PlayerPrefs::SetInt("WeaponInHand", stored);
        EXPECT_EQ(weapon.Load(), expected) << stored;
    }
    // The weapon is stored through the wrapped integer record under the same key, as its enum
    // number: Roller is 4.
    weapon.Save(WeaponType::Roller);
    EXPECT_EQ(PlayerPrefs::GetInt("WeaponInHand"), 4);
    EXPECT_EQ(log_.Count("WeaponInHand"), 0);  // no log line for bare integers
    weapon.ClearSaveData();
    EXPECT_FALSE(weapon.IsSaveExist());
}

}  // namespace
}  // namespace Tolvern::Saves
