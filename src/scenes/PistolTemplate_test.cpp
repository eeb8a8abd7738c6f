// The pistol's template sweeping its stream across the test platform: the units fly as triggers
// under a kinematic body, paint the platform and mark its grid, and the painted mask is kept as
// a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "economy/GunSOAssets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Templates.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"
#include "scenes/WeaponContent.h"
#include "support/FakeBot.h"
#include "support/PaintLevel.h"
#include "weapons/Pistol.h"
#include "weapons/PistolSound.h"

namespace {

using namespace Tolvern;

class PistolTemplateTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        content = std::make_unique<Scenes::WeaponContent>(GunSOAssets::DefaultPath());
    }
    void TearDown() override {
        content.reset();
        PaintLevelTest::TearDown();
    }
    Weapon::Pistol* MakePistol() {
        engine::GameObject* go = engine::Instantiate(engine::Template(Scenes::WeaponContent::kPistolTemplate));
        if (!go) return nullptr;
        go->transform()->SetPositionAndRotation({8, 2, 8}, engine::Quaternion::identity);
        auto* pistol = go->GetComponent<Weapon::Pistol>();
        pistol->Init();
        pistol->SetOwner(Team::Team1);
        pistol->TryActivateWeapon();
        return pistol;
    }
    std::unique_ptr<Scenes::WeaponContent> content;
};

