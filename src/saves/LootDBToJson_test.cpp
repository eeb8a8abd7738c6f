#include "saves/LootDBToJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "economy/GunSO.h"
#include "economy/LootDB.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "engine/codec/GZip.h"
#include "engine/codec/JsonConvert.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/CompressedStringInFile.h"
#include "saves/JsonContainerHandler.h"
#include "saves/JsonDB.h"
#include "saves/Save.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"

namespace Tolvern::Saves {
namespace {

using engine::File;
using engine::PlayerPrefs;

// A small loot database: guns (card loots), two heads sharing an id, a body, a card stuff
// loot without an item and a plain stuff loot.
struct Catalogue {
    std::vector<std::unique_ptr<ShopItem>> items;
    std::vector<std::unique_ptr<LootSO>> loots;
    LootDB db;

    template <class Item, class Loot = LootSO>
    Loot* Add(const std::string& lootName, int id, const std::string& displayName = "") {
        Item* item = nullptr;
        if (id >= 0) {
            auto owned = std::make_unique<Item>();
            owned->_id = static_cast<uint16_t>(id);
            owned->name = lootName + "Item";
            owned->_lootName = displayName.empty() ? lootName : displayName;
            item = owned.get();
            items.push_back(std::move(owned));
        }
        auto loot = std::make_unique<Loot>();
        loot->name = lootName + "LootSO";
        loot->_loot = item;
        Loot* raw = loot.get();
        loots.push_back(std::move(loot));
        db.LootsSO.push_back(raw);
        db.CollectById();
        return raw;
    }
    MultiplyLootSO* gun(int i) { return static_cast<MultiplyLootSO*>(db.LootsSO[i]); }
};

Catalogue Standard() {
    Catalogue c;
    c.Add<GunSO, MultiplyLootSO>("Pistol", 3);      // 0
    c.Add<GunSO, MultiplyLootSO>("Rifle", 4);       // 1
    c.Add<HeadShopItem>("Cap", 101);                // 2
    c.Add<HeadShopItem>("CapCopy", 101);            // 3
    c.Add<BodyShopItem>("Suit", 201);               // 4
    c.Add<ShopItem, MultiplyLootSO>("Health", -1);  // 5: cards, no item
    c.Add<ShopItem>("Box", 300);                    // 6: stuff item, not a gun or skin
    return c;
}

std::string StoredDocument(const std::string& path) {
    return PlayerPrefs::GetString(path);
}

class LootDatabaseSave : public engine::testing::EngineTest {
protected:
    Catalogue cat = Standard();

