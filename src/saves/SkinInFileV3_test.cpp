/*
 * Exercises the skin save chain from stored keys and files through to the shop's resolved items.
 * Tests seed PlayerPrefs or older files directly, load through Save::Shop and compare ids, stored
 * text and log lines. The fixture fills the static item database before each test and empties it
 * after; in it, old body id 3 belongs to database id 14 and old head id 5 to 22.
 */
#include "saves/SkinInFileV3.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/ShopItem.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/Save.h"
#include "saves/SaveHandler.h"
#include "support/LogCapture.h"
#include "support/OlderSaveFile.h"
#include "support/TempDataFolder.h"

namespace Tolvern::Saves {
namespace {

using engine::File;
using engine::PlayerPrefs;

// Skin items with old ids far from their database ids, so a conversion shows.
class SkinChoice : public engine::testing::DataFolderTest {
protected:
    engine::testing::LogCapture logs;
    std::vector<std::unique_ptr<ShopItem>> items;

    // InitDefault runs last, once the items with old id 0 are present; the tests expect 41 and 40
    // as the default body and head.
    SkinChoice() {
        AddItem<HeadShopItem>(40, 0);  // default head
        AddItem<HeadShopItem>(22, 5);
        AddItem<BodyShopItem>(41, 0);  // default body
        AddItem<BodyShopItem>(14, 3);
        AddItem<PaintShopItem>(42, 0);
        ShopItem::InitDefault();
    }
    // The destructor body runs before the members are destroyed, so the database is emptied while
    // the items are still alive.
    ~SkinChoice() override { ShopItem::ClearDatabase(); }

