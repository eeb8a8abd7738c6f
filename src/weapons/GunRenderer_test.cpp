#include "weapons/GunRenderer.h"

#include "core/Colors/ColorHolder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponRenderer.h"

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

namespace {

using namespace Tolvern;

engine::MeshRenderer* Mesh(const char* name, int materials) {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> m;
    for (int i = 0; i < materials; ++i) m.push_back(std::make_shared<engine::Material>(nullptr));
    r->SetSharedMaterials(m);
    return r;
}

class TeamColoursTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ColorHolder::LoadDefault();
        engine::Random::InitState(11);
        ColorHolder::RanndomizeColors(4);
    }
};

// A pistol takes its team's slot colour of this match on its second material only; the gun
// mesh renderer takes the pour colours on materials 0 and 2 and ends with the second outline
// off; a machine gun selected then unselected has both outlines at 0.
TEST_F(TeamColoursTest, RenderersWearTheMatchColourOfTheirTeamsSlot) {
    const TeamColors& slot = ColorHolder::RandomizedTeam(Team::Team2);
    auto* pistol = engine::GameObject::Create("Pistol")->AddComponent<Weapon::PistolRenderer>();
    pistol->_mainRenderer = Mesh("PistolMesh", 2);
    pistol->SetTeamColor(Team::Team2);
    EXPECT_EQ(pistol->_mainRenderer->materials()[1]->GetColor("_Color"), slot.Gun);
    EXPECT_NE(pistol->_mainRenderer->materials()[0]->GetColor("_Color"), slot.Gun);

    auto* gun = engine::GameObject::Create("Gun")->AddComponent<Weapon::GunRenderer>();
    gun->_meshRenderer = Mesh("GunMesh", 3);
    gun->SetSelected();
    gun->SetTeamColor(Team::Team2);
    for (int i : {0, 2}) EXPECT_EQ(gun->_meshRenderer->materials()[i]->GetColor("_Color"), slot.Pour.Color) << i;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(gun->_meshRenderer->materials()[i]->GetFloat("_OutlineScale2"), 0) << i;
        EXPECT_FLOAT_EQ(gun->_meshRenderer->materials()[i]->GetFloat("_OutlineScale"), 0.33f) << i;
    }

    auto* machineGun = engine::GameObject::Create("MachineGun")->AddComponent<Weapon::MachineGunRenderer>();
    machineGun->_mainRenderer = Mesh("Main", 1);
    machineGun->_barrelRenderer = Mesh("Barrel", 1);
    machineGun->_liquidRenderer = Mesh("Liquid", 1);
    machineGun->SetTeamColor(Team::Team2);
    EXPECT_EQ(machineGun->_liquidRenderer->material()->GetColor("_UpColor"), slot.Liquid.UpColor);
    machineGun->SetSelected();
    EXPECT_FLOAT_EQ(machineGun->_barrelRenderer->material()->GetFloat("_OutlineScale2"), 1);
    machineGun->SetUnSelected();
    EXPECT_FLOAT_EQ(machineGun->_mainRenderer->material()->GetFloat("_OutlineScale2"), 0);
    EXPECT_FLOAT_EQ(machineGun->_barrelRenderer->material()->GetFloat("_OutlineScale2"), 0);
}

// A target point under a turning parent keeps its own rotation and closes on a still
// shooter's, ending close to it and then holding still. The turn stops once the two rotations'
// dot exceeds 0.999999, which in single precision is about 0.16 degrees apart.
TEST_F(TeamColoursTest, TargetPointTrailsItsShooter) {
    auto* parent = engine::GameObject::Create("Gun")->transform();
    auto* point = engine::GameObject::Create("Point");
    point->transform()->SetParent(parent, false);
    auto* shooter = engine::GameObject::Create("Shooter")->transform();
    shooter->SetRotation(engine::Quaternion::Euler(0, 60, 0));
    point->SetActive(false);
    point->AddComponent<Weapon::GunTargetPoint>()->_shooterTransform = shooter;
    point->SetActive(true);
    StepFrame();
    const float first = engine::Quaternion::Angle(point->transform()->rotation(), shooter->rotation());
    EXPECT_LT(first, 60);
    EXPECT_GT(first, 55);  // about three frame times of the gap
    parent->SetRotation(engine::Quaternion::Euler(0, -90, 0));
    StepFrames(600);
    const engine::Quaternion settled = point->transform()->rotation();
    EXPECT_LT(engine::Quaternion::Angle(settled, shooter->rotation()), 0.2f);
    StepFrames(10);
    EXPECT_LT(engine::Quaternion::Angle(point->transform()->rotation(), settled), 1e-3f);
}

}  // namespace
