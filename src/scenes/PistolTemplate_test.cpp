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
#include "support/PaintLevel.h"
#include "weapons/Pistol.h"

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
        go->transform()->SetPositionAndRotation({8, 2, 8}, engine::Quaternion::Euler(90, 0, 0));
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
        pistol->transform()->SetRotation(engine::Quaternion::Euler(90, f * 5.0f, 0));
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
    if (std::getenv("TOLVERN_WRITE_GOLDEN")) ASSERT_TRUE(picture.SavePng(golden));
    engine::PngImage expected, mine;
    ASSERT_TRUE(engine::Png::ReadFile(golden, expected));
    std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    ASSERT_TRUE(engine::Png::Decode(bytes.data(), bytes.size(), mine));
    EXPECT_EQ(mine.width, expected.width);
    EXPECT_EQ(mine.rgba, expected.rgba);
}

}  // namespace
