#include "economy/LootSO.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/ShopItem.h"

namespace Tolvern {
namespace {

// The old-id table: a loot joins it when enabled, under its item's old id; the first loot of
// an id wins, a loot without an item stays out, and a loot that is gone leaves it.
TEST(LootOldIdTable, FirstLootOfAnOldIdWinsAndAGoneLootLeaves) {
    HeadShopItem cap, capCopy;
    cap.ItemID = 501;
    capCopy.ItemID = 501;
    LootSO first, second, empty;
    first._loot = &cap;
    second._loot = &capCopy;
    first.OnEnableAsset();
    second.OnEnableAsset();
    empty.OnEnableAsset();
    ASSERT_EQ(LootSO::oldDB().count(501), 1u);
    EXPECT_EQ(LootSO::oldDB().at(501), &first);
    first.OnEnableAsset();  // enabled again: still one entry
    EXPECT_EQ(LootSO::oldDB().count(501), 1u);
    {
        BodyShopItem coat;
        coat.ItemID = 502;
        auto shortLived = std::make_unique<LootSO>();
        shortLived->_loot = &coat;
        shortLived->OnEnableAsset();
        EXPECT_EQ(LootSO::oldDB().at(502), shortLived.get());
    }
    EXPECT_EQ(LootSO::oldDB().count(502), 0u);
}

}  // namespace
}  // namespace Tolvern
