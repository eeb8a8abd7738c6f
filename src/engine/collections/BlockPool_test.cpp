#include "engine/collections/BlockPool.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Place {
    explicit Place(int v) : value(v) {}
    int value;
};

TEST(BlockPoolTest, ReleasedObjectsGiveTheirBlocksToTheNextOnes) {
    auto pool = std::make_shared<BlockPool>();
    std::shared_ptr<Place> a = std::allocate_shared<Place>(PoolAllocator<Place>(pool), 1);
    const Place* first = a.get();
    a.reset();
    EXPECT_EQ(pool->kept(), 1u);
    std::shared_ptr<Place> b = std::allocate_shared<Place>(PoolAllocator<Place>(pool), 2);
    EXPECT_EQ(b.get(), first);  // the same block again
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(pool->kept(), 0u);
    // Two alive at once take two blocks.
    std::shared_ptr<Place> c = std::allocate_shared<Place>(PoolAllocator<Place>(pool), 3);
    EXPECT_NE(c.get(), b.get());
    EXPECT_EQ(b->value, 2);
}

TEST(BlockPoolTest, ObjectsOutliveTheOwnersReferenceToThePool) {
    std::shared_ptr<BlockPool> pool = std::make_shared<BlockPool>();
    std::weak_ptr<BlockPool> watch = pool;
    std::shared_ptr<Place> kept = std::allocate_shared<Place>(PoolAllocator<Place>(pool), 7);
    pool.reset();  // the owner lets go (a game reset); the object still holds the pool
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(kept->value, 7);
    kept.reset();  // its block goes back, and the pool with every block goes
    EXPECT_TRUE(watch.expired());
}

TEST(BlockPoolTest, BlocksOfAnotherSizeAreNotKept) {
    BlockPool pool;
    void* a = pool.Take(32);
    void* b = pool.Take(64);  // not the pool's size: plain storage
    pool.Give(b, 64);
    EXPECT_EQ(pool.kept(), 0u);
    pool.Give(a, 32);
    EXPECT_EQ(pool.kept(), 1u);
}

}  // namespace
}  // namespace engine