    LootDBToJson* Create(Catalogue& c, const std::string& fileName = "") {
        auto* go = engine::GameObject::Create("LootDBToJson");
        go->SetActive(false);
        auto* component = go->AddComponent<LootDBToJson>();
        component->_lootDB = &c.db;
        if (!fileName.empty()) component->_lootFileName = fileName;
        go->SetActive(true);
        return component;
    }
    // The store's key: the file name alone, never a path of this machine.
    static std::string DocumentKey() { return "LootDB_V?"; }
};

TEST_F(LootDatabaseSave, DocumentFormKeepsTheFirstHeadOfAnIdAndSkipsOtherLoots) {
    cat.gun(0)->Load(5, 1, 2, true, true);
    cat.db.LootsSO[3]->Load(0, 1, 0, true, true);  // the second head of id 101
    cat.db.LootsSO[5]->Load(9, 9, 9, true, true);
    EXPECT_EQ(engine::JsonConvert::SerializeObject(JsonDB::ConvertDBToWrapper(cat.db)),
              R"({"Guns":{"3":{"Level":2,"PlayerHaveCards":5,"MarkAsUsedCount":1},)"
              R"("4":{"Level":0,"PlayerHaveCards":0,"MarkAsUsedCount":0}},)"
              R"("HeadSkins":{"101":{"Level":0,"PlayerHaveCards":0,"MarkAsUsedCount":0}},)"
              R"("BodySkins":{"201":{"Level":0,"PlayerHaveCards":0,"MarkAsUsedCount":0}}})");
}

TEST_F(LootDatabaseSave, SyncAppliesKnownIdsOnly) {
    cat.gun(1)->Load(2, 1, 1, true, true);
    LootSaveFile file =
        JsonContainerHandler::Parse(R"({"Guns":{"99":{"Level":7,"PlayerHaveCards":7,"MarkAsUsedCount":7},)"
                                    R"("4":{"Level":0,"PlayerHaveCards":0,"MarkAsUsedCount":0}},)"
                                    R"("HeadSkins":{"101":{"MarkAsUsedCount":2}},"BodySkins":{}})");
    file.Sync(cat.db);
    // Unknown gun 99 touches nothing; gun 4 saved without progress is not open.
    EXPECT_FALSE(cat.gun(0)->IsOpen());
    EXPECT_EQ(cat.gun(0)->PlayerHaveCards(), 0);
    EXPECT_FALSE(cat.gun(1)->IsOpen());
    EXPECT_EQ(cat.gun(1)->PlayerHaveCards(), 0);
    // The head entry goes to the loot the database returns for 101: the first one.
    EXPECT_EQ(cat.db.LootsSO[2]->MarkAsUsedCount(), 2);
    EXPECT_TRUE(cat.db.LootsSO[2]->IsOpen());
    EXPECT_EQ(cat.db.LootsSO[3]->MarkAsUsedCount(), 0);
}

TEST_F(LootDatabaseSave, LegacyDocumentFileMigratesIntoTheKeyOnce) {
    std::string json = R"({"Guns":{"3":{"Level":1,"PlayerHaveCards":4,"MarkAsUsedCount":1}}})";
    std::vector<uint8_t> zipped = engine::GZip::Compress(std::vector<uint8_t>(json.begin(), json.end()));
    std::string path =
        testing::WriteOlderFileBytes("LootDB_V?", testing::OlderFileBytes([&](engine::BinaryWriter& w) {
                                         for (uint8_t b : zipped) w.Write(b);
                                     }));
    CompressedStringInFile text(path);
    EXPECT_TRUE(text.IsSaveExist());
    EXPECT_EQ(text.Load(), json);
    EXPECT_EQ(PlayerPrefs::GetString(path), json);
    EXPECT_TRUE(File::Exists(path));  // left in place; the key wins from now on
    PlayerPrefs::SetString(path, "{}");
    EXPECT_EQ(text.Load(), "{}");
    text.ClearSaveData();
    EXPECT_FALSE(text.IsSaveExist());
    EXPECT_EQ(text.Load(), std::nullopt);
}

TEST_F(LootDatabaseSave, StartAppliesTheStoredDocument) {
    PlayerPrefs::SetString(DocumentKey(),
                           R"({"Guns":{"3":{"Level":2,"PlayerHaveCards":6,"MarkAsUsedCount":1}}})");
    Create(cat);
    EXPECT_EQ(cat.gun(0)->PlayerHaveCards(), 6);
    EXPECT_EQ(cat.gun(0)->Level(), 2);
    EXPECT_TRUE(logs().Contains("DBToJson.LoadTolvern.Saves.DB_ToFrom_JsonFileContainers"));
    EXPECT_FALSE(Save::Loot.IsSaveExist());
}

// Stored progress is outside input: a level or card count no play can reach loads as the
// nearest valid one, one warning for each, and the next save writes the valid values.
TEST_F(LootDatabaseSave, StoredLevelsAndCardsOutsideTheirRangeLoadAsTheNearestValidOne) {
    struct Case {
        int level, cards;
        int loadedLevel, loadedCards, warnings;
    };
    const std::vector<Case> cases = {
        {2, 6, 2, 6, 0},
        {999999, 6, LootSO::kMaxLevel, 6, 1},
        {-5, 6, 0, 6, 1},
        {1, -100, 1, 0, 1},
        {1, 2147483647, 1, LootSO::kMaxCards, 1},
        {-2147483647 - 1, 2147483647, 0, LootSO::kMaxCards, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.cards));
        Catalogue fresh = Standard();
        logs().Clear();
        PlayerPrefs::SetString(DocumentKey(), R"({"Guns":{"3":{"Level":)" + std::to_string(c.level) +
                                                   R"(,"PlayerHaveCards":)" + std::to_string(c.cards) +
                                                   R"(,"MarkAsUsedCount":1}}})");
        LootDBToJson* component = Create(fresh);
        EXPECT_EQ(fresh.gun(0)->Level(), c.loadedLevel);
        EXPECT_EQ(fresh.gun(0)->PlayerHaveCards(), c.loadedCards);
        EXPECT_EQ(logs().Count("is outside"), c.warnings);
        fresh.gun(0)->AddCards(0);  // any change saves the document
        EXPECT_NE(StoredDocument(DocumentKey()).find(R"("3":{"Level":)" + std::to_string(c.loadedLevel) +
                                                      R"(,"PlayerHaveCards":)" + std::to_string(c.loadedCards)),
                  std::string::npos);
        engine::Object::DestroyImmediate(component->gameObject());
    }
}

// Cards added near the top stop there with one warning instead of wrapping negative.
TEST_F(LootDatabaseSave, CardsAddedNearTheTopStopThere) {
    cat.gun(0)->Load(LootSO::kMaxCards - 10, 1, 0, true, true);
    logs().Clear();
    cat.gun(0)->AddCards(600);
    EXPECT_EQ(cat.gun(0)->PlayerHaveCards(), LootSO::kMaxCards);
    EXPECT_EQ(logs().Count("would leave 0.."), 1);
}

TEST_F(LootDatabaseSave, WithoutADocumentTheOlderRecordMigratesAndIsCompleted) {
    // 5 records for 7 loots: records 5 and 6 are made from the loots and the record is saved.
    std::vector<LootItem> records(5);
    records[0].Name = "pistol";  // matched to the gun by name, ignoring case
    records[0].Level = 1;
    records[0].PlayerHaveCards = 3;
    records[2].Name = "Cap";
    records[2].MarkAsUsedCount = 1;
    Save::Loot.Save(records);
    cat.gun(1)->Load(0, 0, 0, false, false);
    cat.db.LootsSO[5]->AddCards(2);  // card stuff loot: its count goes into the appended record
    logs().Clear();

    Create(cat);
    EXPECT_EQ(cat.gun(0)->PlayerHaveCards(), 3);
    EXPECT_EQ(cat.gun(0)->Level(), 1);
    EXPECT_TRUE(cat.db.LootsSO[2]->IsOpen());
    EXPECT_TRUE(logs().Contains("<color=magenta>Loaded from file 7</color>"));
    EXPECT_TRUE(logs().Contains("Gun pistol, Level 1"));
    EXPECT_TRUE(logs().Contains("DBToJson.Save new"));
    auto saved = Save::Loot.Load();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 7u);
    EXPECT_EQ((*saved)[5].PlayerHaveCards, 2);
    EXPECT_EQ((*saved)[6].PlayerHaveCards, 0);
    EXPECT_NE(StoredDocument(DocumentKey()).find(R"("3":{"Level":1,"PlayerHaveCards":3)"),
              std::string::npos);
}

