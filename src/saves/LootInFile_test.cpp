/*
 * Runs the loot, slot timer and battle pass records through their load paths. The tests write
 * older binary files byte by byte or put text into the preferences, call Load, and then check both
 * the returned record and what is left behind: keys, files, copies ending in .damaged, and log
 * lines. Several tests hold more than one part. PlayerPrefs::DeleteAll between the parts drops the
 * stored text, so that Load has to go on to the files again.
 */
#include "saves/LootInFile.h"

#include <gtest/gtest.h>

#include "engine/codec/JsonConvert.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/BattlePassInFile.h"
#include "saves/LootboxTimeInFile.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::BinaryWriter;
using engine::File;
using engine::PlayerPrefs;
using testing::WriteOlderFile;
using Entry = LootSavingController::SaveLittleLootbox;

// Must match the read order in ReadItem: name, level, IsOpen as true, MarkAsUsedCount as 2,
// IsAvaliableInShop as false, PlayerHaveCards as 5.
void WriteItem(BinaryWriter& w, const std::string& name, int level) {
    w.Write(name);
    w.Write(int32_t(level));
    w.Write(true);
    w.Write(int32_t{2});
    w.Write(false);
    w.Write(int32_t{5});
}

// Builds the stored JSON text for items of which just the name and level matter; the other fields
// keep their defaults.
std::string Items(std::initializer_list<std::pair<const char*, int>> items) {
    std::vector<LootItem> v;
    for (auto& [n, l] : items) {
        LootItem i;
        i.Name = n;
        i.Level = l;
        v.push_back(i);
    }
    return engine::JsonConvert::SerializeObject(v);
}

// GoogleTest makes a new fixture object for each test, so the log capture and the three record
// objects are not shared between tests.
class LootRecords : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture logs;
    LootInFile loot;
    LootboxTimeInFile slots;
    BattlePassInFile battlePass;
};

// Both keys hold a record here. The second Load still gives "Old" because the first one wrote that
// record over "New" under the current key.
TEST_F(LootRecords, LootStoredFormAndTheOlderKeyFirst) {
    PlayerPrefs::SetString("savingLoot", Items({{"Old", 1}}));
    PlayerPrefs::SetString("newSavingLoot", Items({{"New", 2}}));
    auto first = loot.Load();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[0].Name, "Old");
    EXPECT_FALSE(PlayerPrefs::HasKey("savingLoot"));
    // removed only once its record is held under the current key, which then answers
    EXPECT_EQ((*loot.Load())[0].Name, "Old");

    // One default item pins the exact stored text. Its member order comes from LootItem::Reflect
    // and differs from the binary order in WriteItem.
    loot.Save(std::vector<LootItem>(1));
    EXPECT_EQ(
        PlayerPrefs::GetString("newSavingLoot"),
        R"([{"Name":"","Level":0,"MarkAsUsedCount":0,"IsOpen":false,"IsAvaliableInShop":false,"PlayerHaveCards":0}])");
    EXPECT_TRUE(logs.Contains("保存newSavingLoot数据:[{"));
}

TEST_F(LootRecords, LootMigratesOlderFiles) {
    // The first layout holds as many items as the build that wrote it: 10 here, read by a build
    // whose version is not 0.6.6.
    WriteOlderFile("savingLoot", [](BinaryWriter& w) {
        for (int i = 0; i < 10; ++i) WriteItem(w, "L" + std::to_string(i), i);
    });
    auto read = loot.Load();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 10u);
    EXPECT_EQ((*read)[9].Name, "L9");
    // In the file both counts come right after a boolean, so 2 and 5 come out only if the reader
    // takes the fields in the order they were written.
    EXPECT_EQ((*read)[3].MarkAsUsedCount, 2);
    EXPECT_EQ((*read)[3].PlayerHaveCards, 5);
    EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("savingLoot")));
    EXPECT_TRUE(PlayerPrefs::HasKey("newSavingLoot"));

    // Without this the ten items just stored under the current key would answer, and the second
    // file would never be opened.
    PlayerPrefs::DeleteAll();
    WriteOlderFile("newSavingLoot", [](BinaryWriter& w) {
        // The second layout starts with a version byte and an item count, here 2 and 2, and then
        // the items.
        w.Write(uint8_t{2});
        w.Write(int32_t{2});
        WriteItem(w, "A", 1);
        WriteItem(w, "B", 2);
    });
    EXPECT_EQ(loot.Load()->size(), 2u);
    EXPECT_TRUE(File::Exists(SaveSupport::OlderFilePath("newSavingLoot")));  // this one stays
    EXPECT_TRUE(loot.IsSaveExist());
    // Drops the lines logged by Load, so that the exact comparison below sees just the two lines
    // of ClearSaveData.
    logs.Clear();
    loot.ClearSaveData();
    EXPECT_FALSE(loot.IsSaveExist());
    std::vector<std::string> lines;
    for (const auto& l : logs.Lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"True", SaveSupport::OlderFilePath("newSavingLoot")}));
}

