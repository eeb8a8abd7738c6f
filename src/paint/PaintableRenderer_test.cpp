/*
 * Exercises a paint surface through its public calls and checks the outcome on the engine side, in
 * the textures, properties and keywords of the materials that display it. Each test builds one or
 * more surfaces with the support helper, sets the public scene values, then calls Ready or Init,
 * because those values are consumed during start-up. Later calls such as swaps and colour setters
 * are judged by reading the material back. Team and ring indices are zero-based in the calls but
 * one-based in the shader property names, so index 2 is read from _DeathRange3.
 */
#include "paint/PaintableRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Layers.h"
#include "engine/core/Exceptions.h"
#include "support/EngineTest.h"
#include "support/PaintSurface.h"

namespace Tolvern::Paint {
namespace {

using engine::Color;
using engine::Material;
using engine::Vector4;
using engine::testing::PaintSurface;

class PaintableRendererTest : public engine::testing::EngineTest {
protected:
    // Each set gets its own red value, so a colour stored under the wrong team shows up: set 0 has
    // red 0 and set 9 has red 0.9. The size is a parameter so that tests can pass more or fewer
    // sets than maxTeams.
    static std::vector<TeamColors> Palette(int n) {
        std::vector<TeamColors> p(n);
        for (int i = 0; i < n; ++i) p[i].Paint = Color(0.1f * i, 0, 1, 1);
        return p;
    }
};

TEST_F(PaintableRendererTest, TexturesStartClearOrDebugFilledAndAreBoundToTheSurface) {
    for (bool debug : {false, true}) {
        // A new surface for each pass, since the debug flag has to be in place before Ready fills
        // the textures.
        PaintSurface s(16, 32);
        s.paintable->_useDebugMask = debug;
        s.Ready();
        // The debug fill is green with zero alpha and applies to both mask textures; the wave
        // textures start clear in either mode.
        Color mask = debug ? Color(0, 1, 0, 0) : Color(0, 0, 0, 0);
        for (int i : {1, 2}) {
            EXPECT_EQ(s.paintable->GetMaskTexture(i)->GetTexel(5, 7), mask) << debug;
            EXPECT_EQ(s.paintable->GetWavesTexture(i)->GetTexel(5, 7), Color(0, 0, 0, 0));
            EXPECT_EQ(s.paintable->GetMaskTexture(i)->width(), 32);
            EXPECT_EQ(s.paintable->GetMaskTexture(i)->depth(), 0);
        }
        Material& m = *s.renderer->sharedMaterial();
        // At creation the material shows mask texture 1 but wave texture 2. After a swap, both
        // properties show texture 2 of their pair.
        EXPECT_EQ(m.GetTexture("_PaintMaskTex"), s.paintable->GetMaskTexture(1));
        EXPECT_EQ(m.GetTexture("_PaintWaveTex"), s.paintable->GetWavesTexture(2));
        EXPECT_NE(m.name.find("(Instance)"), std::string::npos);  // the object's own copy
    }
}

TEST_F(PaintableRendererTest, SwapsExchangeThePairAndBindTheNewSecond) {
    PaintSurface s;
    s.Ready();
    // These are copies of the shared pointers, not references to the members, so they still name
    // the original textures after the swaps.
    auto mask1 = s.paintable->GetMaskTexture(1), mask2 = s.paintable->GetMaskTexture(2);
    auto wave1 = s.paintable->GetWavesTexture(1), wave2 = s.paintable->GetWavesTexture(2);
    s.paintable->SwapMaskTexture();
    s.paintable->SwapWavesTexture();
    EXPECT_EQ(s.paintable->GetMaskTexture(1), mask2);
    EXPECT_EQ(s.paintable->GetMaskTexture(2), mask1);
    EXPECT_EQ(s.paintable->GetMaskTexture(7), mask1);  // any index but 1 is texture 2
    EXPECT_EQ(s.paintable->GetWavesTexture(1), wave2);
    Material& m = *s.renderer->sharedMaterial();
    // One swap makes the old first texture the new second. For the mask that is the texture bound
    // since creation, while the wave binding moves from wave2 to wave1.
    EXPECT_EQ(m.GetTexture("_PaintMaskTex"), mask1);
    EXPECT_EQ(m.GetTexture("_PaintWaveTex"), wave1);
}

TEST_F(PaintableRendererTest, InitReadsLayerAndMaterialCount) {
    PaintSurface platform(16, 32, 2, Layers::PaintPlatformLayer());
    // Picks a layer that is certain to differ from the platform layer, whatever its number: 1 if
    // that layer is 0, otherwise 0.
    PaintSurface wall(16, 32, 1, Layers::PaintPlatformLayer() == 0 ? 1 : 0);
    platform.paintable->Init();
    wall.paintable->Init();
    EXPECT_TRUE(platform.paintable->DrawWaves());
    EXPECT_FALSE(wall.paintable->DrawWaves());
    EXPECT_EQ(platform.paintable->SubMeshCount(), 2);
    EXPECT_EQ(wall.paintable->GetRenderer(), wall.renderer);
}

TEST_F(PaintableRendererTest, PaintOnWallsGoesToTheWallsSharedMaterial) {
    PaintSurface walls(16, 32, 1, 0, "Walls");
    PaintSurface s;
    s.paintable->_renderOnWalls = true;
    s.paintable->_wallsRenderer = walls.renderer;
    s.Ready();
    s.paintable->SwapMaskTexture();
    auto shown = s.paintable->GetMaskTexture(2);
    EXPECT_EQ(walls.renderer->sharedMaterial()->GetTexture("_PaintMaskTex"), shown);
    // The surface's own material receives the same mask under a different property, _Mask, and its
    // _PaintMaskTex stays unset.
    EXPECT_EQ(s.renderer->material()->GetTexture("_Mask"), shown);
    EXPECT_EQ(s.renderer->material()->GetTexture("_PaintMaskTex"), nullptr);

    // With wall rendering on and _wallsRenderer left at its null default, Init throws.
    PaintSurface missing;
    missing.paintable->_renderOnWalls = true;
    EXPECT_THROW(missing.paintable->Init(), engine::NullReferenceException);
}

TEST_F(PaintableRendererTest, CustomColorSpecularAndTeamColors) {
    PaintSurface s;
    s.paintable->_useSpecular = true;
    s.paintable->_specularMultiplier = 2.5f;
    s.paintable->_roughness = 0.25f;
    s.Ready();
    Material& m = *s.renderer->sharedMaterial();
    EXPECT_TRUE(m.IsKeywordEnabled("USE_SPECULAR"));
    EXPECT_FLOAT_EQ(m.GetFloat("_SpecularMultiplier"), 2.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Roughness"), 0.25f);

    s.paintable->SetCustomColor(Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetColor("_CustomColor"), Color(1, 1, 1, 1));  // not using the custom tint
    s.paintable->_useCustomColor = true;
    s.paintable->SetCustomColor(Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetColor("_CustomColor"), Color(1, 0, 0, 1));

    // Indices 2 and 6 lie on either side of the reset that SetTeamColors performs, so both must be
    // set before that call.
    s.paintable->SetDeadRange(Vector4(1, 2, 3, 4), 2);
    s.paintable->SetDeadRange(Vector4(1, 2, 3, 4), 6);
    // Twelve sets are more than maxTeams; the first ten are used, so _Team10Color comes from set
    // 9.
    s.paintable->SetTeamColors(Palette(12), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.GetColor("_Team1Color"), Color(0, 0, 1, 1));
    EXPECT_EQ(m.GetColor("_Team10Color"), Color(0.9f, 0, 1, 1));
    EXPECT_EQ(m.GetColor("_DeathColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.GetVector("_DeathRange3"), Vector4(0, 0, 0, 0));  // rings 0..3 reset
    EXPECT_EQ(m.GetVector("_DeathRange7"), Vector4(1, 2, 3, 4));  // the others are kept
    s.paintable->SetTeamColor(3, Color(1, 1, 0, 1));
    EXPECT_EQ(m.GetColor("_Team4Color"), Color(1, 1, 0, 1));
    // Nine sets are one short of maxTeams, which throws.
    EXPECT_THROW(s.paintable->SetTeamColors(Palette(9), Color::white), engine::IndexOutOfRangeException);
}

// With three materials, some operations reach every material and some only the first two.
TEST_F(PaintableRendererTest, MultipleMaterialsGetEachOperationAsFarAsItReaches) {
    // One operation, a check of its effect on a single material, and whether the third material
    // should show it too.
    struct Case {
        const char* what;
        std::function<void(PaintableRenderer&)> act;
        std::function<bool(const Material&)> applied;
        bool reachesThird;
    };
    const Case cases[] = {
        {"custom colour", [](PaintableRenderer& p) { p._useCustomColor = true; p.SetCustomColor(Color(1, 0, 0, 1)); },
         [](const Material& m) { return m.GetColor("_CustomColor") == Color(1, 0, 0, 1); }, true},
        {"dead range", [](PaintableRenderer& p) { p.SetDeadRange(Vector4(1, 1, 1, 1), 5); },
         [](const Material& m) { return m.GetVector("_DeathRange6") == Vector4(1, 1, 1, 1); }, true},
        {"team colour", [](PaintableRenderer& p) { p.SetTeamColor(0, Color(0, 1, 0, 1)); },
         [](const Material& m) { return m.GetColor("_Team1Color") == Color(0, 1, 0, 1); }, false},
        {"death on", [](PaintableRenderer& p) { p.EnableDeathPaint(); },
         [](const Material& m) { return m.IsKeywordEnabled("PAINT_DEATH_ON"); }, false},
        // Two swaps: one would land on the texture bound at creation.
        {"mask swap", [](PaintableRenderer& p) { p.SwapMaskTexture(); p.SwapMaskTexture(); },
         [](const Material& m) { return m.GetTexture("_PaintMaskTex") != nullptr && m.GetTexture("_PaintMaskTex") == m.GetTexture("_Shown"); }, false},
    };
    for (const Case& c : cases) {
        PaintSurface s(16, 16, 3);
        s.Ready();
        c.act(*s.paintable);
        const auto& mats = s.renderer->materials();
        // Records the current second mask on each material, because the check sees only a material
        // and not the surface. After two swaps this is the original texture 2, while the third
        // material still has texture 1 from creation and so does not match.
        for (auto& m : mats) m->SetTexture("_Shown", s.paintable->GetMaskTexture(2));
        EXPECT_TRUE(c.applied(*mats[0])) << c.what;
        EXPECT_TRUE(c.applied(*mats[1])) << c.what;
        EXPECT_EQ(c.applied(*mats[2]), c.reachesThird) << c.what;
    }
    // Switching death paint off reaches every material.
    PaintSurface s(16, 16, 3);
    s.Ready();
    // The keyword is set on the materials directly because EnableDeathPaint leaves out the third,
    // which would then pass the check below without being switched off.
    for (auto& m : s.renderer->materials()) m->EnableKeyword("PAINT_DEATH_ON");
    s.paintable->DisableDeathPaint();
    for (auto& m : s.renderer->materials()) EXPECT_FALSE(m->IsKeywordEnabled("PAINT_DEATH_ON"));
}

}  // namespace
}  // namespace Tolvern::Paint
