// The camera and animation utilities of the presentation scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "support/EngineTest.h"
#include "ui/cameras/AnimationUtilities.h"
#include "ui/cameras/CameraPlane.h"
#include "ui/cameras/CameraToSprite.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using engine::Vector3;

class CameraUtilitiesTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
        EngineTest::TearDown();
    }
    int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;
};

// Each picture is a new texture and sprite of the resolution, pivot at the centre; the previous
// picture's texture is released (its sprite no longer points at it).
TEST_F(CameraUtilitiesTest, CameraToSpriteReleasesThePreviousPicture) {
    auto* camera = GameObject::Create("CardCamera")->AddComponent<engine::Camera>();
    auto* go = GameObject::Create("Renderer");
    go->SetActive(false);
    auto* renderer = go->AddComponent<CameraToSprite>();
    renderer->_camera = camera;
    renderer->_resolution = {64, 32};
    go->SetActive(true);
    ASSERT_EQ(camera->targetTexture.get(), renderer->Target());
    EXPECT_EQ(renderer->Target()->width(), 64);
    EXPECT_EQ(renderer->Target()->antiAliasing, 8);
    auto first = renderer->RenderToSprite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textureObject, renderer->LastTexture());
    EXPECT_EQ(first->rect.width, 64);
    EXPECT_EQ(first->rect.height, 32);
    EXPECT_EQ(first->pivot, engine::Vector2(0.5f, 0.5f));
    auto second = renderer->RenderToSprite();
    EXPECT_NE(second, first);
    EXPECT_EQ(first->textureObject, nullptr);  // released with its texture
    EXPECT_EQ(second->textureObject, renderer->LastTexture());
    for (int i = 0; i < 100; ++i) renderer->RenderToSprite();
    EXPECT_EQ(renderer->LastTexture()->width(), 64);
}

// A 16:9 screen, near plane 0.3 and 60 degrees: the plane sits just beyond the near plane along
// the view and is scaled to (0.0616, 1, 0.0347).
TEST_F(CameraUtilitiesTest, CameraPlaneFillsTheViewAtTheNearPlane) {
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
    auto* camObject = GameObject::Create("Main");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.3f;
    camera->fieldOfView = 60;
    camObject->transform()->SetPosition({1, 2, 3});
    auto* plane = GameObject::Create("Plane")->AddComponent<CameraPlane>();
    plane->Init();
    EXPECT_EQ(plane->_mainCamera, camera);
    const Vector3 scale = plane->transform()->localScale();
    EXPECT_NEAR(scale.x, 0.0616f, 0.0001f);
    EXPECT_EQ(scale.y, 1);
    EXPECT_NEAR(scale.z, 0.0347f, 0.0001f);
    EXPECT_LT((plane->transform()->position() - Vector3(1, 2, 3.3001f)).magnitude(), 1e-4f);
    // The plane's normal (its up) points back at the camera.
    EXPECT_LT((plane->transform()->up() - Vector3(0, 0, -1)).magnitude(), 1e-4f);
}

// The render size: custom widths below 2 give one texel, else the width with the screen's
// proportions; without a custom size the screen's.
TEST_F(CameraUtilitiesTest, CameraToPlaneTextureSizes) {
    engine::Screen::width = 1080;
    engine::Screen::height = 2400;
    struct Case {
        bool custom;
        int width;
        int w, h;
    };
    for (const Case& c : {Case{true, 0, 1, 2}, Case{true, 1, 1, 2}, Case{true, 540, 540, 1200}, Case{false, 540, 1080, 2400}}) {
        auto* camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
        auto* go = GameObject::Create("Plane");
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        auto* texture = go->AddComponent<CameraToPlaneTexture>();
        texture->_camToRender = camera;
        texture->_useCustomSize = c.custom;
        texture->width = c.width;
        StepFrame();
        EXPECT_EQ(camera->targetTexture, nullptr);  // nothing until asked
        texture->_init = true;
        StepFrame();
        ASSERT_NE(camera->targetTexture, nullptr);
        EXPECT_EQ(camera->targetTexture->width(), c.w) << c.width;
        EXPECT_EQ(camera->targetTexture->height(), c.h) << c.width;
        EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), camera->targetTexture);
        EXPECT_FALSE(texture->_init);
    }
}

