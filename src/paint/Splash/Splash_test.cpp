#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Colors/ColorHolder.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Shaders/TLShader.h"
#include "paint/Splash/BaseSplashPool.h"
#include "paint/Splash/BulletSplash.h"
#include "paint/Splash/DeathSplashFX.h"
#include "paint/Splash/FloorSplashAnimator.h"
#include "paint/Splash/MeshAnimator.h"
#include "paint/Splash/SplashPool.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;

std::vector<std::shared_ptr<engine::Mesh>> Frames(int n) {
    std::vector<std::shared_ptr<engine::Mesh>> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(std::make_shared<engine::Mesh>());
        out.back()->name = "frame" + std::to_string(i);
    }
    return out;
}

struct FlipbookShape {
    int frames = 8;
    float duration = 0.5f;
    bool loop = false;
};

// Registers a flip-book splash template of that shape.
engine::Template Flipbook(const char* name, FlipbookShape shape) {
    engine::Templates::Register(name, [name, shape] {
        auto* go = GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>();
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        auto* changer = go->AddComponent<MeshChanger>();
        changer->_meshRenderer = r;
        auto* a = go->AddComponent<MeshAnimator>();
        a->_framedMesh._meshes = Frames(shape.frames);
        a->_duration = shape.duration;
        a->_loop = shape.loop;
        a->_meshChanger = changer;
        return go;
    });
    return engine::Template(name);
}

engine::Template Blob(const char* name) {
    engine::Templates::Register(name, [name] {
        auto* go = GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        auto* changer = go->AddComponent<MeshChanger>();
        changer->_meshRenderer = go->GetComponent<engine::MeshRenderer>();
        auto* b = go->AddComponent<FloorSplashAnimator>();
        b->_meshes = Frames(3);
        b->_meshChanger = changer;
        return go;
    });
    return engine::Template(name);
}

class SplashTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColorHolder::LoadDefault();
        engine::Random::InitState(3);
        ColorHolder::RanndomizeColors(4);
    }
    // A pool asset built the way a scene load builds it.
    std::unique_ptr<Pool::BaseSplashPool> MakePool(engine::Template t) {
        auto pool = std::make_unique<Pool::BaseSplashPool>("SplashPool");
        pool->_prefab = t;
        pool->OnEnable();
        LoadScene([](engine::Scene) {});
        return pool;
    }
    static constexpr double kDt = 1.0 / 64;  // exact in binary, so frame times add up exactly
};

// PlaySplash ignores the neutral team; otherwise a pooled splash is placed, coloured with the
// team's splash colours through its property block, played, and back in its pool when done.
TEST_F(SplashTest, PoolPlaysAndTakesBackItsSplashes) {
    auto pool = MakePool(Flipbook("Splash/Flip", {}));
    engine::Transform* box = pool->container();
    ASSERT_EQ(box->childCount(), 10);
    pool->PlaySplash({1, 2, 3}, Team::Neutral);
    for (int i = 0; i < box->childCount(); ++i) EXPECT_FALSE(box->GetChild(i)->gameObject()->activeSelf());

    pool->PlaySplash({1, 2, 3}, Team::Team2);
    GameObject* live = box->GetChild(0)->gameObject();
    ASSERT_TRUE(live->activeSelf());
    auto* a = live->GetComponent<MeshAnimator>();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(live->transform()->position(), engine::Vector3(1, 2, 3));
    engine::MaterialPropertyBlock block;
    live->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(TLShader::ColorId), ColorHolder::RandomizedTeam(Team::Team2).PourSplash.Color);

    StepFrames(40, kDt);  // 0.625 s > 0.5 s
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(live->activeSelf());
    EXPECT_FALSE(live->GetComponent<engine::MeshRenderer>()->enabled);
    EXPECT_EQ(box->childCount(), 10);  // nothing new was made
    pool->OnDisable();
}

// A non-looping flip-book of 8 frames over 0.5 s shows frame k from time k/16 and stops at the
// end on the frame it was showing; a looping one starts over; no frames or no time: done at once.
TEST_F(SplashTest, FlipbookFramesFollowTime) {
    engine::Template t = Flipbook("Splash/Flip8", {8, 0.5f, false});
    auto* a = engine::Instantiate(t)->GetComponent<MeshAnimator>();
    auto* filter = a->GetComponent<engine::MeshFilter>();
    int done = 0;
    a->OnParticleDone.Add([&](BaseSplash*) { ++done; });
    a->Play();
    EXPECT_EQ(filter->sharedMesh()->name, "frame0");
    for (int k = 1; k < 8; ++k) {
        StepFrames(3, kDt);
        EXPECT_EQ(a->CurrentFrame(), k - 1) << k;
        StepFrame(kDt);
        EXPECT_EQ(a->CurrentFrame(), k) << k;
        EXPECT_EQ(filter->sharedMesh()->name, "frame" + std::to_string(k));
    }
    StepFrames(4, kDt);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(filter->sharedMesh()->name, "frame7");

    auto* loop = engine::Instantiate(Flipbook("Splash/Loop", {4, 0.25f, true}))->GetComponent<MeshAnimator>();
    loop->Play();
    StepFrames(20, kDt);
    EXPECT_TRUE(loop->IsPlaying());

    for (FlipbookShape bad : {FlipbookShape{0, 0.5f, true}, FlipbookShape{8, 0.0f, false}}) {
        auto pool = MakePool(Flipbook(bad.frames ? "Splash/NoTime" : "Splash/NoFrames", bad));
        pool->PlaySplash({0, 0, 0}, Team::Team1);
        for (int i = 0; i < pool->container()->childCount(); ++i)
            EXPECT_FALSE(pool->container()->GetChild(i)->gameObject()->activeSelf()) << bad.frames;
        pool->OnDisable();
    }

    a->_enableRandomRotation = true;
    a->_rotationType = static_cast<RandomRotationType>(7);
    EXPECT_THROW(a->Play(), engine::ArgumentOutOfRangeException);
}

