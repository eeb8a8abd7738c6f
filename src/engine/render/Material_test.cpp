/*
 * Tests how material values are resolved, from a property block through the material to the
 * shader's defaults, and that copies and per-renderer instances do not write into their source.
 * The last test covers render textures: rounding on write, and when their storage counts as
 * created. The material tests share one registered shader with a colour, a float and a texture
 * property.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MaterialView.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The static registers the shader once, on the first call; later calls return the same pointer.
Shader* Lit() {
    static Shader* s = Shader::Register({"Test/Lit",
                                         {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                          {"_Gloss", ShaderPropertyType::Float, {0.5f, 0, 0, 0}},
                                          {"_MainTex", ShaderPropertyType::Texture, {}}},
                                         {},
                                         {"USE_SPECULAR"},
                                         nullptr});
    return s;
}

TEST(MaterialTest, ValuesFallBackToShaderDefaultsAndCopiesAreIndependent) {
    // The second string is built at run time, so ids must depend on the characters and not on the
    // literal's address.
    EXPECT_EQ(Shader::PropertyToID("_Position12"), Shader::PropertyToID(std::string("_Position") + "12"));
    EXPECT_NE(Shader::PropertyToID("_Position1"), Shader::PropertyToID("_Position12"));
    Material m(Lit());
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_EQ(m.GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(m.GetFloat("_Undeclared"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    // The shader does not declare this property, yet a value set for it must read back.
    m.SetInt("_Count", 7);
    EXPECT_EQ(m.GetInt("_Count"), 7);
    // Only the offset is set, so the scale must still read as 1, 1.
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    m.EnableKeyword("PAINT_DEATH_ON");
    // Enabling twice must leave a single entry.
    m.EnableKeyword("PAINT_DEATH_ON");
    EXPECT_EQ(m.shaderKeywords().size(), 1u);

    Material copy(m);
    copy.SetFloat("_Gloss", 0.9f);
    copy.DisableKeyword("PAINT_DEATH_ON");
    EXPECT_EQ(m.GetFloat("_Gloss"), 0.5f);
    EXPECT_TRUE(m.IsKeywordEnabled("PAINT_DEATH_ON"));
    EXPECT_FALSE(copy.IsKeywordEnabled("PAINT_DEATH_ON"));

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 1, 0, 1));
    // The block sets only the colour: the view takes that from the block, while the gloss falls
    // through the material to the shader's 0.5.
    MaterialView view(m, &block);
    EXPECT_EQ(view.GetColor(Shader::PropertyToID("_Color")), Color(0, 1, 0, 1));
    EXPECT_EQ(view.GetFloat(Shader::PropertyToID("_Gloss")), 0.5f);
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 1, 1, 1));
}

TEST(MaterialTest, AReservedPropertyReadsAsUnsetUntilSet) {
    Material m(Lit());
    // Covers each declared type and one undeclared name, since a reserved entry must not hide a
    // default or turn into a set zero.
    for (const char* name : {"_Color", "_Gloss", "_MainTex", "_Undeclared"}) m.ReserveProperty(Shader::PropertyToID(name));
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_EQ(m.GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(m.GetFloat("_Undeclared"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    // Through a view as well, with a block that sets one of them.
    MaterialPropertyBlock block;
    block.SetFloat("_Gloss", 0.25f);
    MaterialView view(m, &block);
    EXPECT_EQ(view.GetFloat(Shader::PropertyToID("_Gloss")), 0.25f);
    EXPECT_EQ(view.GetColor(Shader::PropertyToID("_Color")), Color(1, 1, 1, 1));
    m.SetFloat("_Gloss", 0.75f);
    m.ReserveProperty(Shader::PropertyToID("_Gloss"));  // a set value stays
    EXPECT_EQ(m.GetFloat("_Gloss"), 0.75f);
}

TEST(MaterialTest, RendererMaterialMakesOwnInstanceOnFirstAccess) {
    auto shared = std::make_shared<Material>(Lit());
    shared->name = "Floor";
    Renderer a, b;
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first access through a replaces its shared material with a copy; b still points to the
    // shared one.
    std::shared_ptr<Material> mine = a.material();
    EXPECT_NE(mine, shared);
    EXPECT_EQ(mine->name, "Floor (Instance)");
    EXPECT_EQ(a.material(), mine);  // only the first access copies
    mine->SetFloat("_Gloss", 0.1f);
    EXPECT_EQ(shared->GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(b.sharedMaterial(), shared);
}

TEST(MaterialTest, RenderTexturesRoundOnWriteAndRecreateAfterRelease) {
    RenderTexture rt(4, 2, 16);
    EXPECT_EQ(rt.depth(), 0);
    EXPECT_FALSE(rt.IsCreated());
    // Inputs are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and stores 128, 0.49
    // / 255 gives 0.49 and stores 0.
    const struct {
        float in;
        int stored;
    } cases[] = {{0.0f, 0}, {0.5f, 128}, {0.501f, 128}, {1.0f / 255 * 0.49f, 0}, {1.7f, 255}, {-3, 0}};
    for (const auto& c : cases) {
        rt.WriteTexel(1, 1, Color(c.in, 0, 0, 0));
        // Four channels per texel and four texels per row: texel (1, 1) starts at (1 * 4 + 1) * 4
        // = 20, its red channel.
        EXPECT_EQ(rt.texels()[(1 * 4 + 1) * 4], c.stored) << c.in;
    }
    EXPECT_TRUE(rt.IsCreated());
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    // A released texture reads as zero, and the Clear that follows creates it again.
    EXPECT_EQ(rt.GetTexel(1, 1), Color(0, 0, 0, 0));
    rt.Clear(Color(0, 1, 0, 0));
    EXPECT_TRUE(rt.IsCreated());
    EXPECT_EQ(rt.GetTexel(3, 1), Color(0, 1, 0, 0));
    EXPECT_EQ(RenderTexture(8, 8, 24).depth(), 24);
}

}  // namespace
}  // namespace engine
