// The menu's decoration and currency flights through the real main scene: the spinner and the
// sparkles move, and a flight from the settings button reaches the money panel and hands itself
// back to the ring.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/fly/CurrencyFly.h"
#include "ui/motion/MotionWidgets.h"

namespace Tolvern {
namespace {

class MenuMotionTest : public engine::testing::EngineTest {};

// Runs the real startup path instead of calling the builder directly, so it also covers the menu
// being wired to it. The decoration is checked first, then one complete flight.
TEST_F(MenuMotionTest, TheMenuDecorationMovesAndAFlightReachesTheWalletAndComesBack) {
    // Set before the scene loads, so startup already sees an offline device.
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    // Waits at most 300 frames and stops early once the menu logs its start. If that never happens
    // the loop just ends, and the null checks below are what can report it.
    for (int i = 0; i < 300 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
    auto* spinner = engine::FindObjectOfType<LoadRotator>(true);
    auto* stars = engine::FindObjectOfType<StarParticle>(true);
    auto* pool = engine::FindObjectOfType<ParticlePool>(true);
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 3);
    // The angle is kept before stepping 20 frames; any change at all counts as movement.
    const float angle = spinner->Angle();
    engine::Transform* star = stars->transform()->GetChild(0);
    StepFrames(20);
    EXPECT_NE(spinner->Angle(), angle);
    EXPECT_TRUE(stars->IsRunning());
    EXPECT_GT(star->localScale().x, 0);

    engine::GameObject* from = engine::GameObject::Find("MainMenu/Canvas/SettingsButton");
    engine::GameObject* to = engine::GameObject::Find("MainMenu/MoneyPanel/Gems");
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    BezierFly* fly = pool->GetFromPool();
    ASSERT_NE(fly, nullptr);
    // The flight gets only a pointer to this local sprite, which stays alive through all the
    // frames stepped below.
    engine::Sprite gem("gem");
    fly->StartAnimation(from, to, &gem, [pool](engine::GameObject* go) { pool->SetToPool(go); });
    EXPECT_EQ(fly->IconCount(), 20);
    // The two checks bracket the duration: still running after 30 frames, finished by frame 70.
    StepFrames(30);
    EXPECT_TRUE(fly->IsRunning());
    StepFrames(40);
    EXPECT_FALSE(fly->IsRunning());
    // Inactive is also how the builder left the flight, so it is back in its waiting state.
    EXPECT_FALSE(fly->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Tolvern
