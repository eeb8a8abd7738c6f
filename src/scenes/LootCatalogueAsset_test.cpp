// The catalogue as the headless game starts it: the loader makes the "initDB" asset, which
// loads, checks and enables the item and loot catalogue; the loot progress is restored from
// the save records at start and written on every change.
#include "scenes/LootCatalogueAsset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/AllSavesInit.h"
#include "core/Startup/InitDB.h"
#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/time/Engine.h"
#include "saves/LootDBToJson.h"
#include "saves/LootItem.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class CatalogueAtStartup : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
    // One run of the game from the loader to the menu.
    void StartGame() {
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
    }
    // The program ends and starts again on the same data folder.
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        StartGame();
    }
    static LootDB* DB() {
        InitDB* init = engine::FindObjectOfType<InitDB>();
        return init ? init->DB : nullptr;
    }
    static LootSO* Loot(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>();
        return asset ? asset->catalogue->FindLoot(name) : nullptr;
    }
    static std::string DocumentKey() {
        return "LootDB_V?";
    }
};

TEST_F(CatalogueAtStartup, TheMainSceneRunsOnTheEnabledCatalogue) {
    StartGame();
    LootDB* db = DB();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->LootsSO.size(), 30u);
    EXPECT_EQ(engine::FindObjectOfType<AllSavesInit>()->_lootDB, db);
    ASSERT_NE(ShopItem::DefaultHead, nullptr);
    EXPECT_EQ(ShopItem::DefaultHead->GetID(), 17);
    ASSERT_NE(ShopItem::DefaultBody, nullptr);
    EXPECT_EQ(ShopItem::DefaultBody->GetID(), 1);
    EXPECT_NE(ShopItem::DefaultPaint, nullptr);
    EXPECT_TRUE(Loot("PistolLootSO")->IsOpen());
    EXPECT_FALSE(logs().Contains("Loot catalogue:"));
    // The catalogue stays for the run: a new main scene finds the same items.
    const size_t items = ShopItem::DB().size();
    engine::SceneManager::LoadScene(Scenes::kMainScene);
    StepFrame();
    EXPECT_EQ(ShopItem::DB().size(), items);
    EXPECT_EQ(DB(), db);
}

// The engine's reset leaves no table or static event of the catalogue behind.
TEST_F(CatalogueAtStartup, TheResetEmptiesTheCataloguesTablesAndEvents) {
    StartGame();
    ASSERT_FALSE(ShopItem::DB().empty());
    ASSERT_TRUE(LootSO::OnChanged.HasListeners());
    ASSERT_TRUE(ShopItem::OnKeyChanged.HasListeners());
    engine::Engine::Reset();
    EXPECT_TRUE(ShopItem::DB().empty());
    EXPECT_TRUE(HeadShopItem::oldItems.empty());
    EXPECT_TRUE(BodyShopItem::oldItems.empty());
    EXPECT_TRUE(PaintShopItem::oldItems.empty());
    EXPECT_TRUE(LootSO::oldDB().empty());
    EXPECT_EQ(ShopItem::DefaultHead, nullptr);
    EXPECT_EQ(ShopItem::IncKeyGen, 0);
    EXPECT_FALSE(LootSO::OnChanged.HasListeners());
    EXPECT_FALSE(ShopItem::OnKeyChanged.HasListeners());
}

TEST_F(CatalogueAtStartup, ProgressWrittenByTheSaveCodeComesBackIntoTheSameLoots) {
    StartGame();
    auto* rifle = static_cast<MultiplyLootSO*>(Loot("MachineGunLootSO"));
    rifle->AddCards(25);
    rifle->Upgrade();  // level 1, 15 cards left
    Loot("HeadCrownLootSO")->OpenLoot();
    Loot("HealthLootSO")->AddCards(7);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(DocumentKey()));

    Restart();
    rifle = static_cast<MultiplyLootSO*>(Loot("MachineGunLootSO"));
    EXPECT_EQ(rifle->Level(), 1);
    EXPECT_EQ(rifle->PlayerHaveCards(), 15);
    EXPECT_TRUE(rifle->IsOpen());
    EXPECT_TRUE(Loot("HeadCrownLootSO")->IsOpen());
    EXPECT_EQ(Loot("HeadCrownLootSO")->MarkAsUsedCount(), 1);
    EXPECT_FALSE(Loot("HeadPirateLootSO")->IsOpen());
    // Health tokens are no gun or skin: they come back from the older, positional record.
    EXPECT_EQ(static_cast<MultiplyLootSO*>(Loot("HealthLootSO"))->PlayerHaveCards(), 7);
}

