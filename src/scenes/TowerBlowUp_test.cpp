/*
 * Takes one tower through a whole round: built, owned, emptied, burst and owned again. The test
 * acts only through Tower's Init, ActivateTower and DoDamage, then reads the outcome from
 * TowerDestroyer and its shards. The steps depend on each other, as each stage starts from the
 * state the last one left.
 */
#include "scenes/TowerBlowUp.h"

#include <gtest/gtest.h>

#include "core/Colors/ColorHolder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/Glass.h"
#include "match/Tower.h"
#include "match/TowerPaint.h"
#include "match/TowerVisuals.h"
#include "paint/Splash/MeshAnimator.h"
#include "support/EngineTest.h"

namespace {

using namespace Tolvern;
using engine::GameObject;

class TowerBlowUpTest : public engine::testing::EngineTest {};

// A tower with its blow-up parts swells when emptied, then blows: parts hidden, splash playing,
// every shard thrown and landing on the floor; standing again, it is whole.
TEST_F(TowerBlowUpTest, AnEmptiedTowerBlowsUpAndStandsWholeAgain) {
    ColorHolder::LoadDefault();
    // The box is 1 high and centred at -0.5, so its top is at y = 0, the height the landed shards
    // are checked against. It is 400 wide so that thrown shards do not miss it.
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size({400, 1, 400});
    auto* root = GameObject::Create("Tower");
    // The root stays inactive while it is put together, so the health, the paint and the blow-up
    // parts are all in place when it is switched on.
    root->SetActive(false);
    root->AddComponent<engine::MeshRenderer>();
    auto* paint = root->AddComponent<TowerPaint2>();
    Scenes::AddTowerBlowUp(root);
    auto* tower = root->AddComponent<Tower>();
    tower->_health = 100;
    tower->_towerPaint = paint;
    root->SetActive(true);
    tower->Init();
    tower->ActivateTower(Team::Team1);
    int blowed = 0;
    // A count and not a flag, so an event raised twice would fail the check too.
    tower->OnTowerBlowed.Add([&](Tower*) { ++blowed; });
    auto* destroyer = root->GetComponent<TowerDestroyer>();
    ASSERT_NE(destroyer->_brokenGlass, nullptr);
    const auto& shards = destroyer->_brokenGlass->_parts;
    ASSERT_EQ(shards.size(), 6u);
    for (GlassPart* s : shards) EXPECT_FALSE(s->GetComponent<engine::MeshRenderer>()->enabled);

    // The damage equals the health of 100, so one hit empties the tower.
    tower->DoDamage(Team::Team2, 100);
    // 40 frames at 60 a second are about 0.67 s: more than the swell of 0.5 s, yet soon enough to
    // find the splash still playing.
    StepFrames(40);  // past the half-second swell
    EXPECT_EQ(blowed, 1);
    EXPECT_FALSE(destroyer->_glass->activeSelf());
    EXPECT_TRUE(destroyer->_splash->IsPlaying());
    StepFrames(8 * 60);
    for (GlassPart* s : shards) {
        EXPECT_TRUE(s->GetComponent<engine::MeshRenderer>()->enabled);
        EXPECT_NEAR(s->transform()->position().y, 0, 0.01f);  // landed
    }

    // A third team takes the tower, neither its first owner nor the one that emptied it.
    tower->ActivateTower(Team::Team3);
    EXPECT_TRUE(destroyer->_glass->activeSelf());
    for (GlassPart* s : shards) {
        EXPECT_FALSE(s->GetComponent<engine::MeshRenderer>()->enabled);
        EXPECT_TRUE(s->Body()->isKinematic);
        // Shards rest at 1.5 or 4.5 on the ring and at 0 on the floor, so a height above 1 shows
        // that they were put back.
        EXPECT_GT(s->transform()->localPosition().y, 1);
    }
}

}  // namespace
