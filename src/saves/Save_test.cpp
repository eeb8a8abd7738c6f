/*
 * Runs the static Save objects against a temporary data folder and checks what reaches the store.
 * Two records, the box slots' and the battle pass's, are also kept in memory as static optionals,
 * so the fixture empties them around each test. Some tests empty such an optional and load again
 * to stand for a restart; what comes back then has gone through the store. Others follow the
 * clearing of records, the unlocking of old purchases and the lifetime of the save objects.
 */
#include "saves/Save.h"

#include <gtest/gtest.h>

#include "economy/LootSO.h"
#include "economy/IPersonalLootboxTimer.h"
#include "economy/ShopItem.h"
#include "engine/core/GameState.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::PlayerPrefs;

// One slot's countdown as the box slots report it.
struct SlotTimer : IPersonalLootboxTimer {
    bool active = false, isShort = false;
    int state = 0;
    bool IsTimerActive() const override { return active; }
    bool IsOpen() const override { return false; }
    bool IsShortLootbox() const override { return isShort; }
    // This fixed text and the item index of 1 below differ from a default entry's empty text and
    // 0, so finding them after a load proves that the slot was written.
    std::string TimerStartTime() const override { return "05/03/2024 07:08:09"; }
    int SlotStateIndex() const override { return state; }
    int SlotBoxItemIndex() const override { return 1; }
    void LoadTimer(const std::string&, bool, bool) override {}
    void AbsenceTime(float, int, int, bool) override {}
};

class SaveFacade : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture log_;
    // Static optionals outlive the fixture. Emptying them here as well as in TearDown guards
    // against values left by any test that ran earlier in the process.
    void SetUp() override {
        Save::LootboxTime::SaveLootTime.reset();
        Save::_BattlePass::SaveBattlePassStruct.reset();
    }
    void TearDown() override {
        Save::LootboxTime::SaveLootTime.reset();
        Save::_BattlePass::SaveBattlePassStruct.reset();
    }
};

TEST_F(SaveFacade, ClearMostRemovesTheRecords) {
    Save::Settings.Save(SettingsData("de", "A", 0.5f, true));
    Save::Stats.Save(PlayerStatsData());
    Save::PlayerGun.Save(WeaponType::Roller);
    Save::Shop::Money.Save(10);
    Save::Loot.Save(std::vector<LootItem>(2));
    Save::LootTime.Save(Save::LootboxTime::InitDefaultLootTime());
    Save::BattlePass.Save(SaveBattlePass());
    PlayerPrefs::SetInt("addLootBoxCount", 3);
    Save::ClearMost();
    // Both the raw key and IsSaveExist are asked, since the latter can also be answered by an
    // older file: SettingsInFile looks in both places.
    for (const char* key : {"newSavingLoot", "newSavingLootTime", "newBattlePass", "SettingsSave", "saving",
                            "WeaponInHand", "MoneySave"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(Save::Loot.IsSaveExist());
    EXPECT_FALSE(Save::LootTime.IsSaveExist());
    EXPECT_FALSE(Save::BattlePass.IsSaveExist());
    EXPECT_FALSE(Save::Settings.IsSaveExist());
    EXPECT_FALSE(Save::Stats.IsSaveExist());
    EXPECT_FALSE(Save::PlayerGun.IsSaveExist());
    EXPECT_FALSE(Save::Shop::Money.IsSaveExist());
    // With -1 as the fallback, a 0 proves that the counter was written as zero rather than
    // deleted.
    EXPECT_EQ(PlayerPrefs::GetInt("addLootBoxCount", -1), 0);
    EXPECT_TRUE(log_.Contains("Save.ClearMost"));
}

TEST_F(SaveFacade, ShopLoadUnlocksOldPurchasesThroughTheOldIdTable) {
    BodyShopItem suit, cape;
    suit.ItemID = 12;
    cape.ItemID = 13;
    LootSO suitLoot, capeLoot;
    suitLoot._loot = &suit;
    capeLoot._loot = &cape;
    suitLoot.OnEnableAsset();
    capeLoot.OnEnableAsset();
    std::vector<LootSO*> changed;
    engine::EventToken token = LootSO::OnChanged.Add([&](LootSO* loot) { changed.push_back(loot); });

    // 12 is the suit's ID and 40 belongs to no item here, so one entry unlocks and one is reported
    // missing; the cape, 13, is not in the list and has to stay closed.
    PlayerPrefs::SetString("PurchasesSave", "[12,40]");
    Save::Shop::Money.Save(7);
    Save::Shop::Load();
    // The listener holds `changed` by reference. It is removed before the ASSERT, which can return
    // from the test early while the listener still points at a local.
    LootSO::OnChanged.Remove(token);
    ASSERT_TRUE(Save::Shop::Loaded.has_value());
    EXPECT_EQ(Save::Shop::Loaded->Money, 7);
    EXPECT_TRUE(suitLoot.IsOpen());
    EXPECT_EQ(suitLoot.MarkAsUsedCount(), 1);
    EXPECT_FALSE(capeLoot.IsOpen());
    EXPECT_EQ(changed, std::vector<LootSO*>{&suitLoot});  // so the loot save stores it
    EXPECT_EQ(log_.Count("UnlockPurchase"), 2);
    EXPECT_TRUE(log_.Contains("Cant find item with old id 40"));
    EXPECT_FALSE(log_.Contains("Cant find item with old id 12"));
}

TEST_F(SaveFacade, WithNothingStoredTheBoxSlotsStartAsThreeUnsavedDefaults) {
    Save::LootboxTime::LoadLootboxTime();
    ASSERT_TRUE(Save::LootboxTime::SaveLootTime.has_value());
    ASSERT_EQ(Save::LootboxTime::SaveLootTime->size(), 3u);
    for (const auto& e : *Save::LootboxTime::SaveLootTime) {
        EXPECT_EQ(e.LootboxStateIndex, 0);
        EXPECT_TRUE(e.StartLootboxTime.empty());
        EXPECT_FALSE(e.IsTimerStart || e.IsOpen || e.IsShortLootBox);
        EXPECT_EQ(e.ItemIndexID, 0);
    }
    // The defaults live in memory only; loading must not create a record by itself.
    EXPECT_FALSE(Save::LootTime.IsSaveExist());
    EXPECT_FALSE(PlayerPrefs::HasKey("newSavingLootTime"));
    EXPECT_EQ(log_.Count("InitDefaultLootTime"), 1);
}

// A slot is saved with the state it is in now, whatever its entry held before; a short box
// is stored running as ready, and a no-connection state as waiting.
TEST_F(SaveFacade, ABoxIsSavedInTheStateItIsIn) {
    struct Case {
        bool isShort;
        int given;
        int stored;
    };
    // Read a row as short or normal box, state given, state stored. State 2 shows the difference:
    // a short box comes back as 3 with its timer off, a normal one as 2 with it on.
    const Case cases[] = {
        {true, 0, 0},  {true, 1, 1},  {true, 2, 3},  {true, 3, 3},  {true, 4, 4},  {true, 5, 1},
        {false, 0, 0}, {false, 1, 1}, {false, 2, 2}, {false, 3, 3}, {false, 4, 4}, {false, 5, 5},
    };
    // Three earlier states times twelve rows make 36 passes, which show that the stored state
    // follows the timer and not the old entry.
    for (int before : {0, 2, 5}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << (c.isShort ? "short" : "normal") << " box in state " << c.given
                                              << ", entry held " << before);
            Save::LootboxTime::LoadLootboxTime();
            (*Save::LootboxTime::SaveLootTime)[1].LootboxStateIndex = before;
            SlotTimer timer;
            timer.isShort = c.isShort;
            timer.state = c.given;
            timer.active = c.given == 2;
            Save::LootboxTime::SaveLootBox(timer, 1);

            Save::LootboxTime::SaveLootTime.reset();  // a restart
            Save::LootboxTime::LoadLootboxTime();
            const auto& e = (*Save::LootboxTime::SaveLootTime)[1];
            EXPECT_EQ(e.LootboxStateIndex, c.stored);
            EXPECT_EQ(e.IsShortLootBox, c.isShort);
            EXPECT_EQ(e.IsTimerStart, c.given == 2 && !c.isShort);
            EXPECT_EQ(e.ItemIndexID, 1);
            EXPECT_EQ(e.StartLootboxTime, "05/03/2024 07:08:09");
            // Drops the stored record so that the next pass does not start from this one's result.
            Save::LootTime.ClearSaveData();
        }
    }
}

