/*
 * Tests the painter from queued shape to painted texel. Shapes go in through Circles() and
 * Lines(), frames are stepped, and the mask is read back and compared with the same geometry
 * worked out on the CPU. The fixture's camera looks away from the floor, so shapes appear at full
 * size at once; the growth tests put a camera above the floor instead. Mask 2 is the one being
 * shown and mask 1 is the one before the last swap.
 */
#include "paint/ColorPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scene/Transform.h"
#include "paint/CircleShape.h"
#include "paint/LineShape.h"
#include "paint/PaintableRenderer.h"
#include "paint/Shaders/PaintShaders.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"
#include "ui/CamerasController.h"

namespace Tolvern::Paint {
namespace {

using engine::Color;
using engine::RenderTexture;
using engine::Vector3;
using engine::testing::PaintSurface;

// 64 texels over 16 world units make 4 texels per unit, hence the factor 4 where a test turns a
// position into a texel.
constexpr float kWorld = 16.0f;
constexpr int kSize = 64;

class ColorPainterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* camGo = engine::GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        // Far away from the floor: every shape is off screen and drawn at once.
        camGo->transform()->SetPositionAndRotation(Vector3(1000, 20, 0), engine::Quaternion::Euler(90, 0, 0));
        camera = camGo->AddComponent<engine::Camera>();
        engine::GameObject::Create("Cameras")->AddComponent<CamerasController>()->levelCamera = camera;

        auto* go = engine::GameObject::Create("Paint");
        // Kept inactive while the shader lists are filled, because Awake builds the materials from
        // them once the object becomes active.
        go->SetActive(false);
        painter = go->AddComponent<ColorPainter>();
        painter->_paintShaders = PaintShaders::CircleShaders();
        painter->_paintShadersRGB = PaintShaders::CircleShadersRGB();
        painter->_paintLineShaders = PaintShaders::LineShaders();
        go->SetActive(true);  // created disabled; enabled by the test like the paint manager does
    }
    PaintSurface& Surface(int materials = 1) {
        surface = std::make_unique<PaintSurface>(kWorld, kSize, materials);
        surface->Ready();
        // Enabled before the surface is added, since a registration does not survive the painter
        // being disabled.
        painter->SetEnabled(true);
        painter->AddPaintable(surface->paintable);
        return *surface;
    }
    // Texels whose bytes differ from `expect` evaluated at the texel's world point.
    static int Mismatches(const RenderTexture& t, const std::function<Color(Vector3)>& expect) {
        int bad = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                // The half steps to the texel's centre: texel 0 stands for world 0.125 and texel
                // 63 for 15.875.
                Vector3 w((x + 0.5f) / t.width() * kWorld, 0, (y + 0.5f) / t.height() * kWorld);
                Color e = expect(w), got = t.GetTexel(x, y);
                // Compared as 8-bit values, the precision of the bytes, so float noise does not
                // count. Red and alpha are enough to tell kRed from kNone.
                if (RenderTexture::ToUnorm8(e.r) != RenderTexture::ToUnorm8(got.r) ||
                    RenderTexture::ToUnorm8(e.a) != RenderTexture::ToUnorm8(got.a))
                    ++bad;
            }
        return bad;
    }
    static float Dist2D(Vector3 p, Vector3 a, Vector3 b) {
        float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        // Projects p onto the line through a and b and clamps to the segment, which gives the line
        // round ends. The points must differ, as len2 is the divisor.
        float t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f);
        float ex = p.x - (a.x + dx * t), ez = p.z - (a.z + dz * t);
        return std::sqrt(ex * ex + ez * ez);
    }

    engine::Camera* camera = nullptr;
    ColorPainter* painter = nullptr;
    std::unique_ptr<PaintSurface> surface;
};

const Color kRed(1, 0, 0, 1);
const Color kNone(0, 0, 0, 0);