// The oldest loot record (the older key, or the first file layout) and no document yet: at
// start every loot takes its record, guns and skins included, and the first change after the
// main scene's load keeps all of it.
TEST_F(LootDatabaseSave, TheOldestRecordMigratesEveryLootAndSurvivesTheFirstChange) {
    auto record = [](const char* name, int level, int used, int cards) {
        LootItem r;
        r.Name = name;
        r.Level = level;
        r.MarkAsUsedCount = used;
        r.IsOpen = r.IsAvaliableInShop = true;
        r.PlayerHaveCards = cards;
        return r;
    };
    std::vector<LootItem> records(7);
    records[0] = record("Pistol", 2, 1, 4);
    records[2] = record("Cap", 0, 1, 0);
    records[4] = record("Suit", 0, 2, 0);
    records[5] = record("Health", 1, 1, 6);
    records[6] = record("Box", 0, 3, 0);
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"older key",
         [&] { PlayerPrefs::SetString("savingLoot", engine::JsonConvert::SerializeObject(records)); }},
        {"first file layout",
         [&] {
             testing::WriteOlderFile("savingLoot", [&](engine::BinaryWriter& w) {
                 for (const LootItem& r : records) {
                     w.Write(r.Name);
                     w.Write(int32_t(r.Level));
                     w.Write(r.IsOpen);
                     w.Write(int32_t(r.MarkAsUsedCount));
                     w.Write(r.IsAvaliableInShop);
                     w.Write(int32_t(r.PlayerHaveCards));
                 }
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        c.store();
        {
            Catalogue first = Standard();
            LootDBToJson* component = Create(first);
            Save::LootDB::LoadStufItems(first.db.LootsSO);  // the main scene's load of all saves
            first.gun(1)->AddCards(1);                      // the first change writes both forms
            engine::Object::DestroyImmediate(component->gameObject());
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("savingLoot"));
        EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("savingLoot")));

        Catalogue next = Standard();  // a restart
        LootDBToJson* component = Create(next);
        Save::LootDB::LoadStufItems(next.db.LootsSO);
        EXPECT_EQ(next.gun(0)->Level(), 2);
        EXPECT_EQ(next.gun(0)->PlayerHaveCards(), 4);
        EXPECT_EQ(next.gun(1)->PlayerHaveCards(), 1);
        EXPECT_TRUE(next.db.LootsSO[2]->IsOpen());
        EXPECT_EQ(next.db.LootsSO[4]->MarkAsUsedCount(), 2);
        EXPECT_EQ(next.gun(5)->PlayerHaveCards(), 6);
        EXPECT_EQ(next.db.LootsSO[6]->MarkAsUsedCount(), 3);
        engine::Object::DestroyImmediate(component->gameObject());
    }
}