TEST_F(LootRecords, DamagedLootSourcesAreKeptAsideAndTheNextOneIsTried) {
    // an unknown version: the file is moved aside, no array
    WriteOlderFile("newSavingLoot", [](BinaryWriter& w) { w.Write(uint8_t{3}); });
    EXPECT_FALSE(loot.Load());
    EXPECT_TRUE(logs.Contains("No loader for ver: 3"));
    EXPECT_TRUE(File::Exists(SaveSupport::OlderFilePath("newSavingLoot") + ".damaged"));

    // a broken older key does not hide the current one
    PlayerPrefs::SetString("savingLoot", "[{\"Name\":");
    PlayerPrefs::SetString("newSavingLoot", Items({{"New", 2}}));
    auto read = loot.Load();
    ASSERT_TRUE(read);
    // Load went past the broken text to the next source, and the text itself was copied to the
    // .damaged key.
    EXPECT_EQ((*read)[0].Name, "New");
    EXPECT_EQ(PlayerPrefs::GetString("savingLoot.damaged"), "[{\"Name\":");
    EXPECT_TRUE(logs.Contains("错误信息:"));

    // a truncated first-layout file
    PlayerPrefs::DeleteAll();
    // One whole item, then a name with no level after it. The second file was moved aside earlier
    // in this test and the keys are gone, so no other source can answer.
    WriteOlderFile("savingLoot", [](BinaryWriter& w) {
        WriteItem(w, "A", 1);
        w.Write(std::string("B"));
    });
    EXPECT_FALSE(loot.Load());
}

TEST_F(LootRecords, SlotTimersMigrateEachOlderForm) {
    // The first timer layout has no version and no count: three slots of four fields each, without
    // the short-box flag.
    WriteOlderFile("savingLootTime", [](BinaryWriter& w) {
        for (int i = 0; i < 3; ++i) {
            // The seconds run from 00 to 02, so the check on entry 2 also shows that the slots
            // keep their order.
            w.Write("05/03/2024 07:08:0" + std::to_string(i));
            w.Write(int32_t(i));
            w.Write(false);
            w.Write(true);
        }
    });
    auto read = slots.Load();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[2].StartLootboxTime, "05/03/2024 07:08:02");
    EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("savingLootTime")));
    EXPECT_TRUE(PlayerPrefs::GetString("newSavingLootTime").find("07:08:02") != std::string::npos);

    PlayerPrefs::DeleteAll();
    WriteOlderFile("newSavingLootTime", [](BinaryWriter& w) {
        w.Write(uint8_t{2});
        w.Write(int32_t{1});
        // The time is carried as plain text and not parsed on load, so "x" will do. The last of
        // the three booleans is IsShortLootBox.
        w.Write(std::string("x"));
        w.Write(int32_t{3});
        w.Write(true);
        w.Write(false);
        w.Write(true);
    });
    read = slots.Load();
    ASSERT_TRUE(read);
    EXPECT_TRUE((*read)[0].IsShortLootBox);
    // Unlike the second loot file, the second timer file is deleted once its record is stored.
    EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("newSavingLootTime")));

    // a version without a reader is stored as null; the file is logged and kept aside
    PlayerPrefs::DeleteAll();
    WriteOlderFile("newSavingLootTime", [](BinaryWriter& w) { w.Write(uint8_t{7}); });
    EXPECT_FALSE(slots.Load());
    EXPECT_EQ(PlayerPrefs::GetString("newSavingLootTime"), "null");
    EXPECT_TRUE(logs.Contains("No loader for ver: 7"));
    EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("newSavingLootTime")));
    EXPECT_TRUE(File::Exists(SaveSupport::OlderFilePath("newSavingLootTime") + ".damaged"));
    // Asking again gives the same answer, now that the file is no longer in its place.
    EXPECT_FALSE(slots.Load());
}

