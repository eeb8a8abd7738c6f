/*
 * Runs the sparkle effects and the world movers in a stepped scene and checks their state after a
 * known number of frames. Sixty frames make one second, so frame counts translate directly into
 * ages and distances. Random draws are either checked against their range over many repeats or
 * pinned by equal minimum and maximum values. Effects are built inactive, so that their fields and
 * children are in place before activation wakes them.
 */
#include "ui/motion/Sparkles.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/motion/WorldMovers.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class SparklesTest : public engine::testing::EngineTest {
protected:
    // An inactive effect object with `n` child images; the caller adds the effect and wakes it.
    GameObject* Effect(int n) {
        GameObject* go = GameObject::Create("Effect");
        // The effects gather their children in Awake, so the object has to stay asleep until the
        // images below exist.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        for (int i = 0; i < n; ++i) {
            GameObject* child = GameObject::Create("Item");
            child->transform()->SetParent(go->transform(), false);
            child->AddComponent<engine::RectTransform>();
            child->AddComponent<engine::Image>();
        }
        return go;
    }
};

// Works on an item directly, with no effect running, so each call counts as exactly one frame.
TEST_F(SparklesTest, AnItemMovesByItsVectorOncePerFrameAndDrawsItsRectangleAroundTheGivenSize) {
    GameObject* go = Effect(1);
    ParticleItem item = MakeParticleItems(go)[0];
    ASSERT_NE(item.Image, nullptr);
    item._speedMove = 2;
    item.Move(1);  // the vector falls first, then the item steps
    EXPECT_FLOAT_EQ(item.Item->transform()->localPosition().y, -2);
    // The vector goes from -1 to -2, so at speed 2 this step is -4 and the height goes from -2 to
    // -6.
    item.Move(1);
    EXPECT_FLOAT_EQ(item.Item->transform()->localPosition().y, -6);

    auto* rect = item.Item->GetComponent<engine::RectTransform>();
    // The offsets are -10 to below 50 and -5 to below 5, hence 260 to below 320 and 25 to below
    // 35. Many draws make a wrong bound likely to show.
    for (int i = 0; i < 200; ++i) {
        item.SetRandomSizeDelta(270, 30);
        ASSERT_GE(rect->sizeDelta.x, 260);
        ASSERT_LT(rect->sizeDelta.x, 320);
        ASSERT_GE(rect->sizeDelta.y, 25);
        ASSERT_LT(rect->sizeDelta.y, 35);
    }
    const engine::Vector2 drawn = rect->sizeDelta;
    // The sum starts from the size drawn last, which is why the exact value can be compared.
    item.AddToWidth(7);  // it is the height that grows
    EXPECT_EQ(rect->sizeDelta.x, drawn.x);
    EXPECT_EQ(rect->sizeDelta.y, drawn.y + 7);

    for (int i = 0; i < 100; ++i) {
        item.SetRandomPosition(20, 40);
        const float r = item.Item->transform()->localPosition().magnitude();
        // Normalizing and scaling the direction rounds a little, so the radius gets a small
        // tolerance.
        ASSERT_GE(r, 20 - 1e-3f);
        ASSERT_LE(r, 40 + 1e-3f);
        item.SetRandomDirectionMove(1, 3);
        ASSERT_GE(item._vectorMove.y, 0);
        ASSERT_GE(item._speedMove, 1);
        ASSERT_LE(item._speedMove, 3);
    }
}

