#include "weapons/GunRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Tolvern::Weapon::GunRenderer;

class GunRendererTest : public engine::testing::EngineTest {};

// The second outline goes on the renderer's own copies of all three materials and off again;
// the shared materials other guns use stay untouched.
TEST_F(GunRendererTest, SecondOutlineOnOwnMaterialsOnly) {
    auto* go = engine::GameObject::Create("Gun");
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> shared;
    for (int i = 0; i < 3; ++i) shared.push_back(std::make_shared<engine::Material>(nullptr));
    mesh->SetSharedMaterials(shared);
    auto* gun = go->AddComponent<GunRenderer>();
    gun->_meshRenderer = mesh;
    gun->_secondOutlineScale = 0.7f;

    gun->SetSelected();
    ASSERT_EQ(mesh->materialCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(mesh->materials()[i]->GetFloat("_OutlineScale2"), 0.7f) << i;
        EXPECT_FLOAT_EQ(shared[i]->GetFloat("_OutlineScale2"), 0.0f) << i;
    }
    gun->SetUnSelected();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mesh->materials()[i]->GetFloat("_OutlineScale2"), 0.0f);
}

// A mesh authored with fewer materials is outlined as far as it reaches instead of crashing.
TEST_F(GunRendererTest, ShortMaterialArrayIsOutlinedAsFarAsItReaches) {
    auto* go = engine::GameObject::Create("Gun");
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterials({std::make_shared<engine::Material>(nullptr)});
    auto* gun = go->AddComponent<GunRenderer>();
    gun->_meshRenderer = mesh;
    gun->SetSelected();
    EXPECT_FLOAT_EQ(mesh->materials()[0]->GetFloat("_OutlineScale2"), 1.0f);
}

}  // namespace