TEST_F(LootDatabaseSave, DamagedDocumentIsKeptAsideAndLaterChangesAreStillSaved) {
    PlayerPrefs::SetString(DocumentKey(), R"({"Guns":{"three":{}}})");
    std::vector<LootItem> records(7);
    records[1].Level = 4;
    records[1].PlayerHaveCards = 1;
    Save::Loot.Save(records);

    Create(cat);
    EXPECT_TRUE(logs().Contains("could not be read"));
    EXPECT_EQ(PlayerPrefs::GetString(DocumentKey() + ".damaged"), R"({"Guns":{"three":{}}})");
    EXPECT_EQ(cat.gun(1)->Level(), 4);  // from the older record instead

    cat.gun(0)->AddCards(5);
    LootSaveFile stored = JsonContainerHandler::Parse(StoredDocument(DocumentKey()));
    EXPECT_EQ(stored.Guns.At(3).PlayerHaveCards, 5);
    EXPECT_EQ((*Save::Loot.Load())[0].PlayerHaveCards, 5);
}

TEST_F(LootDatabaseSave, UnreadableLegacyFileIsMovedAsideAndStartGoesOn) {
    std::string path = testing::WriteOlderFileBytes("LootDB_V?", {1, 2, 3, 4, 5});
    Create(cat);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_TRUE(File::Exists(path + ".damaged"));
    EXPECT_FALSE(logs().Contains("DBToJson.Load"));
    cat.db.LootsSO[2]->OpenLoot();
    EXPECT_TRUE(PlayerPrefs::HasKey(DocumentKey()));
}