TEST_F(SaveFacade, HeroWayRecordTakesCupsAndEachOpenedItemOnce) {
    Save::_BattlePass::SaveBatllePassCups(7);  // before any load: a new record
    EXPECT_EQ(PlayerPrefs::GetString("newBattlePass"), R"({"CupCount":7,"OpenItemsIndex":[]})");
    // The newer cup count replaces the older, 4 is reported twice but listed once, and the list
    // keeps the order of opening, hence [4,2] rather than [2,4].
    Save::_BattlePass::SaveBatllePassCups(9);
    Save::_BattlePass::SaveBattlePassOpenItemIndex(4);
    Save::_BattlePass::SaveBattlePassOpenItemIndex(4);
    Save::_BattlePass::SaveBattlePassOpenItemIndex(2);
    EXPECT_EQ(PlayerPrefs::GetString("newBattlePass"), R"({"CupCount":9,"OpenItemsIndex":[4,2]})");

    Save::_BattlePass::SaveBattlePassStruct.reset();  // a restart
    Save::_BattlePass::LoadBattlePass();
    ASSERT_TRUE(Save::_BattlePass::SaveBattlePassStruct.has_value());
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->CupCount, 9);
    EXPECT_EQ(Save::_BattlePass::SaveBattlePassStruct->OpenItemsIndex, (std::vector<int>{4, 2}));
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

// The save objects are the game state's: cleared with it (a call then fails plainly instead of
// reaching a freed object) and made again by the start, which the engine's reset runs.
TEST_F(SaveFacade, SaveObjectsAreMadeAtStartAndGoneWhenTheGameStateIsCleared) {
    // Saved before the clear, so that the 7 read back at the end shows the record outliving its
    // save object.
    Save::Shop::Money.Save(7);
    engine::GameState::Clear();
    EXPECT_FALSE(Save::Shop::Money.Made());
    EXPECT_FALSE(Save::Shop::Skin.Made());
    EXPECT_THROW(Save::Settings.Load(), engine::InvalidOperationException);
    engine::GameState::Start();
    // An ASSERT, because Load on an object that was not made throws, as Settings has just shown.
    ASSERT_TRUE(Save::Shop::Money.Made());
    EXPECT_EQ(Save::Shop::Money.Load(), 7);  // the record is the store's, not the object's
    EXPECT_TRUE(Save::Shop::SkinV1.Made());
}

}  // namespace
}  // namespace Tolvern::Saves
