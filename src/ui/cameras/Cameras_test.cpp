// The match camera: following, the height multiplier and the shake.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "ui/cameras/CameraFollow.h"
#include "ui/cameras/CameraShake.h"
#include "ui/cameras/CamerasController.h"
#include "ui/cameras/CameraViewport.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "match/Level.h"
#include "platform/remote/FloatAT.h"
#include "match/LevelController.h"
#include "ui/cameras/LevelPresenter.h"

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
    follow->InitATVariables();  // no reply yet: the default 0
    EXPECT_EQ(follow->_defaultOffset, Vector3(0, 10, -10));
    EXPECT_EQ(follow->_offsetFactor.Name(), "camera_height_multiplier");
    for (const auto& c : cases) {
        follow->_offsetFactor.SetValue(AT::ATValue(static_cast<double>(c.v)));  // a reply carries it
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


// A point counts as seen strictly inside the level camera's view and in front of it: the
// view's edges and what lies behind the camera do not; without a level camera nothing does.
TEST_F(CamerasTest, ViewportTestIsStrictAndNeedsTheLevelCamera) {
    EXPECT_FALSE(CameraViewport::IsPointInViewport({0, 0, 10}));  // no cameras holder yet
    auto* cameras = GameObject::Create("Cameras")->AddComponent<CamerasController>();
    auto* camera = GameObject::Create("Level")->AddComponent<engine::Camera>();
    cameras->levelCamera = camera;
    const Vector3 edgeX = camera->ViewportToWorldPoint({1, 0.5f, 10});
    const Vector3 edgeY = camera->ViewportToWorldPoint({0.5f, 0, 10});
    const struct {
        Vector3 point;
        bool seen;
    } cases[] = {{{0, 0, 10}, true}, {{0, 0, -10}, false}, {{0, 0, 0}, false}, {edgeX, false}, {edgeY, false},
                 {camera->ViewportToWorldPoint({0.99f, 0.01f, 10}), true}};
    for (const auto& c : cases) EXPECT_EQ(CameraViewport::IsPointInViewport(c.point), c.seen) << c.point.x << " " << c.point.y << " " << c.point.z;
}

// The fly-over over the current level's points: p0 -> p1 over p1's seconds, p1 -> p2 over p2's,
// then 3 s to the follow pose; the shadow distance is the intro's until the last leg eases it
// back; the end is raised once and following starts where the flight ended.
class LevelPresenterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = GameObject::Create("Player");
        player->transform()->SetPosition({10, 0, 5});
        camera = GameObject::Create("Camera");
        follow = camera->AddComponent<CameraFollow>();
        follow->_defaultOffset = {0, 18, -12};
        follow->_defaultRotation = engine::Quaternion::Euler(56, 0, 0);
        follow->SetFollowTransform(player);
        presenter = GameObject::Create("Presenter")->AddComponent<LevelPresenter>();
        presenter->_cameraFollow = follow;
        presenter->_cameraTransform = camera->transform();
        presenter->_shadowDistance = 100;
        presenter->_onPresentDone.AddListener([this] { ++done; });
        level = GameObject::Create("Level")->AddComponent<Level>();
        LevelController::SetCurrentLevel(level);
    }
    // Frames until the awaited flight completes (at most 20 s).
    int Fly() {
        bool finished = false;
        auto run = [](LevelPresenter* p, bool* flag) -> engine::Task<> {
            co_await p->StartPresentAsync();
            *flag = true;
        };
        run(presenter, &finished).Forget();
        int frames = 0;
        while (!finished && frames < 1200) {
            StepFrame();
            ++frames;
        }
        return frames;
    }
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    CameraFollow* follow = nullptr;
    LevelPresenter* presenter = nullptr;
    Level* level = nullptr;
    int done = 0;
};

TEST_F(LevelPresenterTest, FliesThePointsInOrderThenToTheFollowPose) {
    const Vector3 p0{0, 40, -90}, p1{90, 35, 0}, p2{0, 60, 0};
    level->_presentPoints = {{p0, engine::Quaternion::Euler(25, 0, 0), 0},
                             {p1, engine::Quaternion::Euler(25, 270, 0), 1},
                             {p2, engine::Quaternion::Euler(90, 0, 0), 0.5f}};
    follow->_defaultShadowDistance = 52;
    EXPECT_FALSE(presenter->enabled());  // inactive when made
    bool finished = false;
    auto run = [](LevelPresenter* p, bool* flag) -> engine::Task<> {
        co_await p->StartPresentAsync();
        *flag = true;
    };
    run(presenter, &finished).Forget();
    EXPECT_TRUE(presenter->IsPresenting());
    EXPECT_EQ(camera->transform()->position(), p0);  // placed on the first point at once
    EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance, 100);
    StepFrames(30);  // half of the first leg: eased in and out, halfway
    EXPECT_LT((camera->transform()->position() - (p0 + p1) * 0.5f).magnitude(), 0.5f);
    EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance, 100);
    StepFrames(30);
    EXPECT_LT((camera->transform()->position() - p1).magnitude(), 0.01f);
    StepFrames(31);  // the second leg's frames, and the frame that turns to the last leg
    EXPECT_LT((camera->transform()->position() - p2).magnitude(), 0.01f);
    EXPECT_EQ(presenter->EndIndex(), 3);  // the last leg: to the follow pose
    EXPECT_FLOAT_EQ(presenter->CurrentDuration(), LevelPresenter::kPresentSeconds);
    StepFrames(89);  // half of the last leg: the shadows half way back
    EXPECT_NEAR(engine::QualitySettings::shadowDistance, 76, 0.5f);
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 100 && !finished; ++i) StepFrame();
    EXPECT_TRUE(finished);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(presenter->IsPresenting());
    EXPECT_FALSE(presenter->enabled());
    EXPECT_LT((camera->transform()->position() - Vector3(10, 18, -7)).magnitude(), 0.01f);
    EXPECT_GT(engine::Quaternion::Dot(camera->transform()->rotation(), follow->_defaultRotation), 0.9999f);
    EXPECT_NEAR(engine::QualitySettings::shadowDistance, 52, 0.01f);
    // Following takes over where the flight ended: no jump.
    follow->EnableFollow();
    StepFrame();
    EXPECT_LT((camera->transform()->position() - Vector3(10, 18, -7)).magnitude(), 0.01f);
}

// Two points: p0 -> p1 over p1's seconds, then 3 s to the player; without points (a level that
// lacks them) the camera flies from where it is straight to the player in 3 s, with a warning.
TEST_F(LevelPresenterTest, LengthOfTheFlightByItsPoints) {
    struct Case {
        std::vector<LevelPresentPoint> points;
        float seconds;
        bool warns;
    };
    const Case cases[] = {
        {{{{0, 30, -60}, engine::Quaternion::identity, 0}, {{0, 50, 0}, engine::Quaternion::identity, 2}}, 5, false},
        {{{{0, 30, -60}, engine::Quaternion::identity, 0}, {{0, 50, 0}, engine::Quaternion::identity, 0}}, 3, false},
        {{}, 3, true},
        {{{{0, 30, -60}, engine::Quaternion::identity, 0}}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        logs().Clear();
        level->_presentPoints = c.points;
        const int frames = Fly();
        EXPECT_NEAR(frames / 60.0, c.seconds, 0.05);
        EXPECT_EQ(logs().Contains("present points"), c.warns);
        EXPECT_LT((camera->transform()->position() - Vector3(10, 18, -7)).magnitude(), 0.01f);
    }
    EXPECT_EQ(done, 4);
    EXPECT_EQ(presenter->PresentCount(), 4);
}

}  // namespace
}  // namespace Tolvern
