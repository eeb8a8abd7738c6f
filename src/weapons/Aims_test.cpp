// The line and cone aims, the empty aims and the aim registry with its bot pools.
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "weapons/AutomaticSniperRifleAim.h"
#include "weapons/EmptyAims.h"
#include "weapons/ShotGunAim.h"
#include "weapons/SniperRifleAim.h"
#include "weapons/WeaponAim.h"

namespace {

using namespace Tolvern::Weapon;

class AimsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        barrel = engine::GameObject::Create("Barrel")->transform();
        barrel->SetPosition({0, 1, 0});  // its right is world +x
    }
    // A wall `d` ahead of the barrel.
    void Wall(float d) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({d + 0.5f, 1, 0});
        wall->AddComponent<engine::BoxCollider>()->size({1, 4, 4});
    }
    engine::Transform* barrel = nullptr;
};

// The beam ends at the first hit, or its full length along the barrel; the spread beam with
// both ranges 0 is the same beam, and slid by 1 toward a wall 5 away it runs from 1 to 5.
TEST_F(AimsTest, BeamsStopAtWallsAndSlideAndTurn) {
    auto* sniper = engine::GameObject::Create("Sniper")->AddComponent<SniperRifleBotAim>();
    sniper->SetBarrelTransform(barrel);
    sniper->SetMAxDistance(20);
    sniper->ShowAim(1, true);
    EXPECT_NEAR(sniper->Distance(), 20, 1e-4);
    EXPECT_NEAR(sniper->EndPosition().x, 20, 1e-4);
    Wall(3);
    sniper->UpdateAim(1, true);
    EXPECT_NEAR(sniper->Distance(), 3, 1e-3);

    auto* spread = engine::GameObject::Create("Spread")->AddComponent<AutomaticSniperRfileBotAim>();
    spread->SetBarrelTransform(barrel);
    spread->SetMAxDistance(20);
    spread->UpdateAim(1, true);
    EXPECT_NEAR((spread->EndPosition() - sniper->EndPosition()).magnitude(), 0, 1e-3);
    spread->SetAimRange(1, 0);
    for (int i = 0; i < 20 && spread->PositionOffset() < 0.5f; ++i) spread->UpdateAimRange();
    ASSERT_GE(spread->PositionOffset(), 0.5f);
    EXPECT_LE(spread->PositionOffset(), 1);
    spread->UpdateAim(1, true);
    EXPECT_NEAR(spread->Distance(), 3 - spread->PositionOffset(), 1e-3);
}

// A volley of 3 with a turn range of 10 turns its shots by -10, 0 and +10 degrees.
TEST_F(AimsTest, VolleyStepsTurnEvenlyAcrossTheRange) {
    auto* spread = engine::GameObject::Create("Spread")->AddComponent<AutomaticSniperRfileBotAim>();
    spread->SetBarrelTransform(barrel);
    spread->SetMAxDistance(10);
    spread->SetAimRange(0, 10);
    for (auto [step, turn] : {std::pair{0, -10.0f}, {1, 0.0f}, {2, 10.0f}}) {
        spread->UpdateDirectionByStep(step, 3);
        EXPECT_FLOAT_EQ(spread->DirectionOffset(), turn);
        spread->UpdateAim(1, true);
        const engine::Vector3 d = spread->Direction();
        // A turn about up by a positive angle takes +x toward -z.
        EXPECT_NEAR(std::atan2(-d.z, d.x) * 57.29578f, turn, 1e-3) << step;
    }
}

// The player's lines: colour by the recharged state with the linker's transparency, start
// width = radius, the spread line's end width widened over the turn arc, shown only by
// ShowAim.
TEST_F(AimsTest, PlayerLinesDrawWhatTheShotWillCover) {
    auto* go = engine::GameObject::Create("PlayerSpread");
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    line->enabled = false;
    auto* aim = go->AddComponent<AutomaticSniperRiflePlayerAim>();
    aim->_line = line;
    aim->SetBarrelTransform(barrel);
    aim->SetMAxDistance(20);
    aim->SetAimRange(0, 5);
    aim->SetIsExtraTransparent(true);
    aim->UpdateAim(1, false);
    EXPECT_FALSE(line->enabled);
    aim->ShowAim(1, true);  // the width uses the length of the previous calculation: 20
    EXPECT_TRUE(line->enabled);
    EXPECT_NEAR(line->endWidth, 20 * 3.1415927f * 10 / 180 + 1, 1e-3);
    EXPECT_FLOAT_EQ(line->startWidth, 1);
    EXPECT_FLOAT_EQ(line->material()->GetColor("_Color").a, 0.3f);
    EXPECT_NEAR(line->GetPosition(1).x, 20, 1e-3);
    aim->HideAim();
    EXPECT_FALSE(line->enabled);
}