TEST_F(CatalogueAtStartup, TheOlderPositionalRecordIsReadInDatabaseOrderAndSavedForward) {
    // The record of a game before the loot database document: one entry per loot, by position.
    std::vector<Saves::LootItem> record(30);
    record[1].Name = "MACHINE GUN";
    record[1].Level = 2;
    record[1].PlayerHaveCards = 5;
    record[1].MarkAsUsedCount = 1;
    record[27].Name = "Health token";
    record[27].PlayerHaveCards = 9;
    Saves::Save::Loot.Save(record);
    StartGame();
    EXPECT_EQ(Loot("MachineGunLootSO")->Level(), 2);
    EXPECT_EQ(static_cast<MultiplyLootSO*>(Loot("MachineGunLootSO"))->PlayerHaveCards(), 5);
    EXPECT_EQ(static_cast<MultiplyLootSO*>(Loot("HealthLootSO"))->PlayerHaveCards(), 9);
    EXPECT_FALSE(Loot("SniperRifleLootSO")->IsOpen());
    // Saved at load in the newer form.
    EXPECT_NE(engine::PlayerPrefs::GetString(DocumentKey()).find("\"2001\""), std::string::npos);
}

TEST_F(CatalogueAtStartup, EntriesOfItemsThisGameLacksAreKeptInTheRecord) {
    engine::PlayerPrefs::SetString(
        DocumentKey(), R"({"Guns":{"2001":{"Level":3,"PlayerHaveCards":2,"MarkAsUsedCount":1},)"
                       R"("4321":{"Level":9,"PlayerHaveCards":8,"MarkAsUsedCount":7}},)"
                       R"("HeadSkins":{"9999":{"Level":0,"PlayerHaveCards":0,"MarkAsUsedCount":1}},"BodySkins":{}})");
    StartGame();
    EXPECT_EQ(Loot("MachineGunLootSO")->Level(), 3);
    EXPECT_TRUE(logs().Contains("Loot database document: 2 entries for items this game does not have are kept"));
    Loot("BazookaLootSO")->AddCards(1);  // any change writes the whole document again
    const std::string stored = engine::PlayerPrefs::GetString(DocumentKey());
    EXPECT_NE(stored.find(R"("4321":{"Level":9,"PlayerHaveCards":8,"MarkAsUsedCount":7})"), std::string::npos)
        << stored;
    EXPECT_NE(stored.find(R"("9999":)"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("2003":{"Level":0,"PlayerHaveCards":1)"), std::string::npos) << stored;
}

// A bad catalogue is one named error: the game starts without one, and the stored progress is
// left as it was.
TEST_F(CatalogueAtStartup, ABadCatalogueLoadsNothingAndLeavesTheRecordAlone) {
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / ("tolvern_bad_catalogue_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(engine::Resources::DataFolder(), copy, fs::copy_options::recursive);
    std::string loots = engine::Resources::ReadAllText(LootCatalogue::kLootsFile);
    loots.replace(loots.find("\"ClothLootPartSO\""), 17, "\"ClothLootPart\"");
    std::ofstream(copy / LootCatalogue::kLootsFile) << loots;
    ::setenv("TOLVERN_DATA", copy.c_str(), 1);
    const std::string stored = R"({"Guns":{"2001":{"Level":3,"PlayerHaveCards":2,"MarkAsUsedCount":1}}})";
    engine::PlayerPrefs::SetString(DocumentKey(), stored);
    StartGame();
    ::unsetenv("TOLVERN_DATA");
    fs::remove_all(copy);
    EXPECT_TRUE(logs().Contains("Loot catalogue: economy/loots.json: no loot \"ClothLootPartSO\""));
    EXPECT_EQ(DB(), nullptr);
    EXPECT_TRUE(ShopItem::DB().empty());
    EXPECT_EQ(engine::FindObjectOfType<Saves::LootDBToJson>(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DocumentKey()), stored);
}

}  // namespace
}  // namespace Tolvern
