// The sniper streak's pool choice and stretch, and the rifle's and pistol's kicks over time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/SniperRiffleSplash.h"
#include "weapons/WeaponAnimators.h"

namespace {

using namespace Tolvern;
using engine::Vector3;

class WeaponAnimatorsTest : public engine::testing::EngineTest {};

// Nominal lengths 25, 50, 75, 100 % of 50 units with borders 37.5, 62.5, 87.5: the pool is the
// nearest one's and the length scale stretches it to the shot.
TEST_F(WeaponAnimatorsTest, StreakPoolAndStretchFollowTheShotLength) {
    auto* go = engine::GameObject::Create("Streaks");
    go->SetActive(false);
    auto* s = go->AddComponent<SniperRiffleSplash>();
    s->_splashDistance = {25, 50, 75, 100};
    s->_splashHalfDistance = {37.5f, 62.5f, 87.5f};
    s->_maxSplashDistance = 50;
    struct Case {
        float distance;
        int index;
        float scale;
    } cases[] = {{20, 1, 0.8f}, {49, 3, 0.98f}, {10, 0, 0.8f}, {60, 3, 1.2f}, {18.75f, 1, 0.75f}};
    for (const Case& c : cases) {
        const float percent = c.distance * 100 / s->_maxSplashDistance;
        EXPECT_EQ(s->GetIndex(percent), c.index) << c.distance;
        EXPECT_FLOAT_EQ(s->GetScale(percent, s->GetIndex(percent)), c.scale) << c.distance;
    }
}

// The rifle's kick is at its shoot position 0.05 s after the shot and back home at 0.1 s; the
// pistol's jiggle goes back by at most its amplitude and home when switched off.
TEST_F(WeaponAnimatorsTest, KicksOverTime) {
    auto* rifle = engine::GameObject::Create("Rifle")->AddComponent<SniperRiffleAnimator>();
    rifle->_rifleTransform = rifle->transform();
    rifle->_shootPosition = {-0.2f, 0, 0};
    rifle->AnimateShoot();
    StepFrames(3, 1.0 / 60);
    EXPECT_NEAR(rifle->transform()->localPosition().x, -0.2f, 1e-4f);
    StepFrames(3, 1.0 / 60);
    EXPECT_NEAR(rifle->transform()->localPosition().x, 0, 1e-4f);
    EXPECT_FALSE(rifle->IsShooting());

    auto* pistol = engine::GameObject::Create("Pistol")->AddComponent<PistolAnimator>();
    pistol->_pistolTransform = pistol->transform();
    float deepest = 0;
    for (int i = 0; i < 60; ++i) {
        StepFrame();
        deepest = std::min(deepest, pistol->transform()->localPosition().z);
    }
    EXPECT_NEAR(deepest, -0.1f, 0.005f);
    pistol->SetEnabled(false);
    EXPECT_EQ(pistol->transform()->localPosition(), Vector3(0, 0, 0));
}

}  // namespace