// The random poses: "InRand" only 1 to 3 with "offset" in 0..1; "NextRand" only 1 or 2, offset 0.
TEST_F(CameraUtilitiesTest, RandomAnimatorStatesDrawOnlyTheirValues) {
    auto* animator = GameObject::Create("Model")->AddComponent<engine::Animator>();
    animator->AddParameter("InRand", engine::AnimatorControllerParameterType::Int);
    animator->AddParameter("NextRand", engine::AnimatorControllerParameterType::Int);
    animator->AddParameter("offset", engine::AnimatorControllerParameterType::Float);
    engine::AnimatorStateBehaviours states;
    states.Add("Idle", std::make_unique<RandAnimation>());
    states.Add("Next", std::make_unique<NextRandAnimation>());
    std::set<int> in, next;
    for (int i = 0; i < 300; ++i) {
        states.ChangeState(*animator, "Idle");
        in.insert(animator->GetInteger("InRand"));
        const float offset = animator->GetFloat("offset");
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, 1);
        states.ChangeState(*animator, "Next");
        next.insert(animator->GetInteger("NextRand"));
        EXPECT_EQ(animator->GetFloat("offset"), 0);
    }
    EXPECT_EQ(in, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(next, (std::set<int>{1, 2}));
}

// Hands at their holds at full weight in the IK pass; the follower at the bone with its fixed
// angles; the timeline started by Play and by the flag, once per raise of the flag.
TEST_F(CameraUtilitiesTest, HandsBoneFollowerAndTimeline) {
    auto* model = GameObject::Create("Model");
    auto* animator = model->AddComponent<engine::Animator>();
    auto* ik = model->AddComponent<AnimationIK>();
    auto* left = GameObject::Create("LeftHold")->transform();
    auto* right = GameObject::Create("RightHold")->transform();
    left->SetPosition({-1, 1, 0});
    right->SetPosition({1, 1, 0});
    right->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    ik->_animator = animator;
    ik->_leftHandHoldTransform = left;
    ik->_rightHandHoldTransform = right;
    auto* bone = GameObject::Create("Bone")->transform();
    bone->SetPosition({0, 3, 0});
    bone->SetRotation(engine::Quaternion::Euler(10, 20, 30));
    auto* follower = GameObject::Create("Hat")->AddComponent<BonePositionFollow>();
    follower->_boneTransform = bone;
    follower->_boneRotation = {0, 45, 0};
    auto* director = GameObject::Create("Timeline")->AddComponent<engine::PlayableDirector>();
    auto* alembic = GameObject::Create("Alembic")->AddComponent<AlembicObject>();
    alembic->_playable = director;
    StepFrame();
    using Goal = engine::AvatarIKGoal;
    EXPECT_EQ(animator->GetIKPosition(Goal::LeftHand), Vector3(-1, 1, 0));
    EXPECT_EQ(animator->GetIKPosition(Goal::RightHand), Vector3(1, 1, 0));
    EXPECT_EQ(animator->GetIKRotation(Goal::RightHand), right->rotation());
    EXPECT_EQ(animator->GetIKPositionWeight(Goal::LeftHand), 1);
    EXPECT_EQ(animator->GetIKRotationWeight(Goal::RightHand), 1);
    EXPECT_EQ(follower->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(follower->transform()->rotation(), engine::Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(director->PlayCount(), 0);
    alembic->_playClip = true;
    StepFrames(3);
    EXPECT_EQ(director->PlayCount(), 1);
    EXPECT_FALSE(alembic->_playClip);
    alembic->Play();
    EXPECT_EQ(director->PlayCount(), 2);
}

}  // namespace
}  // namespace Tolvern
