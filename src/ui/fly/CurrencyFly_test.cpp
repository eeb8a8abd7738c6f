/*
 * Tests the curve arithmetic, the pool's turn order, a whole flight from launch to hand-back, and
 * the flag-driven particles. Frames are stepped by hand with fixed lengths, so progress can be
 * worked out exactly despite the random starts and bends, which are checked by range or by where
 * they must end. No sound holder is set, so the flights run silently.
 */
#include "ui/fly/CurrencyFly.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::Vector3;

class CurrencyFlyTest : public engine::testing::EngineTest {
protected:
    // A pool of `flights` flights of `icons` icons each.
    ParticlePool* Pool(int flights, int icons) {
        // The root stays inactive while the tree is built, because the flights and the pool list
        // their children only once, in Awake. Activating it at the end lets them find everything
        // in place.
        GameObject* root = GameObject::Create("Pool");
        root->SetActive(false);
        for (int f = 0; f < flights; ++f) {
            GameObject* fly = GameObject::Create("Fly");
            fly->transform()->SetParent(root->transform());
            for (int i = 0; i < icons; ++i) GameObject::Create("Icon")->transform()->SetParent(fly->transform());
            fly->AddComponent<BezierFly>();
        }
        auto* pool = root->AddComponent<ParticlePool>();
        root->SetActive(true);
        return pool;
    }
};

TEST_F(CurrencyFlyTest, TheCurveRunsFromStartToEndAndClampsItsTime) {
    BezierCurve curve;
    // With a bend of 2 upward the control points sit above both ends, so the path is symmetric and
    // its middle lies at x = 2.
    const BezierPoints p = curve.SetPointsWithRandomHeight({0, 0, 0}, {4, 0, 0}, {0, 2, 0});
    EXPECT_EQ(p[1], Vector3(0, 2, 0));
    EXPECT_EQ(p[2], Vector3(4, 2, 0));
    EXPECT_EQ(curve.GetPoint(p, 1.2f), Vector3(4, 0, 0));
    EXPECT_EQ(curve.GetPoint(p, -1), Vector3(0, 0, 0));
    const Vector3 mid = curve.GetPoint(p, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2);
    EXPECT_FLOAT_EQ(mid.y, 1.5f);  // 3/8 + 3/8 of the bend
    EXPECT_EQ(curve.SetPoints({0, 0, 0}, {4, 0, 0}, 3)[2], Vector3(4, 3, 0));
}

TEST_F(CurrencyFlyTest, ThePoolHandsOutItsFlightsInTurn) {
    ParticlePool* pool = Pool(3, 1);
    std::vector<BezierFly*> got;
    // One more than the pool holds, so the fourth request wraps round to the first flight.
    for (int i = 0; i < 4; ++i) got.push_back(pool->GetFromPool());
    EXPECT_EQ(got[0], got[3]);
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    pool->SetToPool(got[0]->gameObject());
    EXPECT_FALSE(got[0]->gameObject()->activeSelf());
}

TEST_F(CurrencyFlyTest, IconsWaitUnseenThenFlyToTheTargetAndTheFlightHandsItselfBack) {
    ParticlePool* pool = Pool(1, 5);
    GameObject* button = GameObject::Create("Button");
    GameObject* wallet = GameObject::Create("Wallet");
    wallet->transform()->SetPosition({10, 5, 0});
    BezierFly* fly = pool->GetFromPool();
    // Pinned because the frame counts below depend on it.
    fly->_speed = 1.5f;
    engine::Sprite coin("coin");
    int finished = 0;
    fly->StartAnimation(button, wallet, &coin, [&](GameObject* go) {
        ++finished;
        pool->SetToPool(go);
    });
    ASSERT_TRUE(fly->IsRunning());
    for (int i = 0; i < 5; ++i) {
        EXPECT_LE(fly->Item(i).Lerp, 0);
        EXPECT_GE(fly->Item(i).Lerp, -0.2f);
        // The upper limits are one below the bounds given to the integer random range, which
        // excludes them.
        EXPECT_GE(fly->Item(i).RandomFly.x, -3);
        EXPECT_LE(fly->Item(i).RandomFly.x, 2);
        EXPECT_GE(fly->Item(i).RandomFly.y, -3);
        EXPECT_LE(fly->Item(i).RandomFly.y, -1);
    }
    // Moves each icon on by 0.015, which leaves those that drew a longer delay still below 0.
    // Which ones these are is random, hence the condition in the loop.
    StepFrame(0.01);
    for (int i = 0; i < 5; ++i) {
        if (fly->Item(i).Lerp < 0) {
            EXPECT_EQ(fly->transform()->GetChild(i)->localScale().x, 0) << i;
        }
    }
    // Even an icon that began at -0.2 gets to about 1.56, beyond the 1.3 at which it counts as
    // done. The frames left over also show that the callback isn't called twice.
    StepFrames(70, 1.0 / 60);  // at least 1.5 of the way: all past the target
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fly->IsRunning());
    EXPECT_FALSE(fly->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

TEST_F(CurrencyFlyTest, SceneDrivenParticlesRestartOnTheirFlagAndReachTheTargetInHalfASecond) {
    auto* start = GameObject::Create("Start");
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({8, 0, 0});
    GameObject* root = GameObject::Create("Particles");
    for (int i = 0; i < 4; ++i) GameObject::Create("P")->transform()->SetParent(root->transform());
    auto* particles = root->AddComponent<CurrencyParticles>();
    particles->_start = start->transform();
    particles->_target = target->transform();
    // Lets Start run first, since it collects the children that the restart then places.
    StepFrame();
    particles->_setStartData = true;
    // Only the restart flag is set here, so the particles go to the start and don't move on.
    StepFrame(1.0 / 60);
    EXPECT_EQ(root->transform()->GetChild(0)->position(), Vector3(0, 0, 0));  // restarted at the start
    particles->_isAnimation = true;
    // Progress grows by 1/30 a frame and is drawn before it grows, so the target is first shown on
    // the 31st frame. The curve's other weights are exactly 0 there, which allows an exact
    // comparison whatever the bend.
    StepFrames(40, 1.0 / 60);  // past 0.5 s: at the target, and it stays
    for (int i = 0; i < 4; ++i) EXPECT_EQ(root->transform()->GetChild(i)->position(), Vector3(8, 0, 0)) << i;
    EXPECT_FALSE(particles->_setStartData);
}

}  // namespace
}  // namespace Tolvern
