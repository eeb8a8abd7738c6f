// The match camera: following, the height multiplier and the shake.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "ui/cameras/CameraFollow.h"
#include "ui/cameras/CameraShake.h"
#include "ui/cameras/CamerasController.h"
#include "engine/render/Camera.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::Vector3;

class CamerasTest : public engine::testing::EngineTest {};

TEST_F(CamerasTest, FollowSmoothsTowardsTheOffsetAndEasesTheRotationBack) {
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({10, 0, 5});
    auto* listener = GameObject::Create("Listener");
    auto* cam = GameObject::Create("Camera");
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->_defaultOffset = {0, 18, -12};
    follow->_defaultRotation = engine::Quaternion::Euler(56, 0, 0);
    follow->_audioListenerTransform = listener->transform();
    follow->SetFollowTransform(player);
    cam->transform()->SetRotation(engine::Quaternion::Euler(56, 30, 0));
    StepFrames(5);
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 0, 0));  // not following yet
    follow->EnableFollow();
    StepFrame();
    const float first = (cam->transform()->position() - Vector3(10, 18, -7)).magnitude();
    EXPECT_GT(first, 1);  // smoothed, not a jump
    StepFrames(180);
    EXPECT_LT((cam->transform()->position() - Vector3(10, 18, -7)).magnitude(), 0.01f);
    EXPECT_EQ(cam->transform()->rotation(), follow->_defaultRotation);  // snapped at the end
    EXPECT_EQ(listener->transform()->position(), Vector3(24.4f, 24.6f, 5));
    EXPECT_EQ(follow->GetCameraFollowPosition(), Vector3(10, 18, -7));
}

TEST_F(CamerasTest, HeightMultiplierScalesTheOffsetAndShadowsWithoutClamping) {
    auto* follow = GameObject::Create("Camera")->AddComponent<CameraFollow>();
    follow->_minOffset = {0, 10, -10};
    follow->_maxOffset = {0, 20, -14};
    const struct {
        float v;
        Vector3 offset;
        float shadows;
    } cases[] = {{0, {0, 10, -10}, 52}, {1, {0, 20, -14}, 65}, {2, {0, 30, -18}, 78}};
    for (const auto& c : cases) {
        follow->_offsetFactor = c.v;  // as the remote value changes
        follow->OffsetChanged(c.v);
        EXPECT_EQ(follow->_defaultOffset, c.offset) << c.v;
        EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance, c.shadows) << c.v;
        EXPECT_FLOAT_EQ(follow->DefaultShadowDistance(), c.shadows) << c.v;
    }
}

TEST_F(CamerasTest, ShakePresetsAreIgnoredWhileShakingAndALoopReturnsHomeWhenStopped) {
    auto* rig = GameObject::Create("Rig");
    auto* shakeObject = GameObject::Create("Shake");
    shakeObject->transform()->SetParent(rig->transform());
    auto* shake = shakeObject->AddComponent<CameraShake>();
    shake->ShakeHard();
    shake->ShakeSmall();  // ignored
    EXPECT_EQ(shake->ShakesStarted(), 1);
    EXPECT_FLOAT_EQ(shake->LastShakeDuration(), 0.4f);
    StepFrames(6);
    EXPECT_NE(shakeObject->transform()->localPosition(), Vector3(0, 0, 0));
    shake->ShakeDefault(0);  // replaces it and loops
    EXPECT_EQ(shake->ShakesStarted(), 2);
    StepFrames(120);
    EXPECT_TRUE(shake->IsShaking());
    shake->StopShake();
    StepFrames(60);
    EXPECT_FALSE(shake->IsReturning());
    EXPECT_EQ(shakeObject->transform()->localPosition(), Vector3(0, 0, 0));
    shake->ShakeSmall();
    StepFrames(12);  // 0.1 s, then home
    EXPECT_FALSE(shake->IsShaking());
}

}  // namespace
}  // namespace Tolvern

namespace Tolvern {
namespace {

// The loot-box view replaces the camera that showed and gives it back; with none showing, the
// one remembered from before is switched.
TEST_F(CamerasTest, LootCameraReplacesTheShowingCameraAndRestoresIt) {
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CamerasController>();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<engine::Camera>();
    auto* loot = engine::GameObject::Create("Loot")->AddComponent<engine::Camera>();
    auto* intro = engine::GameObject::Create("Intro")->AddComponent<engine::Camera>();
    cameras->presentCamera = intro;
    cameras->SetCameras(loot, menu);
    intro->gameObject()->SetActive(false);
    loot->SetEnabled(false);
    cameras->EnableLootCamera(true);
    EXPECT_FALSE(menu->enabled());
    EXPECT_TRUE(loot->enabled());
    cameras->EnableLootCamera(false);
    EXPECT_TRUE(menu->enabled());
    EXPECT_FALSE(loot->enabled());
    menu->SetEnabled(false);  // nothing shows: the remembered menu camera is switched again
    cameras->EnableLootCamera(true);
    EXPECT_FALSE(menu->enabled());
    cameras->EnableLootCamera(false);
    EXPECT_TRUE(menu->enabled());
}

}  // namespace
}  // namespace Tolvern
