/*
 * Checks a single bullet's flight, damage and ageing by stepping frames, and the pool's growth and
 * reuse by drawing two bullets from a pool of one. SetUp registers the template that the pool test
 * names.
 */
#include "weapons/MachineBullet.h"

#include <gtest/gtest.h>

#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/MachineBulletPool.h"

namespace {

using Tolvern::Weapon::MachineBullet;
using Tolvern::Weapon::MachineBulletPool;

class MachineBulletTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Built in code, so no asset is needed; the name must match the one the pool test passes
        // to engine::Template.
        engine::Templates::Register("TestMachineBullet", [] {
            auto* go = engine::GameObject::Create("MachineBullet");
            go->AddComponent<MachineBullet>();
            return go;
        });
    }
};

// A bullet flies at velocity times fly speed, grows its damage and dies of age after 1 s.
TEST_F(MachineBulletTest, FliesGrowsAndAgesOut) {
    auto* go = engine::GameObject::Create("Bullet");
    auto* bullet = go->AddComponent<MachineBullet>();
    bullet->SetDamage(100);
    // Without a drop the path stays straight, so x alone measures the distance.
    bullet->SetFlyProps(0, 2);
    bullet->SetDirection({1, 0, 0});
    int died = 0;
    bullet->OnDied.Add([&](Tolvern::Weapon::Projectile*) { ++died; });
    EXPECT_NEAR(bullet->Damage(), 33, 1e-4);

    // Thirty frames make 0.5 s: damage is 33 + 67 * 0.5 = 66.5, and x is 1 * 2 * 0.5 = 1.
    StepFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(bullet->MoveTime(), 0.5f, 1e-4);
    EXPECT_NEAR(bullet->Damage(), 66.5f, 1e-3);
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-3);
    EXPECT_EQ(died, 0);

    StepFrames(31, 1.0 / 60.0);
    EXPECT_EQ(died, 1);
    EXPECT_FLOAT_EQ(bullet->Damage(), 100);
}

// The pool hands out active bullets, takes them back inactive and grows when empty.
TEST_F(MachineBulletTest, PoolNeverRunsDry) {
    auto* parent = engine::GameObject::Create("Gun");
    MachineBulletPool pool(engine::Template("TestMachineBullet"), 1, nullptr, parent->transform());
    EXPECT_EQ(pool.Count(), 1);
    MachineBullet* a = pool.RequestBullet();
    // The pool was built with one bullet, so this request has to create another.
    MachineBullet* b = pool.RequestBullet();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    pool.ReturnBullet(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Only the returned bullet is queued, so getting it back proves reuse.
    EXPECT_EQ(pool.RequestBullet(), a);
}

}  // namespace
