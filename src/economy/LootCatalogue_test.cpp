/*
 * Checks the shipped item and loot data from three sides: a whole load followed by Enable,
 * agreement with the weapons' own gun assets, and refusal of damaged data. The first two tests go
 * through Load. The last edits copies of the texts held by the fixture and hands them to Parse.
 * ShopItem::DB() and LootSO::oldDB() are static tables outside any catalogue, so the checks count
 * on both being empty when a test starts and stay valid only while nothing calls Enable too early.
 */
#include "economy/LootCatalogue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <typeinfo>

#include "economy/GunSO.h"
#include "economy/GunSOAssets.h"
#include "economy/MultiplyLootSO.h"
#include "economy/StuffItemSO.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using Json = nlohmann::ordered_json;

// Gives the dynamic class, so a comparison fails for a subclass too, where dynamic_cast would
// accept it. For a null pointer typeid throws std::bad_typeid, so a missing asset name fails the
// test.
template <class T>
const std::type_info& ClassOf(const T* object) {
    return typeid(*object);
}

class LootCatalogueTest : public engine::testing::EngineTest {
protected:
    // Read anew for each test, because gtest builds a fresh fixture object per test.
    std::string items = engine::Resources::ReadAllText(LootCatalogue::kItemsFile);
    std::string loots = engine::Resources::ReadAllText(LootCatalogue::kLootsFile);
};

TEST_F(LootCatalogueTest, ShippedDataLoadsWholeAndEnablesInLoadOrder) {
    std::string error;
    auto catalogue = LootCatalogue::Load(error);
    ASSERT_NE(catalogue, nullptr) << error;
    // Nothing is registered before the enable hooks run.
    EXPECT_TRUE(ShopItem::DB().empty());
    catalogue->Enable();
    catalogue->Enable();  // once only
    // One such line is logged per enabled item, so a second run of the hooks would double the
    // count.
    EXPECT_EQ(logs().Count("ShopItem初始数据设置成功"), static_cast<int>(catalogue->AllItems().size()));
    EXPECT_EQ(ShopItem::DB().size(), catalogue->AllItems().size());
    EXPECT_EQ(ShopItem::IncKeyGen, catalogue->Items().HighestKey());
    // Exact classes of the fixed loots and the guns.
    EXPECT_EQ(ClassOf(catalogue->FindLoot("PistolLootSO")), typeid(MultiplyLootSO));
    EXPECT_EQ(ClassOf(catalogue->FindLoot("HealthLootSO")), typeid(HealthLootSO));
    EXPECT_EQ(ClassOf(catalogue->FindLoot("CoinLootSO")), typeid(EndlessLoot));
    EXPECT_EQ(ClassOf(catalogue->FindLoot("ClothLootPartSO")), typeid(ClothTokenMultiplyLootSO));
    EXPECT_EQ(ClassOf(catalogue->FindItem("SniperRifleSO")), typeid(AccuracyGunSO));
    EXPECT_EQ(ClassOf(catalogue->FindItem("CoinItem")), typeid(StuffItemSO));
    // The pistol is owned from the start; the defaults exist once InitDefault runs.
    EXPECT_TRUE(catalogue->FindLoot("PistolLootSO")->IsOpen());
    ShopItem::InitDefault();
    ASSERT_NE(ShopItem::DefaultHead, nullptr);
    EXPECT_EQ(ShopItem::DefaultHead->GetID(), 17);
    ASSERT_NE(ShopItem::DefaultPaint, nullptr);
    // Compares whole vectors: the container must hold exactly one paint, and it must be the very
    // object InitDefault chose.
    EXPECT_EQ(catalogue->Items()._paint, std::vector<PaintShopItem*>{ShopItem::DefaultPaint});
    // Every gun type once, with the hero-way names.
    LootDB& db = catalogue->DB();
    // A set keeps distinct types, so reaching WeaponTypeCount means no type is absent. Loots whose
    // item is not a gun fail the cast and are passed over.
    std::set<WeaponType> types;
    for (LootSO* loot : db.LootsSO)
        if (auto* gun = dynamic_cast<GunSO*>(loot->Loot())) types.insert(gun->WeaponType());
    EXPECT_EQ(types.size(), static_cast<size_t>(WeaponTypeCount));
    for (const char* hero : {"AUTOMATIC RIFLE", "BLOBBER", "GRENADE GUN"}) {
        bool found = false;
        for (LootSO* loot : db.LootsSO) found |= loot->Name() == hero;
        EXPECT_TRUE(found) << hero;
    }
    // The database's indexes.
    LootSO* byId = nullptr;
    ASSERT_TRUE(db.TryGetValue(2003, byId));
    EXPECT_EQ(byId->name, "BazookaLootSO");
    EXPECT_EQ(db.HeadLoot.size(), 8u);
    EXPECT_EQ(db.BodyLoot.size(), 6u);
    // at() throws for a rarity without an entry, where operator[] would quietly add an empty one.
    EXPECT_EQ(db.HeadByRarness.at(2).size(), 2u);
    EXPECT_EQ(LootSO::oldDB().at(41), catalogue->FindLoot("HeadCapLootSO"));
}

