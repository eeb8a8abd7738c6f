#include "economy/ShopItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/CharacterSkinID.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

class SkinItems : public engine::testing::EngineTest {};

TEST_F(SkinItems, KeysRegistrationAndTheFirstItemOfAnId) {
    BodyShopItem jacket;
    jacket._lootName = "Street Jacket";
    EXPECT_EQ(jacket.LocalizationKeyName(), "invetory.cloth_name_street_jacket");
    HeadShopItem hat;
    hat._lootName = "Top Hat";
    EXPECT_EQ(hat.LocalizationKeyName(), "invetory.cloth_name_top_hat");
    PaintShopItem paint;
    paint._lootName = "Blue Paint";
    paint._localizationKeyName = "anywindow.paint_blue";
    EXPECT_EQ(paint.LocalizationKeyName(), "anywindow.paint_blue");

    // Two items of database id 7: the one enabled first is found; the kinds' old-id tables
    // keep the first of an old id too.
    HeadShopItem first, second;
    first._id = second._id = 7;
    first.ItemID = second.ItemID = 3;
    first.OnCreateAsset();
    second.OnCreateAsset();
    first.OnEnableAsset();
    second.OnEnableAsset();
    EXPECT_EQ(ShopItem::GetItem(7), &first);
    EXPECT_EQ(HeadShopItem::oldItems.at(3), &first);
    EXPECT_EQ(logs().Count("ShopItem初始数据设置成功"), 2);
    EXPECT_EQ(ShopItem::IncKeyGen, 7);
    try {
        ShopItem::GetItem(8);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cant find item with new id 8");
    }
    // An item that goes leaves every table, and a default that goes is forgotten.
    {
        auto body = std::make_unique<BodyShopItem>();
        body->_id = 9;
        body->OnEnableAsset();
        ShopItem::InitDefault();
        EXPECT_EQ(ShopItem::DefaultBody, body.get());
    }
    EXPECT_EQ(ShopItem::DB().count(9), 0u);
    EXPECT_EQ(BodyShopItem::oldItems.count(0), 0u);
    EXPECT_EQ(ShopItem::DefaultBody, nullptr);
    // No head of old id 0: the default head stays empty.
    EXPECT_EQ(ShopItem::DefaultHead, nullptr);

    // A skin has no level and no callback by default.
    first.Upgrade();
    first.SetLevel(4);
    EXPECT_EQ(first.GetLevel(), 0);
}

TEST_F(SkinItems, NewIdsComeFromTheCounterAndTheContainerFollowsIt) {
    ItemsContainer container;
    container._highestKey = 40;
    container.OnAfterDeserialize();
    EXPECT_EQ(ShopItem::IncKeyGen, 40);
    PaintShopItem fresh;
    int changed = 0;
    ShopItem::OnKeyChanged.Add([&] { ++changed; });
    fresh.UseNewID();
    EXPECT_EQ(fresh.DB_ID(), 41);
    EXPECT_EQ(container.HighestKey(), 41);
    EXPECT_EQ(changed, 1);
}

TEST_F(SkinItems, OldIdsConvertEachSideInItsOwnKind) {
    HeadShopItem head;
    head._id = 12;
    head.ItemID = 3;
    head.OnEnableAsset();
    BodyShopItem body;  // the same old id, another kind
    body._id = 13;
    body.ItemID = 3;
    body.OnEnableAsset();
    CharacterSkinID record;
    record.HeadSkinID = 3;
    record.BodySkinID = 3;
    record.UseOldIDFindNewIDs();
    EXPECT_EQ(record.HeadSkinID, 12);
    EXPECT_EQ(record.HeadItemID, 3);
    EXPECT_EQ(record.HeadSkin, &head);
    EXPECT_EQ(record.BodySkinID, 13);
    EXPECT_EQ(record.BodySkin, &body);
    CharacterSkinID unknown;
    unknown.HeadSkinID = 5;
    unknown.FindHeadNewSkinID();
    EXPECT_EQ(unknown.HeadSkinID, 5);
    EXPECT_EQ(unknown.HeadSkin, nullptr);
}

}  // namespace
}  // namespace Tolvern