// With the defaults a floor blob peaks at normalised time 1/sqrt(10) and ends 3.675 times its
// rise below its start, then hides at scale zero and goes back to its pool.
TEST_F(SplashTest, FloorBlobJumpsAndFalls) {
    FloorSplashPool pool;
    pool._splashPrefab = Blob("Splash/Blob");
    pool._amount = 1;
    GameObject* parent = GameObject::Create("pools");
    pool.GenerateSplashes(parent->transform(), Team::Team1);
    ASSERT_EQ(pool.Count(), 1);
    auto* blob = parent->transform()->GetChild(0)->GetComponent<FloorSplashAnimator>();
    pool.RequestSplash({0, 1, 0});
    EXPECT_EQ(pool.Count(), 0);
    float rise = blob->TargetHeight() - blob->StartHeight();
    float highest = -1e9f, peakTime = 0, t = 0;
    while (blob->IsAnimating()) {
        StepFrame(0.001);
        t += 0.001f;
        float y = blob->transform()->position().y;
        if (y > highest) {
            highest = y;
            peakTime = t;
        }
    }
    EXPECT_NEAR(peakTime / 0.6f, 1 / std::sqrt(10.0f), 0.01f);
    EXPECT_NEAR(highest, blob->TargetHeight(), 1e-3f);
    EXPECT_NEAR(blob->transform()->position().y, 1 - 3.675f * rise, 1e-3f);
    EXPECT_EQ(blob->transform()->localScale(), engine::Vector3::zero);
    EXPECT_FALSE(blob->GetComponent<engine::MeshRenderer>()->enabled);
    EXPECT_EQ(pool.Count(), 1);
}

// A stack pool of 1 that serves 12 splashes before any returns grows twice, to 21, and every
// one of them comes back.
TEST_F(SplashTest, StackPoolGrowsByTenAndTakesAllBack) {
    SplashPool pool;
    pool._splashPrefab = Flipbook("Splash/Stack", {4, 0.25f, false});
    pool._amount = 1;
    GameObject* parent = GameObject::Create("pools");
    pool.GenerateSplashes(parent->transform());
    for (int i = 0; i < 12; ++i) EXPECT_NE(pool.RequestSplash({0, 0, 0}, Team::Team1), nullptr);
    EXPECT_EQ(pool.Made(), 21);
    EXPECT_EQ(pool.Count(), 9);
    StepFrames(20, kDt);
    EXPECT_EQ(pool.Count(), 21);
}

// A bullet splash reports done in the first frame in which its lifetime has passed.
TEST_F(SplashTest, BulletSplashEndsWithItsLifetime) {
    auto* go = GameObject::Create("bullet splash");
    auto* s = go->AddComponent<BulletSplash>();
    s->_lifeTime = 0.5f;
    go->SetActive(false);
    go->SetActive(true);
    int done = 0;
    s->OnParticleDone.Add([&](BaseSplash*) { ++done; });
    StepFrames(3, 0.125);
    EXPECT_EQ(done, 0);
    StepFrame(0.125);
    EXPECT_EQ(done, 1);
}

// The splash controller fills its pools only on an active object: both explosion pools and
// pools 0 to 3 of each floor array, for teams 1 to 4.
TEST_F(SplashTest, ControllerInitFillsItsPoolsWhenActive) {
    auto* go = GameObject::Create("splashes");
    auto* c = go->AddComponent<SplashCotroller>();
    c->_bazookaProjectioleExplosionPool._splashPrefab = Flipbook("Splash/Boom", {});
    c->_bazookaProjectioleExplosionPool._amount = 2;
    c->_grenadeGunBulletExplosionPool._splashPrefab = Flipbook("Splash/Boom", {});
    c->_grenadeGunBulletExplosionPool._amount = 3;
    for (auto* pools : {&c->_floorSplashPools, &c->_machineGunBulletSplashPools, &c->_bloblobberFloorSplashPools}) {
        pools->resize(5);
        for (FloorSplashPool& p : *pools) {
            p._splashPrefab = Blob("Splash/Blob");
            p._amount = 1;
        }
    }
    go->SetActive(false);
    c->Init();
    EXPECT_EQ(SplashCotroller::Instance(), nullptr);
    go->SetActive(true);
    c->Init();
    EXPECT_EQ(SplashCotroller::Instance(), c);
    EXPECT_EQ(c->_bazookaProjectioleExplosionPool.Count(), 2);
    EXPECT_EQ(c->_grenadeGunBulletExplosionPool.Count(), 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c->_floorSplashPools[static_cast<size_t>(i)].Count(), i < 4 ? 1 : 0) << i;
    EXPECT_EQ(go->transform()->childCount(), 2 + 3 + 3 * 4);
}

}  // namespace
}  // namespace Tolvern
