// The bazooka and grenade aims, the parabola helpers and the two trajectory scene markers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/CamerasController.h"
#include "weapons/BazookaAim.h"
#include "weapons/BazookaTrajectory.h"
#include "weapons/GrenadeGunAim.h"
#include "weapons/Parabaloid.h"

namespace {

using namespace Tolvern::Weapon;
using engine::Vector3;

class TrajectoryAimsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shooter = engine::GameObject::Create("Shooter")->transform();  // faces +z
    }
    // A floor whose top lies at `top`, under x and z in -50..50.
    void Floor(float top) {
        auto* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, top - 0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size({100, 1, 100});
    }
    template <class T>
    T* Aim() {
        auto* aim = engine::GameObject::Create("Aim")->AddComponent<T>();
        aim->SetPlayerTransform(shooter);
        return aim;
    }
    engine::Transform* shooter = nullptr;
};

// The curve passes through the start (0) and the end (h); its top is H + h above the start
// when the end lies higher, H otherwise; a level end counts as 0.01 higher.
TEST_F(TrajectoryAimsTest, ParabolaMeetsItsEndsAndApex) {
    struct Case {
        float H, h, D, top;
    } cases[] = {{3, 2, 10, 5}, {3, -2, 10, 3}, {3, 0, 8, 3.01f}, {3, 0.005f, 8, 3.01f}, {4, -0.005f, 12, 4.01f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Parabaloid::GetHeight(c.H, c.h, c.D, 0), 0, 1e-5) << c.h;
        const float end = std::fabs(c.h) < 0.01f ? 0.01f : c.h;
        EXPECT_NEAR(Parabaloid::GetHeight(c.H, c.h, c.D, 1), end, 1e-3) << c.h;
        float top = -1e9f, at = 0;
        for (int i = 0; i <= 1000; ++i) {
            const float y = Parabaloid::GetHeight(c.H, c.h, c.D, i / 1000.0f);
            if (y > top) top = y, at = i / 1000.0f;
        }
        EXPECT_NEAR(top, c.top, 2e-3) << c.h;
        EXPECT_GT(at, 0);
        EXPECT_LT(at, 1);
        // The launch angle is the slope just after the start: upward.
        EXPECT_GT(Parabaloid::GetAngle(c.H, c.h, c.D, 0.01f), 0) << c.h;
    }
    Parabaloid::ParabaloidSettings s{1, 2, 3, {1, 2, 3}, {4, 5, 6}};
    Parabaloid::ParabaloidSettings same = Parabaloid::RangeDestination(s, 0);
    EXPECT_EQ(same.EndPosition, s.EndPosition);
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        Parabaloid::ParabaloidSettings moved = Parabaloid::RangeDestination(s, 5);
        EXPECT_FLOAT_EQ(moved.EndPosition.y, 5);
        EXPECT_LE(Vector3(moved.EndPosition.x - 4, 0, moved.EndPosition.z - 6).magnitude(), 5.0001f);
        EXPECT_FLOAT_EQ(moved.Distance, 3);
    }
}

// Offsets 0, 0.5 and 1 aim 6, 11.5 and 17 ahead with the construction range; the end drops
// onto the floor, and over nothing keeps the previous height.
TEST_F(TrajectoryAimsTest, BotAimsDropTheDistanceOntoTheGround) {
    Floor(-2);
    auto* bazooka = Aim<BazookaBotAim>();
    bazooka->_endPositionOffset = 0.5f;
    auto* grenade = Aim<GrenadeGunBotAim>();
    for (auto [offset, distance] : {std::pair{0.0f, 6.0f}, {0.5f, 11.5f}, {1.0f, 17.0f}}) {
        bazooka->UpdateAim(offset, Vector3::zero, 1, true);
        EXPECT_NEAR(bazooka->CurrentDistance(), distance, 1e-4);
        EXPECT_NEAR((bazooka->EndPosition() - Vector3(0, -1.5f, distance)).magnitude(), 0, 1e-3);
        grenade->UpdateAim(offset, Vector3(0, 1, 0), 1, true);
        EXPECT_NEAR((grenade->GetPbSettings().EndPosition - Vector3(0, -2, distance)).magnitude(), 0, 1e-3);
    }
    bazooka->ShowAim(Vector3::zero, 1, true);
    EXPECT_NEAR(bazooka->RawEndPosition().z, 6, 1e-4);
    // Past the floor's edge: the previous height stays.
    shooter->SetPosition({0, 0, 40});
    bazooka->UpdateAim(1, Vector3::zero, 1, true);
    EXPECT_NEAR((bazooka->RawEndPosition() - Vector3(0, -2, 57)).magnitude(), 0, 1e-3);
}

