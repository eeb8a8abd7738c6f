/*
 * Checks that team, liquid and water colours reach the right shader properties and the right
 * owner: a renderer's own material instance, its property block, or the material shared between
 * renderers. Most tests keep a pointer to the shared material and read it back after the change,
 * so a write to the wrong place shows up. The fixture loads the default palette before each test,
 * because the expected colours are read from ColorHolder.
 */
#include "paint/Shaders/TLShader.h"

#include <gtest/gtest.h>

#include "core/Colors/ColorHolder.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "paint/Shaders/Liquid.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Shaders/Water.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::Color;

class TeamColourShaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColorHolder::LoadDefault();
    }
    // Takes the shared pointer by value and moves it into the renderer, so a caller that passes a
    // named pointer keeps its own for later checks.
    engine::MeshRenderer* Renderer(const char* name, std::shared_ptr<engine::Material> shared) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(std::move(shared));
        return r;
    }
};

// Every team slot gets its colours of this match's permutation, in the changer's own material
// instance; another permutation colours the same team differently; the neutral team throws.
TEST_F(TeamColourShaderTest, MeshChangerColoursTheTeamsPermutedSlot) {
    auto shared = std::make_shared<engine::Material>(nullptr);
    auto* r = Renderer("bullet", shared);
    auto* changer = r->gameObject()->AddComponent<MeshChanger>();
    changer->_meshRenderer = r;

    // A fixed seed makes the permutation repeatable from run to run.
    engine::Random::InitState(5);
    ColorHolder::RanndomizeColors(4);
    for (int t = 0; t < 4; ++t) {
        changer->SetColor(static_cast<Team>(t));
        // The expected colours are looked up through the permutation here, independently of the
        // changer: team t maps to a slot, and that slot's Pour must arrive.
        const Pour& want = ColorHolder::TeamColors()[static_cast<int>(ColorHolder::GetRandomizedTeam(static_cast<Team>(t)))].Pour;
        engine::Material* m = changer->RendererMaterial();
        EXPECT_EQ(m->GetColor(TLShader::ColorId), want.Color) << t;
        EXPECT_EQ(m->GetColor(TLShader::GlowColorId), want.GlowColor) << t;
        EXPECT_EQ(m->GetFloat(TLShader::GlowPowerId), want.GlowPower) << t;
    }
    // A colour that was never set reads back as all zeros, so this shows that the loop above wrote
    // only to the instance.
    EXPECT_EQ(shared->GetColor(TLShader::ColorId), Color(0, 0, 0, 0));

    // The comma operator colours Team1 first and then reads the result, while the permutation from
    // seed 5 is still in force.
    Color before = (changer->SetColor(Team::Team1), changer->RendererMaterial()->GetColor(TLShader::ColorId));
    bool differs = false;
    // One other seed may give Team1 the same colour again, so up to 20 are tried and the loop ends
    // at the first difference.
    for (int seed = 0; seed < 20 && !differs; ++seed) {
        engine::Random::InitState(seed);
        ColorHolder::RanndomizeColors(4);
        changer->SetColor(Team::Team1);
        differs = changer->RendererMaterial()->GetColor(TLShader::ColorId) != before;
    }
    EXPECT_TRUE(differs);

    // FAIL is reached only if SetColor returns without throwing; the message is then compared
    // letter for letter.
    try {
        changer->SetColor(Team::Neutral);
        FAIL();
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Wrong tream");
    }
}

// Per-object colours go through the property block; the shared material stays untouched.
// Stretch values land on the instance.
TEST_F(TeamColourShaderTest, PropertyBlockLeavesTheSharedMaterial) {
    auto shared = std::make_shared<engine::Material>(nullptr);
    auto* r = Renderer("splash", shared);
    auto* changer = r->gameObject()->AddComponent<MeshChanger>();
    changer->_meshRenderer = r;
    changer->SetColorPropertyBlock(Color::red, Color::green, 2.5f);
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    // Reading by name instead of through the TLShader ids also checks the strings those ids were
    // made from.
    EXPECT_EQ(block.GetColor("_Color"), Color::red);
    EXPECT_EQ(block.GetColor("_GlowColor"), Color::green);
    EXPECT_EQ(block.GetFloat("_GlowPower"), 2.5f);
    EXPECT_EQ(shared->GetColor("_Color"), Color(0, 0, 0, 0));

    changer->Stretch({1, 2, 3}, {4, 5, 6});
    changer->SetStretch({0, 1, 0}, 0.5f);
    engine::Material* m = changer->RendererMaterial();
    // The three-component arguments arrive in four-component properties with w at 0.
    EXPECT_EQ(m->GetVector("_SpherePos"), engine::Vector4(1, 2, 3, 0));
    EXPECT_EQ(m->GetVector("_StretchPos"), engine::Vector4(4, 5, 6, 0));
    EXPECT_EQ(m->GetVector("_StretchVector"), engine::Vector4(0, 1, 0, 0));
    EXPECT_EQ(m->GetFloat("_StretchAmount"), 0.5f);

    auto liquid = std::make_shared<engine::Material>(nullptr);
    // The initialiser's order is body, top, edge, so blue must land in _UpColor and green in
    // _EdgrColor.
    TLShader::Set(*liquid, LiquidColors{Color::red, Color::blue, Color::green});
    EXPECT_EQ(liquid->GetColor("_UpColor"), Color::blue);
    EXPECT_EQ(liquid->GetColor("_EdgrColor"), Color::green);
}