// Older stores kept the document under the legacy file's whole path. A store restored into
// another folder still brings its progress: the old key (this folder's, else any folder's) is
// moved to the plain key once, no old key stays behind, and later saves use the plain key only.
TEST_F(LootDatabaseSave, TheDocumentUnderAnOlderPathKeyMovesToThePlainKeyOnce) {
    const std::string doc = R"({"Guns":{"3":{"Level":2,"PlayerHaveCards":6,"MarkAsUsedCount":1}}})";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> stored;
        int cards;  // the gun's cards after the start
    };
    const std::string here = SaveSupport::OlderFilePath("LootDB_V?");
    const std::vector<Case> cases = {
        {"this folder's path", {{here, doc}}, 6},
        {"another folder's path", {{"/home/someone/.local/share/tolvern/LootDB_V?", doc}}, 6},
        {"both: this folder's wins",
         {{here, doc}, {"/old/place/LootDB_V?", R"({"Guns":{"3":{"Level":1,"PlayerHaveCards":1,"MarkAsUsedCount":1}}})"}},
         6},
        {"the plain key is there already: it wins", {{DocumentKey(), doc}, {"/old/place/LootDB_V?", "{}"}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        Catalogue fresh = Standard();
        for (const auto& [key, value] : c.stored) PlayerPrefs::SetString(key, value);
        LootDBToJson* component = Create(fresh);
        EXPECT_EQ(fresh.gun(0)->PlayerHaveCards(), c.cards);
        fresh.gun(0)->AddCards(1);
        for (const std::string& key : PlayerPrefs::Keys())
            EXPECT_EQ(key.find("LootDB_V?"), key == DocumentKey() ? 0u : std::string::npos) << key;
        EXPECT_EQ(JsonContainerHandler::Parse(StoredDocument(DocumentKey())).Guns.At(3).PlayerHaveCards, c.cards + 1);
        engine::Object::DestroyImmediate(component->gameObject());
    }
}

TEST_F(LootDatabaseSave, DestroyedComponentNoLongerSaves) {
    LootDBToJson* c = Create(cat);
    engine::Object::DestroyImmediate(c->gameObject());
    cat.gun(0)->AddCards(1);
    EXPECT_FALSE(PlayerPrefs::HasKey(DocumentKey()));
}

// ---- the older record against the loots, by position ----

class OlderLootRecord : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture logs;
    Catalogue cat = Standard();
};

TEST_F(OlderLootRecord, StuffLootsTakeTheirOwnPositionWhateverTheName) {
    std::vector<LootItem> records(6);
    records[0].Level = 5;  // a gun: not applied here
    records[5].Name = "SomethingElse";
    records[5].PlayerHaveCards = 4;
    records[5].MarkAsUsedCount = 2;
    Save::Loot.Save(records);
    cat.db.LootsSO[6]->OpenLoot();  // index 6 has no record: it keeps its own state

    Save::LootDB::LoadStufItems(cat.db.LootsSO);
    EXPECT_EQ(cat.gun(0)->Level(), 0);
    EXPECT_EQ(cat.gun(5)->PlayerHaveCards(), 4);
    EXPECT_EQ(cat.db.LootsSO[5]->MarkAsUsedCount(), 2);
    EXPECT_TRUE(cat.db.LootsSO[6]->IsOpen());
    EXPECT_EQ(Save::Loot.Load()->size(), 6u);  // not completed in store on this path
}

TEST_F(OlderLootRecord, NameMatchRespectsTheHeadAndBodyRanges) {
    Catalogue c;
    c.Add<HeadShopItem>("Hat", 1);
    c.Add<BodyShopItem>("Hat", 2);
    c.Add<ShopItem>("Token", 3, "Shiny Token");
    std::vector<LootItem> records(32);
    records[31].Name = "HAT";        // only the body may take a record from 30 on
    records[10].Name = "hat";        // the head takes the first fitting record
    records[20].Name = "tokenitem";  // the item's asset name also matches
    Save::LootDB::LoadLootWithFindLootSystemByLootName(c.db.LootsSO, records);
    EXPECT_EQ(records[10].PlayerHaveCards, -1);
    EXPECT_EQ(records[31].PlayerHaveCards, -1);
    EXPECT_EQ(records[20].PlayerHaveCards, -1);
    EXPECT_EQ(records[0].PlayerHaveCards, 0);
}

TEST_F(OlderLootRecord, SaveLootWritesOneEntryPerLoot) {
    cat.gun(1)->Load(3, 1, 2, true, true);
    Save::LootDB::SaveLoot(cat.db.LootsSO);
    auto saved = Save::Loot.Load();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 7u);
    EXPECT_EQ((*saved)[1].Name, "Rifle");
    EXPECT_EQ((*saved)[1].PlayerHaveCards, 3);
    EXPECT_EQ((*saved)[2].PlayerHaveCards, -1);
}

}  // namespace
}  // namespace Tolvern::Saves