// The catalogue's guns and the weapons' gun assets are two copies: they must agree.
TEST_F(LootCatalogueTest, GunsAgreeWithTheWeaponsGunAssets) {
    std::string error;
    auto catalogue = LootCatalogue::Load(error);
    ASSERT_NE(catalogue, nullptr) << error;
    auto weapons = GunSOAssets::Load(GunSOAssets::DefaultPath());
    // Without this count an empty weapon list would skip the loop below and pass.
    ASSERT_EQ(weapons.size(), static_cast<size_t>(WeaponTypeCount));
    // Goes from weapons to catalogue, so each weapon asset needs a catalogue gun of its type.
    // Enable is not called: the compared values are there after loading.
    for (const auto& weapon : weapons) {
        const GunSO* gun = nullptr;
        for (const auto& item : catalogue->AllItems())
            if (auto* g = dynamic_cast<const GunSO*>(item.get()); g && g->WeaponType() == weapon->WeaponType()) gun = g;
        ASSERT_NE(gun, nullptr) << weapon->name;
        EXPECT_EQ(gun->GetID(), weapon->GetID()) << weapon->name;
        EXPECT_EQ(gun->DefaultDamage, weapon->DefaultDamage) << weapon->name;
    }
}

// Each fault of the data is one named error and no catalogue: nothing gets registered.
TEST_F(LootCatalogueTest, BadDataIsOneNamedErrorAndNothingIsEnabled) {
    struct Case {
        const char* what;
        // Gets both documents, so a case can damage either one.
        std::function<void(Json& items, Json& loots)> edit;
        // A part of the expected error text, not the whole of it.
        const char* message;
    };
    // Returns a reference into the document, so assigning to the result changes what Parse will
    // see. An unknown name throws, so a renamed asset stops the test instead of leaving a case
    // without its edit.
    auto item = [](Json& items, const char* name) -> Json& {
        for (Json& e : items["_items"])
            if (e["name"] == name) return e;
        throw std::runtime_error(name);
    };
    auto loot = [](Json& loots, const char* name) -> Json& {
        for (Json& e : loots["LootsSO"])
            if (e["name"] == name) return e;
        throw std::runtime_error(name);
    };
    // Does not throw for an absent name; the case would then fail below, since unedited data
    // loads.
    auto dropLoot = [](Json& loots, const char* name) {
        Json& list = loots["LootsSO"];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]["name"] == name) list.erase(i);
    };
    // Each edit breaks one rule and leaves the rest intact: the default cases change ItemID but
    // not DB_ID, so no duplicate id gets in first. The range cases step over a limit, such as 13
    // against 0..12. The first message holds the entry's number, so moving HeadCap in the list
    // means changing that text.
    const std::vector<Case> cases = {
        {"duplicate id", [&](Json& i, Json&) { item(i, "HeadCap")["DB_ID"] = 17; },
         "item #14 \"HeadCap\": DB_ID 17 is also \"Head\"'s"},
        {"unknown item class", [&](Json& i, Json&) { item(i, "HeadCap")["class"] = "HatItem"; },
         "unknown class \"HatItem\""},
        {"unknown loot class", [&](Json&, Json& l) { loot(l, "HeadCapLootSO")["class"] = "FreeLoot"; },
         "unknown class \"FreeLoot\""},
        {"no default head", [&](Json& i, Json&) { item(i, "Head")["ItemID"] = 99; }, "no default head"},
        {"no default body", [&](Json& i, Json&) { item(i, "BodyDefault")["ItemID"] = 99; }, "no default body"},
        {"no default paint", [&](Json& i, Json&) { item(i, "PaintDefault")["ItemID"] = 99; }, "no default paint"},
        {"gun type out of range", [&](Json& i, Json&) { item(i, "RollerSO")["_weaponType"] = 13; },
         "\"_weaponType\" is 13, outside 0..12"},
        {"fixed loot missing", [&](Json&, Json& l) { dropLoot(l, "ClothLootPartSO"); }, "no loot \"ClothLootPartSO\""},
        {"coins not endless", [&](Json&, Json& l) { loot(l, "CoinLootSO")["class"] = "LootSO"; },
         "\"CoinLootSO\" is not an EndlessLoot"},
        {"loot without item", [&](Json&, Json& l) { loot(l, "HeadCapLootSO")["_loot"] = "Nothing"; },
         "\"_loot\" names \"Nothing\", which is no item"},
        {"card loot needing 0", [&](Json&, Json& l) { loot(l, "HealthLootSO")["_needToOpenItem"] = 0; },
         "\"_needToOpenItem\" is 0, outside 1.."},
        {"misspelt field", [&](Json& i, Json&) { item(i, "HeadCap")["_hasLiquidHat"] = true; },
         "unknown field \"_hasLiquidHat\""},
        {"id out of 16 bits", [&](Json& i, Json&) { item(i, "HeadCap")["DB_ID"] = 70000; }, "outside 0..65535"},
    };
    for (const Case& c : cases) {
        // Parsed again for each case, so one case's damage cannot leak into the next.
        Json i = Json::parse(items), l = Json::parse(loots);
        c.edit(i, l);
        std::string error;
        auto catalogue = LootCatalogue::Parse(i.dump(), l.dump(), error);
        EXPECT_EQ(catalogue, nullptr) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // The full error text must be in the log as well, not just the part looked for above.
        EXPECT_TRUE(logs().Contains(error)) << c.what;
        EXPECT_TRUE(ShopItem::DB().empty()) << c.what;
        EXPECT_TRUE(LootSO::oldDB().empty()) << c.what;
    }
    std::string error;
    // An unclosed brace fails in the JSON parser, before any field is checked; the loots text is
    // good, so the error must name the items file.
    EXPECT_EQ(LootCatalogue::Parse("{", loots, error), nullptr);
    EXPECT_NE(error.find("economy/items.json: not JSON"), std::string::npos) << error;
    // A gun of a type no weapon has.
    EXPECT_EQ(LootCatalogue::Parse(items, loots, error, {WeaponType::Pistol}), nullptr);
    // Only Pistol was allowed, so the unchanged data is refused for its MachineGun.
    EXPECT_NE(error.find("no weapon of type MachineGun"), std::string::npos) << error;
}

}  // namespace
}  // namespace Tolvern