TEST_F(ColorPainterTest, CirclesAndLinesOfAFrameReachTheShownMask) {
    PaintSurface& s = Surface();
    const Vector3 c1(5.1f, 0, 7.3f), c2(12.2f, 0, 3.4f), a(2.1f, 0, 12.2f), b(13.7f, 0, 13.1f);
    // Hardness 1 leaves no soft edge, so the expected mask is either full red or empty at every
    // texel.
    painter->Circles().TryAnimateShapeOrInstant(s.paintable, c1, CircleShape(c1, 2.05f, kRed, 1), 0, {});
    painter->Circles().TryAnimateShapeOrInstant(s.paintable, c2, CircleShape(c2, 1.37f, kRed, 1), 0, {});
    painter->Lines().TryAnimateShapeOrInstant(s.paintable, a, LineShape(a, b, 1.03f, kRed, 0, 1), 0, {});
    // Fetched before the frame, so that the checks below compare texture identity and not just
    // content.
    auto before = s.paintable->GetMaskTexture(2);
    StepFrame();
    // Two batches, so two swaps: the shown mask is the one that was shown before.
    EXPECT_EQ(s.paintable->GetMaskTexture(2), before);
    EXPECT_EQ(s.renderer->material()->GetTexture("_PaintMaskTex"), before);
    int bad = Mismatches(*s.paintable->GetMaskTexture(2), [&](Vector3 w) {
        bool in = (w - c1).magnitude() <= 2.05f || (w - c2).magnitude() <= 1.37f || Dist2D(w, a, b) <= 1.03f;
        return in ? kRed : kNone;
    });
    EXPECT_EQ(bad, 0);
    // The previous mask (texture 1) has the circles but not the line drawn after them.
    EXPECT_EQ(s.paintable->GetMaskTexture(1)->GetTexel(static_cast<int>(c1.x * 4), static_cast<int>(c1.z * 4)), kRed);
    // Eight texels are 2 units along x from the line's start, which gives texel (16, 48), well
    // inside the line's radius.
    EXPECT_EQ(s.paintable->GetMaskTexture(1)->GetTexel(static_cast<int>(a.x * 4 + 8), static_cast<int>(a.z * 4)), kNone);
}

TEST_F(ColorPainterTest, EverySubMeshIsDrawnIntoTheSameMask) {
    PaintSurface& s = Surface(2);
    const Vector3 c(8.0f, 0, 8.1f);  // across the seam between the two halves
    painter->Circles().AddShapeToDrawInstant(s.paintable, CircleShape(c, 3.03f, kRed, 1));
    StepFrame();
    // If one sub-mesh were left out, its part of the circle would stay empty and be counted here.
    EXPECT_EQ(Mismatches(*s.paintable->GetMaskTexture(2),
                         [&](Vector3 w) { return (w - c).magnitude() <= 3.03f ? kRed : kNone; }),
              0);
}

TEST_F(ColorPainterTest, PaintAccumulatesOverFramesAndGrowsOnScreen) {
    PaintSurface& s = Surface();
    camera->transform()->SetPosition(Vector3(8, 20, 8));  // now the floor is on screen
    // The old circle is painted a frame earlier and expected in both checks below, which shows
    // that later batches keep earlier paint.
    const Vector3 c(8.1f, 0, 8.2f), old(3.1f, 0, 3.2f);
    painter->Circles().AddShapeToDrawInstant(s.paintable, CircleShape(old, 1.5f, kRed, 1));
    StepFrame();
    painter->Circles().TryAnimateShapeOrInstant(s.paintable, c, CircleShape(c, 2.5f, kRed, 1), 0, {0.05f, 0.4f});
    StepFrame();  // first frame: a third of the way from 0.4 x 2.5 = 1 to 2.5
    auto inside = [&](float r) {
        return [=](Vector3 w) { return (w - c).magnitude() <= r || (w - old).magnitude() <= 1.5f ? kRed : kNone; };
    };
    // The radius after one frame is 2.5 - 2.5 * 0.6 * 2/3 = 1.5.
    EXPECT_EQ(Mismatches(*s.paintable->GetMaskTexture(2), inside(1.5f)), 0);
    // Two more frames bring the draw time to about 1. The extra one leaves room for rounding and
    // must not push the circle past 2.5.
    StepFrames(3);
    EXPECT_EQ(Mismatches(*s.paintable->GetMaskTexture(2), inside(2.5f)), 0);
}