TEST_F(LootRecords, SlotTimersFromTheReflectiveHandlerFile) {
    // With no source at all, Load still logs the handler file's path, and that line is checked
    // below.
    EXPECT_FALSE(slots.Load());
    SaveHandler handler;
    std::string path = handler.FilePathArr<Entry>();
    EXPECT_TRUE(logs.Contains("LootboxTimeInFile: False, " + path));
    // The path holds the type name of Entry twice, in the folder and in the file name. It is
    // pinned because a handler file already on disk is found under exactly this path.
    EXPECT_EQ(path, SaveHandler::BaseDirectory() +
                        "LootSavingController+SaveLittleLootbox/"
                        "ArrayContainer`1[LootSavingController+SaveLittleLootbox].txt");

    Entry e;
    e.LootboxStateIndex = 2;
    e.ItemIndexID = 1;
    handler.SaveArray(std::vector<Entry>{e, Entry()});
    // No key is stored yet, so this is true because of the handler file alone.
    EXPECT_TRUE(slots.IsSaveExist());
    auto read = slots.Load();
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0].ItemIndexID, 1);
    EXPECT_TRUE(File::Exists(path));  // the handler file stays
    EXPECT_TRUE(PlayerPrefs::HasKey("newSavingLootTime"));
    slots.ClearSaveData();
    // Both the key and the handler file have to be gone for this; either one left behind would
    // still count as a save.
    EXPECT_FALSE(slots.IsSaveExist());

    // an unreadable handler file is moved aside and start-up goes on
    engine::Directory::CreateDirectory(engine::Directory::GetParent(path));
    File::WriteAllText(path, "not a cipher text");
    EXPECT_FALSE(slots.Load());
    EXPECT_FALSE(File::Exists(path));
    EXPECT_TRUE(File::Exists(path + ".damaged"));
}

TEST_F(LootRecords, BattlePassMigratesAndAlwaysGivesARecord) {
    WriteOlderFile("battlePass", [](BinaryWriter& w) {
        w.Write(int32_t{12});
        // The double space and the repeated 3 are deliberate: the expected list is 3 and 7, with
        // no entry for the empty piece and none for the duplicate.
        w.Write(std::string("3  7 3"));
    });
    SaveBattlePass read = battlePass.Load();
    EXPECT_EQ(read.CupCount, 12);
    EXPECT_EQ(read.OpenItemsIndex, (std::vector<int>{3, 7}));
    EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("battlePass")));
    EXPECT_EQ(PlayerPrefs::GetString("newBattlePass"), R"({"CupCount":12,"OpenItemsIndex":[3,7]})");
    // The older file is gone by now, so this answer comes from the stored text.
    EXPECT_EQ(battlePass.Load().CupCount, 12);

    // both older files: the second one wins and is stored
    PlayerPrefs::DeleteAll();
    WriteOlderFile("battlePass", [](BinaryWriter& w) {
        w.Write(int32_t{1});
        w.Write(std::string(""));
    });
    WriteOlderFile("newBattlePass", [](BinaryWriter& w) {
        w.Write(uint8_t{2});
        w.Write(int32_t{20});
        // The space at the end must not add an index.
        w.Write(std::string("3 7 "));
    });
    read = battlePass.Load();
    // The counts differ, 1 in the first file and 20 in the second, so the result shows which file
    // won.
    EXPECT_EQ(read.CupCount, 20);
    EXPECT_EQ(read.OpenItemsIndex, (std::vector<int>{3, 7}));
    EXPECT_EQ(battlePass.Load().CupCount, 20);

    // the first file and a second one of a version without a reader: the migrated record
    // stays the answer, the unreadable file is logged and kept aside
    PlayerPrefs::DeleteAll();
    WriteOlderFile("battlePass", [](BinaryWriter& w) {
        w.Write(int32_t{9});
        w.Write(std::string("4"));
    });
    WriteOlderFile("newBattlePass", [](BinaryWriter& w) { w.Write(uint8_t{5}); });
    read = battlePass.Load();
    EXPECT_EQ(read.CupCount, 9);
    EXPECT_EQ(read.OpenItemsIndex, (std::vector<int>{4}));
    EXPECT_TRUE(logs.Contains("No loader for ver: 5"));
    EXPECT_TRUE(File::Exists(SaveSupport::OlderFilePath("newBattlePass") + ".damaged"));
    // The first file's record was stored as well, so a later Load still gives 9.
    EXPECT_EQ(battlePass.Load().CupCount, 9);
    // only the unreadable second file: a new record, not stored
    PlayerPrefs::DeleteAll();
    WriteOlderFile("newBattlePass", [](BinaryWriter& w) { w.Write(uint8_t{5}); });
    EXPECT_EQ(battlePass.Load().CupCount, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("newBattlePass"));

    // a broken stored text and nothing else: logged, a new record
    engine::File::Delete(SaveSupport::OlderFilePath("newBattlePass"));
    // Text cut off after the colon cannot be parsed, and with no older file in place Load falls
    // back to a new record with a count of 0.
    PlayerPrefs::SetString("newBattlePass", "{\"CupCount\":");
    read = battlePass.Load();
    EXPECT_EQ(read.CupCount, 0);
    EXPECT_TRUE(logs.Contains("错误信息:"));
    EXPECT_TRUE(logs.Contains("BattlePassInFile.Save"));
}

}  // namespace
}  // namespace Tolvern::Saves
