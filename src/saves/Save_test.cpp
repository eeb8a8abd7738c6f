#include "saves/Save.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::PlayerPrefs;

class SaveFacade : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture log_;
    ~SaveFacade() override { Save::Shop::OpenLootWithOldID = nullptr; }
};

TEST_F(SaveFacade, ClearMostRemovesTheRecords) {
    Save::Settings.Save(SettingsData("de", "A", 0.5f, true));
    Save::Stats.Save(PlayerStatsData());
    Save::PlayerGun.Save(WeaponType::Roller);
    Save::Shop::Money.Save(10);
    PlayerPrefs::SetInt("addLootBoxCount", 3);
    Save::ClearMost();
    EXPECT_FALSE(Save::Settings.IsSaveExist());
    EXPECT_FALSE(Save::Stats.IsSaveExist());
    EXPECT_FALSE(Save::PlayerGun.IsSaveExist());
    EXPECT_FALSE(Save::Shop::Money.IsSaveExist());
    EXPECT_EQ(PlayerPrefs::GetInt("addLootBoxCount", -1), 0);
    EXPECT_TRUE(log_.Contains("Save.ClearMost"));
}

TEST_F(SaveFacade, ShopLoadUnlocksOldPurchasesInOrder) {
    PlayerPrefs::SetString("PurchasesSave", "[12,40]");
    Save::Shop::Money.Save(7);
    std::vector<int> opened;
    Save::Shop::OpenLootWithOldID = [&](int id) {
        opened.push_back(id);
        return id == 12;
    };
    Save::Shop::Load();
    ASSERT_TRUE(Save::Shop::Loaded.has_value());
    EXPECT_EQ(Save::Shop::Loaded->Money, 7);
    EXPECT_EQ(opened, (std::vector<int>{12, 40}));
    EXPECT_EQ(log_.Count("UnlockPurchase"), 2);
    EXPECT_TRUE(log_.Contains("Cant find item with old id 40"));
    EXPECT_FALSE(log_.Contains("Cant find item with old id 12"));
}

TEST_F(SaveFacade, AesUsesTheConfiguredKey) {
    SaveAes aes = Save::GetAes();
    EXPECT_EQ(aes.Key, Save::aesKey());
    EXPECT_EQ(aes.IV, Save::aesIV());
    engine::Bytes plain = engine::ToBytes("skin");
    EXPECT_EQ(aes.Decrypt(aes.Encrypt(plain)), plain);
    EXPECT_EQ(Save::vector().size(), 8u);
    EXPECT_FALSE(Save::PlayerStats::CheckOnlyTutorialDone());
}

}  // namespace
}  // namespace Tolvern::Saves