    template <class T>
    void AddItem(int dbId, int oldId) {
        auto item = std::make_unique<T>();
        item->_id = static_cast<uint16_t>(dbId);
        item->ItemID = oldId;
        item->OnEnableAsset();
        items.push_back(std::move(item));
    }
    // The member order matters, because tests compare the whole stored string. Version has no
    // place in it.
    static std::string Json(int body, int bodyItem, int head, int headItem) {
        return "{\"BodySkinID\":" + std::to_string(body) + ",\"BodyItemID\":" + std::to_string(bodyItem) +
               ",\"HeadSkinID\":" + std::to_string(head) + ",\"HeadItemID\":" + std::to_string(headItem) +
               ",\"PaintID\":0}";
    }
    // A version byte and two 32-bit ids, body first, in the order SkinInFileV1::Load reads them.
    // Returns the file's path.
    static std::string FirstFormFile(int version, int body, int head) {
        return testing::WriteOlderFile("SkinSave", [&](engine::BinaryWriter& w) {
            w.Write(uint8_t(version));
            w.Write(int32_t(body));
            w.Write(int32_t(head));
        });
    }
};

// With no source at all, SkinInFileV3::Load returns before any conversion, so the ids are 0 and
// not the default items 41 and 40.
TEST_F(SkinChoice, NothingStoredGivesTheDefaultAndStoresNothing) {
    EXPECT_FALSE(Save::Shop::Skin.IsSaveExist());
    CharacterSkinID skin = Save::Shop::Skin.Load();
    EXPECT_EQ(skin.BodySkinID, 0);
    EXPECT_EQ(skin.HeadSkinID, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("SkinSave"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SkinSaveV2"));
}

TEST_F(SkinChoice, SaveWritesTheFiveIds) {
    CharacterSkinID skin;
    skin.BodySkinID = 14;
    skin.BodyItemID = 3;
    skin.HeadSkinID = 22;
    skin.HeadItemID = 5;
    skin.Version = 2;
    Save::Shop::Skin.Save(skin);
    EXPECT_EQ(PlayerPrefs::GetString("SkinSave"), Json(14, 3, 22, 5));
    EXPECT_TRUE(logs.Contains("保存SkinSave数据:" + Json(14, 3, 22, 5)));
    CharacterSkinID back = Save::Shop::Skin.Load();
    EXPECT_EQ(back.HeadSkinID, 22);
    // The 2 set above is not part of the text, so it does not come back.
    EXPECT_EQ(back.Version, 0);
}

// Each older source is migrated once into "SkinSave" with its old ids converted, and the
// source it came from is gone afterwards.
TEST_F(SkinChoice, OlderFormsMigrateIntoTheCurrentKey) {
    struct Case {
        const char* name;
        std::function<void()> store;
        std::function<void()> expectGone;
    };
    SaveHandler handler;
    std::vector<Case> cases = {
        {"first-form file", [] { FirstFormFile(1, 3, 5); },
         [] {
             // The record passes through "SkinSaveV2" on its way, saved there by the second form
             // and cleared by the third, so that key must be gone too.
             EXPECT_FALSE(File::Exists(SaveSupport::OlderFilePath("SkinSave")));
             EXPECT_FALSE(PlayerPrefs::HasKey("SkinSaveV2"));
         }},
        {"second-form key", [] { PlayerPrefs::SetString("SkinSaveV2", Json(3, 0, 5, 0)); },
         [] { EXPECT_FALSE(PlayerPrefs::HasKey("SkinSaveV2")); }},
        {"reflective file",
         [&] {
             CharacterSkinID old;
             old.BodySkinID = 3;
             old.HeadSkinID = 5;
             handler.Save(old);
         },
         [&] { EXPECT_FALSE(File::Exists(handler.FilePath<CharacterSkinID>())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the keys are dropped here; the files have gone with the previous case's migration.
        // A first-form file left over would win over the reflective file in SkinInFileV2::Load.
        PlayerPrefs::DeleteAll();
        c.store();
        ASSERT_TRUE(Save::Shop::Skin.IsSaveExist());
        CharacterSkinID skin = Save::Shop::Skin.Load();
        EXPECT_EQ(skin.BodySkinID, 14);
        // The item field keeps the old id 3, while the skin field now holds database id 14.
        EXPECT_EQ(skin.BodyItemID, 3);
        EXPECT_EQ(skin.HeadSkinID, 22);
        EXPECT_EQ(skin.HeadItemID, 5);
        EXPECT_EQ(PlayerPrefs::GetString("SkinSave"), Json(14, 3, 22, 5));
        c.expectGone();
        EXPECT_TRUE(logs.Contains("CharacterSkinID ver: "));
    }
}

TEST_F(SkinChoice, DamagedSourcesFallBackWithoutStoppingTheLoad) {
    PlayerPrefs::SetString("SkinSave", "{\"BodySkinID\":");
    CharacterSkinID skin = Save::Shop::Skin.Load();
    // The damaged text ends the load inside SkinInFileV3, without conversion, hence 0 here but 41
    // in the next step.
    EXPECT_EQ(skin.BodySkinID, 0);
    EXPECT_TRUE(logs.Contains("错误信息:"));
    EXPECT_EQ(PlayerPrefs::GetString("SkinSave.damaged"), "{\"BodySkinID\":");

    PlayerPrefs::DeleteAll();
    std::string file = FirstFormFile(7, 3, 5);
    // The empty record migrates like any older one: old id 0 is each kind's default item.
    skin = Save::Shop::Skin.Load();
    EXPECT_EQ(skin.BodySkinID, 41);
    EXPECT_TRUE(logs.Contains("No loader for ver: 7"));
    EXPECT_TRUE(File::Exists(file + ".damaged"));

    SaveHandler handler;
    std::string reflective = handler.FilePath<CharacterSkinID>();
    engine::Directory::CreateDirectory(engine::Directory::GetParent(reflective));
    File::WriteAllText(reflective, "not enciphered");
    // The previous step stored a converted record under "SkinSave", which would be returned before
    // the reflective file is looked at.
    PlayerPrefs::DeleteAll();
    skin = Save::Shop::Skin.Load();
    EXPECT_EQ(skin.HeadSkinID, 40);
    EXPECT_TRUE(File::Exists(reflective + ".damaged"));
}

TEST_F(SkinChoice, ClearLeavesOnlyTheSecondFormsOwnSources) {
    Save::Shop::Skin.Save(CharacterSkinID());
    Save::Shop::Clear();
    EXPECT_FALSE(Save::Shop::Skin.IsSaveExist());

    // Save migrates nothing, so this key survives it, and clearing the third form leaves it too;
    // IsSaveExist still finds it through the second form.
    PlayerPrefs::SetString("SkinSaveV2", Json(3, 0, 5, 0));
    Save::Shop::Skin.Save(CharacterSkinID());
    Save::Shop::Clear();
    EXPECT_TRUE(Save::Shop::Skin.IsSaveExist());
}

// The shop load resolves the choice to items; an id that names no item of its kind falls
// back to that kind's default item with a log line.
TEST_F(SkinChoice, ShopLoadResolvesItemsAndFallsBackToDefaults) {
    struct Case {
        int body, head;
        int wantBody, wantHead;
        bool warned;
    };
    const Case cases[] = {
        {14, 22, 14, 22, false},    // database ids (no old item has ids 14 or 22)
        {999, 22, 41, 22, true},    // unknown body
        {14, 14, 14, 40, true},     // a body id on the head side
        {-5, 70000, 41, 40, true},  // out of the id range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.body) + "/" + std::to_string(c.head));
        // Lines of an earlier case would otherwise count as this one's warning.
        logs.Clear();
        PlayerPrefs::SetString("SkinSave", Json(c.body, 0, c.head, 0));
        Save::Shop::Load();
        const CharacterSkinID& skin = Save::Shop::Loaded->CharacterSkinID;
        EXPECT_EQ(skin.BodySkinID, c.wantBody);
        EXPECT_EQ(skin.HeadSkinID, c.wantHead);
        ASSERT_NE(skin.BodySkin, nullptr);
        ASSERT_NE(skin.HeadSkin, nullptr);
        EXPECT_EQ(skin.BodySkin->GetID(), c.wantBody);
        EXPECT_EQ(logs.Contains("the default"), c.warned);
    }
}

TEST_F(SkinChoice, ShopLoadWithoutDefaultsLogsInsteadOfThrowing) {
    // Head id 999 names no item, and with the default gone there is nothing to fall back to.
    ShopItem::DefaultHead = nullptr;
    PlayerPrefs::SetString("SkinSave", Json(14, 0, 999, 0));
    EXPECT_NO_THROW(Save::Shop::Load());
    EXPECT_TRUE(logs.Contains("there is no default head"));
    EXPECT_TRUE(logs.Contains("could not be resolved"));
}

}  // namespace
}  // namespace Tolvern::Saves
