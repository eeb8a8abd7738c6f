#include "saves/SaveBatch.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "support/EngineTest.h"

namespace Tolvern::Saves {
namespace {

using engine::PlayerPrefs;

class SaveBatchTest : public engine::testing::EngineTest {};

// An owner's deferred save runs once, when the last open batch closes (batches may close in any
// order), inside the same commit as everything else the batches saved; with no batch open,
// nothing is deferred.
TEST_F(SaveBatchTest, DeferredSavesRunOnceWhenTheLastBatchCloses) {
    int owner = 0, other = 0;
    int ownerSaves = 0, otherSaves = 0;
    EXPECT_FALSE(SaveBatch::Defer(&owner, [&] { ++ownerSaves; }));

    SaveBatch opening, payment;
    opening.Begin();
    payment.Begin();
    EXPECT_TRUE(SaveBatch::Defer(&owner, [&] {
        ++ownerSaves;
        PlayerPrefs::SetString("record", "first");
    }));
    EXPECT_TRUE(SaveBatch::Defer(&other, [&] { ++otherSaves; }));
    EXPECT_TRUE(SaveBatch::Defer(&owner, [&] {  // replaces the owner's earlier save
        ++ownerSaves;
        PlayerPrefs::SetString("record", "latest");
    }));
    PlayerPrefs::SetInt("counter", 3);
    opening.Close();  // the outer one first: the batch stays open
    EXPECT_TRUE(SaveBatch::AnyOpen());
    EXPECT_TRUE(PlayerPrefs::InBatch());
    EXPECT_EQ(ownerSaves, 0);
    payment.Close();
    EXPECT_EQ(ownerSaves, 1);
    EXPECT_EQ(otherSaves, 1);
    EXPECT_FALSE(SaveBatch::AnyOpen());
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_TRUE(PlayerPrefs::PendingKeys().empty());
    EXPECT_EQ(PlayerPrefs::GetString("record"), "latest");
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), 3);
    payment.Close();  // closing twice does nothing
    EXPECT_EQ(ownerSaves, 1);
}

// The game's reset commits a batch left open and drops its deferred saves; the batch object
// that outlives the reset closes nothing of a later batch.
TEST_F(SaveBatchTest, TheResetCommitsAnOpenBatchAndLeavesItsObjectStale) {
    int saves = 0;
    SaveBatch stale;
    stale.Begin();
    SaveBatch::Defer(&saves, [&] { ++saves; });
    PlayerPrefs::SetInt("counter", 4);
    engine::Engine::Reset();
    EXPECT_FALSE(SaveBatch::AnyOpen());
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_TRUE(PlayerPrefs::PendingKeys().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), 4);

    SaveBatch later;
    later.Begin();
    stale.Close();
    EXPECT_TRUE(SaveBatch::AnyOpen());
    later.Close();
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace Tolvern::Saves