// The shadow repeats with the tiling on water and glass; colours without a glass change only
// the water; the water made last is the current one.
TEST_F(TeamColourShaderTest, WaterShadowAndColours) {
    auto waterMat = std::make_shared<engine::Material>(nullptr);
    auto glassMat = std::make_shared<engine::Material>(nullptr);
    auto* water = engine::GameObject::Create("water")->AddComponent<Water>();
    water->_meshRenderer = Renderer("surface", waterMat);
    // Awake has already registered the component by the time AddComponent returns, so no frame
    // step is needed.
    EXPECT_EQ(Water::Current(), water);

    water->SetColor(Color::red, Color::blue);
    EXPECT_EQ(waterMat->GetColor("_DeepColor"), Color::red);
    EXPECT_EQ(waterMat->GetColor("_HighColor"), Color::blue);
    // No glass renderer is assigned yet, so its material must still read as unset.
    EXPECT_EQ(glassMat->GetColor("_DeepColor"), Color(0, 0, 0, 0));

    // A stack object works here because SetShadow hands the materials a pointer that never deletes
    // it.
    engine::Texture2D shadow(4, 4);
    water->SetGlassRenderer(Renderer("glass", glassMat));
    // The four numbers split into scale (2, 2) and offset (0.5, 0).
    water->SetShadow(&shadow, {2, 2, 0.5f, 0});
    for (auto* m : {waterMat.get(), glassMat.get()}) {
        EXPECT_EQ(m->GetTexture("_WaterShadowTex").get(), &shadow);
        EXPECT_EQ(m->GetTextureScale("_WaterShadowTex"), engine::Vector2(2, 2));
        EXPECT_EQ(m->GetTextureOffset("_WaterShadowTex"), engine::Vector2(0.5f, 0));
    }
    // True selects the fixed default pair, which can be compared exactly; a random pair could not.
    water->SetRandColor(true);
    EXPECT_EQ(glassMat->GetColor("_DeepColor"), ColorHolder::DefaultWaterColor().first);

    engine::Object::DestroyImmediate(water->gameObject());
    EXPECT_EQ(Water::Current(), nullptr);
}

// Replaces the liquid's own Update with constant wobble amounts, then calls UpdateProps to send
// them to the material. Both values are exact in binary, so the test can compare them with plain
// equality.
struct Wobble : Liquid {
    void Update() override {
        _wobbleAmountX = 0.25f;
        _wobbleAmountZ = -0.5f;
        UpdateProps();
    }
};

// The liquid writes its world position, its renderer's height and the wobble amounts.
TEST_F(TeamColourShaderTest, LiquidFeedsItsMaterial) {
    auto* go = engine::GameObject::Create("tank");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto mesh = std::make_shared<engine::Mesh>();
    // The two vertices span y from 0 to 3, which gives the expected height of 3; moving the object
    // does not change it.
    mesh->SetVertices({{0, 0, 0}, {1, 3, 1}});
    r->SetSharedMesh(mesh);
    go->AddComponent<Wobble>();
    go->transform()->SetPosition({1, 2, 3});
    // The properties are written from Update, so the mesh, position and component must all be in
    // place before this frame runs.
    StepFrame();
    engine::Material* m = r->material().get();
    EXPECT_EQ(m->GetVector("_Position"), engine::Vector4(1, 2, 3, 0));
    EXPECT_FLOAT_EQ(m->GetFloat("_BoundHeight"), 3.0f);
    EXPECT_EQ(m->GetFloat("_WobbleAmountX"), 0.25f);
    EXPECT_EQ(m->GetFloat("_WobbleAmountZ"), -0.5f);
}

}  // namespace
}  // namespace Tolvern