// The cone follows its character and carries the gun's radius to its material.
TEST_F(AimsTest, ConeFollowsItsCharacter) {
    auto* go = engine::GameObject::Create("Cone");
    auto* mesh = engine::GameObject::Create("Mesh");
    mesh->transform()->SetParent(go->transform(), false);
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* cone = go->AddComponent<ShotGunAim>();
    cone->_aimRenderer = renderer;
    cone->_aimTransform = mesh->transform();
    cone->_aim = mesh;
    auto* character = engine::GameObject::Create("Player")->transform();
    character->SetPositionAndRotation({3, 0, 4}, engine::Quaternion::Euler(0, 90, 0));
    cone->character = character;
    cone->SetAimRadius(0.9f);
    cone->ShowAim();
    EXPECT_TRUE(mesh->activeSelf());
    EXPECT_EQ(mesh->transform()->position(), engine::Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Radius"), 0.9f);
    EXPECT_NEAR(renderer->material()->GetVector("_Direction").x, 1, 1e-5);
    EXPECT_FLOAT_EQ(renderer->material()->GetVector("_Centre").z, 4);
    cone->HideAim();
    EXPECT_FALSE(mesh->activeSelf());
}

// Empty aims do nothing, except that the sniper ones refuse beam points and warn on a barrel.
TEST_F(AimsTest, EmptySniperAimsRefuseBeamPoints) {
    EmptySniperRifleAim sniper;
    EmptyAutomaticSniperRifleAim spread;
    EXPECT_THROW(sniper.StartPosition(), engine::NotImplementedException);
    EXPECT_THROW(spread.Direction(), engine::NotImplementedException);
    sniper.SetBarrelTransform(barrel);
    spread.SetBarrelTransform(barrel);
    EXPECT_EQ(logs().Count("EmptySniperRifleAim"), 2);
    EXPECT_FLOAT_EQ(EmptyGrenadeGunAim().GetPbSettings().Distance, 0);
}

// Bots' aims come from the pool, new ones once it is empty; handed back they are reused, so
// a gun linked by bot after bot piles no aims up. The player's aim is shared and never pooled.
TEST_F(AimsTest, RegistryLendsBotAimsAndTakesThemBack) {
    engine::Templates::Register("Test/SniperBotAim", [] {
        auto* go = engine::GameObject::Create("BotAim");
        go->AddComponent<SniperRifleBotAim>();
        return go;
    });
    auto* go = engine::GameObject::Create("WeaponAim");
    go->SetActive(false);
    auto* player = engine::GameObject::Create("PlayerAim")->AddComponent<SniperRiflePlayerAim>();
    auto* registry = go->AddComponent<WeaponAim>();
    registry->_sniperRifleAim = player;
    registry->_sniperRifleBotAimPool._prefab = engine::Template("Test/SniperBotAim");
    registry->_sniperRifleBotAimPool._count = 1;
    go->SetActive(true);
    EXPECT_EQ(WeaponAim::GetRifleAim(true), player);
    ISniperRifleAim* a = WeaponAim::GetRifleAim(false);
    ISniperRifleAim* b = WeaponAim::GetRifleAim(false);  // beyond the pre-fill
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    WeaponAim::ReturnSniperRifleBotAim(a);
    WeaponAim::ReturnSniperRifleBotAim(b);
    WeaponAim::ReturnSniperRifleBotAim(player);  // ignored
    const int made = static_cast<int>(engine::FindObjectsOfType<SniperRifleBotAim>(true).size());
    for (int bot = 0; bot < 1000; ++bot) WeaponAim::ReturnSniperRifleBotAim(WeaponAim::GetRifleAim(false));
    EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<SniperRifleBotAim>(true).size()), made);
    EXPECT_EQ(WeaponAim::SniperRifleBotAimPool->Count(), 2);
}

}  // namespace