TEST_F(PistolTemplateTest, StreamPaintsThePlatformUnderKinematicBodies) {
    Enable();
    Weapon::Pistol* pistol = MakePistol();
    ASSERT_NE(pistol, nullptr);
    pistol->StartAim();
    int checked = 0;
    for (int f = 0; f < 90; ++f) {
        // A quick turn on the spot: hits land far enough apart to paint splashes, not only waves.
        pistol->transform()->SetRotation(engine::Quaternion::Euler(0, f * 5.0f, 0));
        StepFrame();
        // Every code-moved collider (the units in flight) makes contacts through a kinematic body.
        IUnitsList* list = pistol->PaintPour()->UnitsList();
        for (int i = 0; i < list->Count(); ++i) {
            auto* col = list->GetUnit(i)->GetComponent<engine::SphereCollider>();
            ASSERT_NE(col->attachedRigidbody(), nullptr);
            EXPECT_TRUE(col->attachedRigidbody()->isKinematic);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(PaintedTexels(*floor), 0);
    EXPECT_GT(CellsWith(static_cast<int>(Team::Team1) + 1), 0);
    pistol->StopAim();

    engine::Texture2D picture(kSize, kSize);
    engine::RenderTexture::active = floor->paintable->GetMaskTexture(2).get();
    picture.ReadPixels(engine::Rect(0, 0, kSize, kSize), 0, 0);
    engine::RenderTexture::active = nullptr;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            engine::Color c = picture.GetPixel(x, y);
            picture.SetPixel(x, y, engine::Color(std::min(1.0f, c.r * 4), c.a, 0, 1));
        }
    const std::string golden = std::string(TOLVERN_SOURCE_DIR) + "/data/test/paint/pistol_stream_mask.png";
    if (std::getenv("TOLVERN_WRITE_GOLDEN")) {
        ASSERT_TRUE(picture.SavePng(golden));
    }
    engine::PngImage expected, mine;
    ASSERT_TRUE(engine::Png::ReadFile(golden, expected));
    std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    ASSERT_TRUE(engine::Png::Decode(bytes.data(), bytes.size(), mine));
    EXPECT_EQ(mine.width, expected.width);
    EXPECT_EQ(mine.rgba, expected.rgba);
}

// A unit that enters two targets in one fixed step: the pair with the lower collider id comes
// first, its hit ends the unit (collider off, followers dropped), so the second contact of the
// same step reaches nobody and only the first target is damaged.
TEST_F(PistolTemplateTest, AUnitTouchingTwoTargetsInOneStepHitsTheFirstOnly) {
    Enable();
    Weapon::Pistol* pistol = MakePistol();
    ASSERT_NE(pistol, nullptr);
    testing_support::FakeBot first, second;
    engine::GameObject* bodies[2];
    testing_support::FakeBot* bots[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        bodies[i] = engine::GameObject::Create(i == 0 ? "First" : "Second");
        bodies[i]->SetLayer(Layers::CharacterLayer());
        bodies[i]->transform()->SetPosition({12, 1, 12});
        auto* box = bodies[i]->AddComponent<engine::BoxCollider>();
        box->size({2, 2, 2});
        box->isTrigger(true);
        Game::Cache().Characters().Add(bodies[i], bots[i]);
    }
    PaintUnit* unit = pistol->_paintPool.RequestPaint({12, 1, 12});
    ASSERT_NE(unit, nullptr);
    unit->SetDamage(5);
    int hits = 0, deaths = 0;
    unit->OnHit.Add([&](PaintUnit*, engine::GameObject*) { ++hits; });
    unit->OnDied.Add([&](PaintUnit*) { ++deaths; });
    pistol->OnSpawnPaintUnit.Raise(unit);
    StepFrames(2);  // at least one fixed step
    EXPECT_EQ(hits, 2);    // both contacts were delivered in the step...
    EXPECT_EQ(deaths, 1);  // ...but only the first one was handled
    EXPECT_EQ(first.damageTaken, 5);
    EXPECT_EQ(second.damageTaken, 0);
    EXPECT_FALSE(unit->GetComponent<engine::SphereCollider>()->enabled());
    StepFrames(3);
    EXPECT_EQ(deaths, 1);
}

// A remote pistol's stream is for show: every received state calls the start, one emitter
// runs; its units never collide; after the stop the last units fly out by themselves.
TEST_F(PistolTemplateTest, CosmeticStreamRunsOnceAndNeverPaints) {
    Enable();
    Weapon::Pistol* pistol = MakePistol();
    ASSERT_NE(pistol, nullptr);
    for (int f = 0; f < 30; ++f) {
        pistol->StartShotFXAsync();
        StepFrame();
    }
    IUnitsList* list = pistol->PaintPour()->UnitsList();
    // One unit per 0.03 s of scaled time, resumed at an update step; a second emitter would
    // have made twice as many.
    EXPECT_GE(list->Count(), 9);
    EXPECT_LE(list->Count(), 15);
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_FALSE(list->GetUnit(i)->GetComponent<engine::SphereCollider>()->enabled());
    EXPECT_FALSE(pistol->IsShooting());
    pistol->StopShotFXAsync();
    pistol->StopShotFXAsync();
    EXPECT_FALSE(pistol->IsCosmeticStreamRunning());
    StepFrames(60);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(PaintedTexels(*floor), 0);
}

// The stream sound: heard while hits keep coming, gone about 1/7 s after 0.15 s without one,
// back at the same rate after a hit; a swing of 5 degrees in a frame gives the pitch value 0.5.
TEST_F(PistolTemplateTest, StreamSoundFollowsHitsAndSwing) {
    Weapon::Pistol* pistol = MakePistol();
    ASSERT_NE(pistol, nullptr);
    auto* sound = pistol->GetComponent<Weapon::PistolSound>();
    sound->OnStartShoot();
    EXPECT_EQ(sound->CurrentVolume(), 1);
    int frames = 0;
    while (sound->CurrentVolume() > 0 && frames < 100) {
        StepFrame();
        sound->OnShoot();
        ++frames;
    }
    EXPECT_GE(frames, 17);  // 9 frames to reach 0.15 s, then 9 frames of fading at 7 per second
    EXPECT_LE(frames, 19);
    frames = 0;
    while (sound->CurrentVolume() < 1 && frames < 100) {
        sound->OnHitSomething();  // the stream hits again every frame
        StepFrame();
        sound->OnShoot();
        ++frames;
    }
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 10);
    engine::Quaternion r = pistol->transform()->rotation();
    pistol->transform()->SetRotation(engine::Quaternion::AngleAxis(5, engine::Vector3::up) * r);
    StepFrame();
    sound->OnShoot();
    EXPECT_NEAR(sound->AngularVelocity(), 0.5f, 1e-3f);
}

}  // namespace

namespace {

// A power token's bonus of 10 percent of the base damage reaches every unit the stream throws
// afterwards, so the pistol's hits carry it.
TEST_F(PistolTemplateTest, StreamUnitsCarryTheTokenDamageBonus) {
    Enable();
    Weapon::Pistol* pistol = MakePistol();
    ASSERT_NE(pistol, nullptr);
    pistol->SetStats(1);
    const float base = pistol->Damage();
    ASSERT_GT(base, 0);
    pistol->IncreaseDamageByPercent(10);
    pistol->StartAim();
    StepFrames(20);
    IUnitsList* list = pistol->PaintPour()->UnitsList();
    ASSERT_GT(list->Count(), 0);
    for (int i = 0; i < list->Count(); ++i) EXPECT_FLOAT_EQ(list->GetUnit(i)->Damage(), base * 1.1f);
    pistol->StopAim();
}

}  // namespace
