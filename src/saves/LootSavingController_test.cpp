#include "saves/LootSavingController.h"

#include <gtest/gtest.h>

#include "saves/SaveBattlePass.h"

namespace Tolvern::Saves {
namespace {

using Entry = LootSavingController::SaveLittleLootbox;

TEST(SaveLittleLootbox, ChangeDataNormalisesShortBoxesAndNoConnection) {
    struct Case {
        int stored;
        bool isShort;
        int given;
        int expected;
    } cases[] = {
        {0, false, 2, 2}, {0, false, 5, 5}, {5, false, 3, 3},  // a normal box keeps what it is given
        {0, true, 0, 0},  {0, true, 1, 1},  {0, true, 2, 3},
        {0, true, 4, 4},  {2, true, 3, 2},  // ready keeps the stored value
        {5, true, 3, 1},                    // stored "no connection" became waiting first
        {4, true, 9, 4},
    };
    for (const Case& c : cases) {
        Entry e;
        e.LootboxStateIndex = c.stored;
        e.ChangeData(true, true, c.isShort, c.given, 2, "05/03/2024 07:08:09");
        EXPECT_EQ(e.LootboxStateIndex, c.expected) << c.stored << " " << c.isShort << " " << c.given;
        EXPECT_EQ(e.IsTimerStart, !c.isShort);  // a short box is never stored with a running timer
        EXPECT_EQ(e.IsShortLootBox, c.isShort);
        EXPECT_EQ(e.ItemIndexID, 2);
        EXPECT_TRUE(e.IsOpen);
        EXPECT_EQ(e.StartLootboxTime, "05/03/2024 07:08:09");
    }
}

TEST(SaveBattlePass, OpenedIndexesAreASet) {
    SaveBattlePass record;
    record.SaveOpenedIndexes(4);
    record.SaveOpenedIndexes(4);
    EXPECT_EQ(record.OpenItemsIndex, std::vector<int>{4});
    record.RemoveSaveOpenedIndex(9);
    EXPECT_EQ(record.OpenItemsIndex, std::vector<int>{4});
    record.RemoveSaveOpenedIndex(4);
    EXPECT_TRUE(record.OpenItemsIndex.empty());
    record.SaveCup(7);
    EXPECT_EQ(record.CupCount, 7);
}

}  // namespace
}  // namespace Tolvern::Saves