TEST_F(ColorPainterTest, TheLevelCameraDecidesWhatIsOnScreen) {
    // The main camera looks away; the level camera of the cameras controller sees the floor.
    auto* levelGo = engine::GameObject::Create("LevelCamera");
    levelGo->transform()->SetPositionAndRotation(Vector3(8, 20, 8), engine::Quaternion::Euler(90, 0, 0));
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CamerasController>();
    cameras->levelCamera = levelGo->AddComponent<engine::Camera>();
    // A second painter is needed because Initialize picks the camera once, and the fixture's
    // painter has already taken the one that looks away.
    auto* go = engine::GameObject::Create("LevelPaint");
    go->SetActive(false);
    auto* levelPainter = go->AddComponent<ColorPainter>();
    // Waking this painter refills the static lists from its own shaders, so the RGB and line lists
    // are empty in this test.
    levelPainter->_paintShaders = PaintShaders::CircleShaders();
    go->SetActive(true);
    painter->SetEnabled(false);

    surface = std::make_unique<PaintSurface>(kWorld, kSize);
    surface->Ready();
    levelPainter->SetEnabled(true);
    levelPainter->AddPaintable(surface->paintable);
    const Vector3 c(8.1f, 0, 8.2f);
    levelPainter->Circles().TryAnimateShapeOrInstant(surface->paintable, c, CircleShape(c, 2.5f, kRed, 1), 0,
                                                     {0.05f, 0.4f});
    StepFrame();  // growing: 1.5 after the first frame, not the full 2.5
    // Had the main camera decided, the circle would count as off screen and already have its full
    // 2.5.
    EXPECT_EQ(Mismatches(*surface->paintable->GetMaskTexture(2),
                         [&](Vector3 w) { return (w - c).magnitude() <= 1.5f ? kRed : kNone; }),
              0);
}

TEST_F(ColorPainterTest, MaterialListsAndDisabling) {
    ASSERT_EQ(ColorPainter::PaintMaterials().size(), 32u);
    ASSERT_EQ(ColorPainter::PaintLineMaterials().size(), 8u);
    // A copy of the list, so the later comparison shows that switching colours keeps the very same
    // line material objects.
    auto lineMaterials = ColorPainter::PaintLineMaterials();
    // Entry 4 is the material for exactly five circles.
    EXPECT_EQ(ColorPainter::PaintMaterials()[4]->shader(), PaintShaders::CircleShaders()[4]);
    painter->SwitchPaintMaterials(true);
    EXPECT_TRUE(painter->IsRGB());
    EXPECT_EQ(ColorPainter::PaintMaterials()[4]->shader(), PaintShaders::CircleShadersRGB()[4]);
    EXPECT_EQ(ColorPainter::PaintLineMaterials(), lineMaterials);
    // The choice is static, so it is put back before the painting below.
    painter->SwitchPaintMaterials(false);

    PaintSurface& s = Surface();
    // No frame is stepped before the painter is disabled, so this circle is still waiting in the
    // batch.
    painter->Circles().AddShapeToDrawInstant(s.paintable, CircleShape(Vector3(8, 0, 8), 2, kRed, 1));
    painter->SetEnabled(false);  // forgets the registrations and the pending shape
    painter->SetEnabled(true);
    StepFrame();
    // Texel (32, 32) lies at world (8.125, 8.125), well inside the circle, so it would be red if
    // the shape had survived.
    EXPECT_EQ(s.paintable->GetMaskTexture(2)->GetTexel(32, 32), kNone);
    painter->AddPaintable(s.paintable);  // a new match registers again
}

}  // namespace
}  // namespace Tolvern::Paint