// The apex rises from 0.01 at the minimum distance to _maxHeight at the maximum; the record
// and launch angle follow; a remote shot rebuilt from two points always takes apex 5.
TEST_F(TrajectoryAimsTest, GrenadeApexFollowsTheDistance) {
    Floor(0);
    auto* grenade = Aim<GrenadeGunBotAim>();
    grenade->_maxHeight = 4;
    grenade->SetMinMaxDistance(6, 20);
    grenade->ShowAim(Vector3::zero, 1, true);
    EXPECT_FLOAT_EQ(grenade->GetPbSettings().MaxHeight, 0.01f);
    const float flat = grenade->StartAngle();
    grenade->UpdateAim(0.5f, Vector3::zero, 1, true);
    EXPECT_NEAR(grenade->GetPbSettings().MaxHeight, 2, 1e-4);
    grenade->UpdateAim(1, Vector3::zero, 1, true);
    Parabaloid::ParabaloidSettings s = grenade->GetPbSettings();
    EXPECT_FLOAT_EQ(s.MaxHeight, 4);
    EXPECT_NEAR(s.Distance, 20, 1e-4);
    EXPECT_NEAR(s.HeightDiff, 0, 1e-4);
    EXPECT_GT(grenade->StartAngle(), flat);
    // Past the maximum (an offset above 1) the apex stays at the maximum.
    grenade->UpdateAim(1.5f, Vector3::zero, 1, true);
    EXPECT_FLOAT_EQ(grenade->GetPbSettings().MaxHeight, 4);

    Parabaloid::ParabaloidSettings remote = GrenadeGunAim::CalculateParabaloid({0, 1, 0}, {3, 3, 4});
    EXPECT_FLOAT_EQ(remote.MaxHeight, 5);
    EXPECT_FLOAT_EQ(remote.Distance, 5);
    EXPECT_FLOAT_EQ(remote.HeightDiff, 2);
}

// The player's grenade line: with 10 points, point 0 the start, points 1..8 on the curve at
// 0.1 .. 0.8 of the way, point 9 the end; showing enables the line and the circle, hiding
// turns both off, and the colours follow the recharge.
TEST_F(TrajectoryAimsTest, PlayerGrenadeLineAndCircle) {
    Floor(0);
    auto* aim = Aim<GrenadeGunPlayerAim>();
    aim->_line = aim->gameObject()->AddComponent<engine::LineRenderer>();
    aim->_line->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* circle = engine::GameObject::Create("Circle");
    aim->_circleTransform = circle->transform();
    aim->_circleRenderer = circle->AddComponent<engine::MeshRenderer>();
    aim->_circleRenderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    aim->_pointsCount = 10;
    aim->_maxHeight = 4;
    aim->_lineRechargeColor = engine::Color::red;
    aim->Init();
    aim->SetIsExtraTransparent(true);
    aim->ShowAim(Vector3::zero, 8, false);
    EXPECT_TRUE(circle->activeSelf());
    EXPECT_TRUE(aim->_line->enabled);
    EXPECT_EQ(aim->_line->material()->GetColor("_Color"), engine::Color::red);
    const Vector3 start(0, 1, 0);
    aim->UpdateAim(1, start, 8, true);
    EXPECT_FLOAT_EQ(aim->_line->material()->GetColor("_Color").a, 0.3f);
    EXPECT_FLOAT_EQ(aim->_circleRenderer->material()->GetColor("_Color").a, 0.5f);
    EXPECT_NEAR(circle->transform()->localScale().x, 1.2f, 1e-5);
    ASSERT_EQ(aim->_line->positionCount(), 10);
    Parabaloid::ParabaloidSettings s = aim->GetPbSettings();
    EXPECT_EQ(aim->_line->GetPosition(0), start);
    for (int i = 1; i <= 8; ++i) {
        const Vector3 p = aim->_line->GetPosition(i);
        EXPECT_NEAR(p.z, 17 * i / 10.0f, 1e-3) << i;
        EXPECT_NEAR(p.y, 1 + Parabaloid::GetHeight(s.MaxHeight, s.HeightDiff, s.Distance, i / 10.0f), 1e-4) << i;
    }
    EXPECT_EQ(aim->_line->GetPosition(9), s.EndPosition);
    EXPECT_EQ(circle->transform()->position(), s.EndPosition);
    aim->HideAim();
    EXPECT_FALSE(circle->activeSelf());
    EXPECT_FALSE(aim->_line->enabled);
}

