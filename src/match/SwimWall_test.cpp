#include "match/SwimWall.h"

#include <gtest/gtest.h>

#include "core/Layers.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "support/PlayerLevel.h"

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

namespace {

class SwimWallTest : public engine::testing::PlayerLevelTest {
protected:
    void SetUp() override {
        PlayerLevelTest::SetUp();
        auto* go = GameObject::Create("SwimWall");
        go->transform()->SetPosition({5, 2, 12});
        wall = go->AddComponent<SwimWall>();
        wall->_collider = go->AddComponent<engine::BoxCollider>();
        wall->_collider->size({4, 4, 4});
        wall->_collider->isTrigger(true);
        wall->SetPlayer(player);
        wall->SetInput(panel->input);
    }
    // Contacts are found in fixed steps; a few frames cover one.
    void Place(Vector3 p) {
        player->transform()->SetPosition(p);
        StepFrames(3);
    }
    SwimWall* wall = nullptr;
};

// The passage holds the player under water only while its movement collider is inside, and
// only when that collider is on the character layer and belongs to the player.
TEST_F(SwimWallTest, PlayerOnTheCharacterLayerEntersAndLeaves) {
    player->gameObject()->SetLayer(Layers::CharacterLayer());
    Place({5, 0, 12});
    EXPECT_TRUE(wall->_isPlayerTriggered);
    EXPECT_TRUE(player->GetSwimmer()->IsBlockSwim());
    Place({5, 0, 4});
    EXPECT_FALSE(wall->_isPlayerTriggered);
    EXPECT_FALSE(player->GetSwimmer()->IsBlockSwim());

    // Switched off, the volume makes no contact at all.
    wall->EnableSwim(false);
    Place({5, 0, 12});
    EXPECT_FALSE(wall->_isPlayerTriggered);
    wall->EnableSwim(true);
    StepFrames(3);
    EXPECT_TRUE(wall->_isPlayerTriggered);
}

TEST_F(SwimWallTest, OtherLayersAndOtherCharactersAreIgnored) {
    // The player on another layer.
    player->gameObject()->SetLayer(0);
    Place({5, 0, 12});
    EXPECT_FALSE(wall->_isPlayerTriggered);
    Place({5, 0, 4});
    // Another walker on the character layer.
    auto* other = GameObject::Create("Walker");
    other->SetLayer(Layers::CharacterLayer());
    other->AddComponent<engine::CharacterController>();
    other->transform()->SetPosition({5, 0, 12});
    StepFrames(3);
    EXPECT_FALSE(wall->_isPlayerTriggered);
    EXPECT_FALSE(player->GetSwimmer()->IsBlockSwim());
}

// The push direction is chosen from the player's facing, forward on a tie.
TEST_F(SwimWallTest, PushVectorsFollowTheDirectionOffset) {
    auto* go = GameObject::Create("Turned");
    go->SetActive(false);
    auto* turned = go->AddComponent<SwimWall>();
    turned->_directionOffset = 90;
    go->SetActive(true);
    EXPECT_NEAR(turned->_pushVectorForward.x, 1, 1e-5);
    EXPECT_NEAR(turned->_pushVectorBack.x, -1, 1e-5);
    EXPECT_NEAR(wall->_pushVectorForward.z, 1, 1e-5);
}

}  // namespace