// Follows one spray through waiting, flight, its own stop and a restart. A life of 0.5 s is 30
// frames.
TEST_F(SparklesTest, TheSprayFliesOutOnceAndEveryItemIsBackAtTheCentreWhenAllHaveLived) {
    GameObject* go = Effect(4);
    auto* spray = go->AddComponent<KnobParticles>();
    spray->_lifeTime = 0.5f;
    // Without gravity the upward vector never turns down, so no item may drop below its starting
    // height.
    spray->_gravity = 0;
    spray->_sizeValue = 2;
    spray->_sizeByLifeTime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    go->SetActive(true);

    StepFrames(5);
    for (const ParticleItem& item : spray->Items()) ASSERT_EQ(item.AnimationTime, 0) << "waits for its start";

    spray->StartAnimation();
    StepFrames(15);  // a quarter second: half way through the life
    for (const ParticleItem& item : spray->Items()) {
        EXPECT_NEAR(item.AnimationTime, 0.25f, 1e-4);
        EXPECT_NEAR(item.Item->transform()->localScale().x, 1, 1e-3);  // curve 0.5 times 2
        EXPECT_GE(item.Item->transform()->localPosition().y, 0);     // thrown upwards, no gravity
    }
    EXPECT_TRUE(spray->IsRunning());

    // This makes 31 frames, one more than the life needs, so that rounding in the summed frame
    // times cannot leave the spray running.
    StepFrames(16);
    EXPECT_FALSE(spray->IsRunning());
    for (const ParticleItem& item : spray->Items()) {
        EXPECT_EQ(item.AnimationTime, 0);
        EXPECT_EQ(item.Item->transform()->localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_NEAR(item.Item->transform()->localEulerAngles().z, 0, 1e-3);
    }
    StepFrames(10);
    EXPECT_EQ(spray->Items()[0].Item->transform()->localPosition(), engine::Vector3(0, 0, 0)) << "stopped";

    // Started again it flies once more; with the reset flag a restart mid-flight begins afresh.
    spray->StartAnimation();
    // Ten frames are about 0.17 s, well inside the life, so the next start comes in mid-flight.
    StepFrames(10);
    EXPECT_GT(spray->Items()[0].AnimationTime, 0.1f);
    spray->_isResetAnimation = true;
    // The reset happens inside the call itself, so it is checked without stepping a frame.
    spray->StartAnimation();
    for (const ParticleItem& item : spray->Items()) {
        EXPECT_EQ(item.AnimationTime, 0);
        EXPECT_EQ(item.Item->transform()->localPosition(), engine::Vector3(0, 0, 0));
    }
}

// Uses three items at ages 0, 0.4 and 0.8, so that the last one ends its first life long before
// the others.
TEST_F(SparklesTest, StreaksHaveNoWidthUntilTheirFirstLifeEndsAndStartTheirLivesApart) {
    engine::Random::InitState(7);
    GameObject* go = Effect(3);
    auto* shine = go->AddComponent<ShineMoveParticles>();
    shine->_lifeTime = 1;
    // Equal bounds fix the speed at 60 per second, which makes the distance after 0.1 s exactly 6.
    shine->_minSpeedMove = shine->_maxSpeedMove = 60;
    shine->_widthByLifeTime = engine::AnimationCurve::Linear(0, 0, 1, 10);
    go->SetActive(true);
    const auto& items = shine->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[1].AnimationTime, 0.4f);
    EXPECT_FLOAT_EQ(items[2].AnimationTime, 0.8f);

    shine->StartAnimation();
    StepFrames(6);  // 0.1 s
    auto size = [&](int k) { return items[static_cast<size_t>(k)].Item->GetComponent<engine::RectTransform>()->sizeDelta; };
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(size(k).x, 0) << k;
        // The height comes from the curve alone while the drawn size is zero: item 2 at age 0.9
        // has a height of 9.
        EXPECT_NEAR(size(k).y, 10 * items[static_cast<size_t>(k)].AnimationTime, 1e-3) << k;
    }
    // Item 0 has not turned: it runs along x at its speed.
    EXPECT_NEAR(items[0].Item->transform()->localPosition().x, 6, 1e-2);

    // Item 2 goes from 0.9 to about 1.02 in these frames, while item 0 is only at about 0.22 and
    // still has no width.
    StepFrames(7);  // item 2 passes the end of its first life at 1.0
    EXPECT_EQ(size(0).x, 0);
    EXPECT_GE(size(2).x, 260);
    EXPECT_LT(size(2).x, 320);
    EXPECT_LT(items[2].AnimationTime, 0.1f);
    // One more second carries every item past the end of a life, so each has drawn a size by now.
    StepFrames(60);
    for (int k = 0; k < 3; ++k) EXPECT_GE(size(k).x, 260) << k;
}

class WorldMoversTest : public engine::testing::EngineTest {};

// Two renderers share one material, and only the first object has the clock.
TEST_F(WorldMoversTest, TheBackgroundClockRunsOnTheSharedMaterialFromEachEnable) {
    auto material = std::make_shared<engine::Material>(nullptr);
    GameObject* a = GameObject::Create("Backdrop");
    a->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    a->AddComponent<BackgroundTimer>();
    GameObject* b = GameObject::Create("OtherUser");
    b->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);

    StepFrames(60);
    EXPECT_NEAR(material->GetFloat("_MyTime"), 1, 0.02);
    a->SetActive(false);
    StepFrames(30);
    a->SetActive(true);
    StepFrames(30);
    // The clock restarts on enabling: 30 frames give 0.5, where one that ran on through the pause
    // would show 2.
    EXPECT_NEAR(material->GetFloat("_MyTime"), 0.5, 0.02);
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material) << "no copy made";
}

// Each case starts at another angle: 10 turns up to 30, 300 lies below 330 (that is -30) and is
// lifted there in one frame, and 350 is within the limits and passes through 0 on its way to 30.
TEST_F(WorldMoversTest, TheRollerTurnsAboutXAndIsHeldWithinItsLimits) {
    struct Case {
        float startX;  // degrees
        int frames;
        float expectedX;  // as 0..360
    };
    // Below its lower limit it is set to that limit at once; turning up it stops at the upper one.
    for (const Case& c : {Case{10, 15, 30}, Case{300, 1, 330}, Case{350, 15, 30}}) {
        GameObject* go = GameObject::Create("Roller");
        go->SetActive(false);
        go->transform()->SetLocalEulerAngles({c.startX, 0, 0});
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Gravity is off so that the roller's own torque is what turns the body.
        body->useGravity = false;
        // Starts off-centre so that the reset done in Awake can be seen.
        body->centerOfMass = {0, 1, 0};
        auto* roller = go->AddComponent<ValikRotator>();
        roller->_minRotation = -30;
        roller->_maxRotation = 30;
        go->SetActive(true);
        EXPECT_EQ(body->centerOfMass, engine::Vector3(0, 0, 0));
        StepFrames(c.frames);
        EXPECT_NEAR(go->transform()->localEulerAngles().x, c.expectedX, 1e-2) << c.startX;
        if (c.frames > 1) {
            // Holding the angle does not stop the body: it still has its spin while it rests at
            // the limit.
            EXPECT_GT(body->angularVelocity.x, 0) << c.startX;
        }
        GameObject::Destroy(go);
    }
}

}  // namespace
}  // namespace Tolvern