// Aimed past the screen's edge, the player's circle is pulled back inside the view by the
// circle offset and the aim lands there; a point well inside is left alone.
TEST_F(TrajectoryAimsTest, PlayerAimIsClampedIntoTheCameraView) {
    Floor(0);
    auto* camGo = engine::GameObject::Create("LevelCamera");
    camGo->transform()->SetPosition({0, 30, 0});
    // Looking down, the view's top toward -x and its right toward +z.
    camGo->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3::down, Vector3::left));
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<Tolvern::CamerasController>();
    cameras->levelCamera = camera;
    cameras->levelCameraTransform = camGo->transform();
    auto* aim = Aim<BazookaPlayerAim>();
    auto* circle = engine::GameObject::Create("Circle");
    aim->_circleTransform = circle->transform();
    aim->Init();
    shooter->SetRotation(engine::Quaternion::LookRotation(Vector3::right, Vector3::up));  // faces +x
    aim->SetMinMaxDistance(6, 25);
    aim->ShowAim(Vector3::zero, 8, true);
    EXPECT_NEAR((aim->EndPosition() - Vector3(6, 0, 0)).magnitude(), 0, 1e-3);
    aim->UpdateAim(1, Vector3::zero, 8, true);
    const Vector3 full(25, 0, 0);
    const float d = (camGo->transform()->position() - full).magnitude();
    const float edge = camera->ViewportToWorldPoint(Vector3(0, 0, d)).x - 2;
    ASSERT_LT(edge, 25);
    EXPECT_NEAR(aim->EndPosition().x, edge, 1e-3);
    EXPECT_EQ(circle->transform()->position(), aim->EndPosition());
    aim->HideAim();
    EXPECT_FALSE(circle->activeSelf());

    // A camera turned otherwise (the view's top toward +x): a point inside stays where it was
    // aimed, and one past the top edge comes back inside it by the offset, never to the far
    // side of the screen.
    camGo->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3::down, Vector3::right));
    aim->ShowAim(Vector3::zero, 8, true);
    EXPECT_NEAR((aim->EndPosition() - Vector3(6, 0, 0)).magnitude(), 0, 1e-3);
    aim->UpdateAim(1, Vector3::zero, 8, true);
    const float top = camera->ViewportToWorldPoint(Vector3(0.5f, 1, d)).x - 2;
    ASSERT_LT(top, 25);
    ASSERT_GT(top, 6);
    EXPECT_NEAR(aim->EndPosition().x, top, 1e-3);
    EXPECT_NEAR(aim->EndPosition().z, 0, 1e-3);
}

// The arc line between two objects: its ends on them, and its top above the higher end's
// level by the height offset when the end is higher.
TEST_F(TrajectoryAimsTest, TrajectoryLineJoinsItsObjects) {
    auto* go = engine::GameObject::Create("Trajectory");
    go->SetActive(false);
    auto* t = go->AddComponent<BazookaTrajectory>();
    t->_line = go->AddComponent<engine::LineRenderer>();
    t->_pointsCount = 11;
    t->_heightOffset = 1;
    t->_startTransform = engine::GameObject::Create("A")->transform();
    t->_endTransform = engine::GameObject::Create("B")->transform();
    t->_endTransform->SetPosition({10, 2, 0});
    go->SetActive(true);
    StepFrame();
    ASSERT_EQ(t->_line->positionCount(), 11);
    EXPECT_EQ(t->_line->GetPosition(0), Vector3::zero);
    EXPECT_EQ(t->_line->GetPosition(10), Vector3(10, 2, 0));
    for (int i = 1; i <= 9; ++i) {
        const Vector3 p = t->_line->GetPosition(i);
        EXPECT_NEAR(p.x, i * 10 / 11.0f, 1e-4);
        EXPECT_NEAR(p.y, t->GetHeightOfLine(2, 10, p.x), 1e-4);
        EXPECT_TRUE(std::isfinite(p.y));
    }
    // The curve's top is where its slope is zero: f = c/2 + offset = 6 along.
    EXPECT_GT(t->GetHeightOfLine(2, 10, 6), t->GetHeightOfLine(2, 10, 5));
    EXPECT_GT(t->GetHeightOfLine(2, 10, 6), t->GetHeightOfLine(2, 10, 7));
}

}  // namespace
