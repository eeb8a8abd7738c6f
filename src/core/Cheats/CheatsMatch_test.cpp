#include <gtest/gtest.h>

#include <algorithm>

#include "core/Cheats/DebugMenu.h"
#include "economy/GunSOAssets.h"
#include "paint/Stream/MeshPourPaint.h"
#include "scenes/WeaponContent.h"
#include "weapons/BloblobberBullet.h"
#include "weapons/MachineBullet.h"
#include "weapons/PaintRoller.h"
#include "weapons/MachineBulletPool.h"
#include "weapons/Weapon.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/RBBox.h"
#include "scenes/RoyalBattleTemplates.h"
#include "support/PlayerLevel.h"
#include "ui/TeamMatchResult2.h"

namespace {

using namespace engine;
using namespace engine::testing;

class CheatsBoxesTest : public EngineTest {
protected:
    static GameObject* Node(GameObject* parent, const char* name) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

// The box cheats: break every box and freeze its pieces; flip the pieces of a box list between
// frozen and free; freeze a box's pieces and show it.
TEST_F(CheatsBoxesTest, BreakAllAndFreezeOrFreeThePieces) {
    auto* cheats = GameObject::Create("Cheats")->AddComponent<Tolvern::CheatsBRBox>();

    GameObject* boxes = Node(nullptr, "Boxes");
    GameObject* box = Node(boxes, "Box");
    auto* piece = Node(Node(box, "Shards"), "Shard")->AddComponent<Rigidbody>();
    cheats->EnableAllChildren(boxes);
    EXPECT_TRUE(cheats->state);
    EXPECT_TRUE(piece->isKinematic);
    cheats->EnableAllChildren(boxes);
    EXPECT_FALSE(piece->isKinematic);

    GameObject* hidden = Node(nullptr, "Hidden");
    auto* shard = Node(hidden, "Shard")->AddComponent<Rigidbody>();
    hidden->SetActive(false);
    cheats->ChangeBoxScale(hidden);
    EXPECT_TRUE(cheats->state);
    EXPECT_TRUE(shard->isKinematic);
    EXPECT_TRUE(hidden->activeSelf());

    Tolvern::Scenes::RegisterRoyalBattleTemplates();
    std::vector<Tolvern::RBBox*> broken;
    Tolvern::RBBox::OnLootboxDestroyed.Add([&](Tolvern::RBBox* b) { broken.push_back(b); });
    GameObject* real = Instantiate(Template(Tolvern::Scenes::kRBBoxTemplate));
    real->SetActive(true);
    auto* realPiece = Node(real, "Extra")->AddComponent<Rigidbody>();
    cheats->DestroyAll();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], real->GetComponent<Tolvern::RBBox>());
    EXPECT_TRUE(realPiece->isKinematic);
}

// The poison look's prototype: rings start closed at the outer radius; halfway to the peak
// radius an emitter shown there opens a quarter of its arc (InQuad of 0.5 is 0.25), turned
// back by half of it; one not yet shown stays closed; the skull emitter fills in inside the peak.
TEST_F(CheatsBoxesTest, PoisonLookOpensTheRingsAsTheZoneCloses) {
    auto* rig = GameObject::Create("Poison")->AddComponent<Tolvern::PoisonTest>();
    ParticleSystem* rings[4];
    for (int i = 0; i < 4; ++i) {
        rings[i] = Node(nullptr, "Ring")->AddComponent<ParticleSystem>();
        rig->_poisonParticles[i]._particleSystem = rings[i];
        rig->_poisonParticles[i]._showRadius = i == 3 ? 40 : 100;
    }
    rings[1]->transform()->SetLocalScale({2, 2, 2});
    rig->_skullParticles = Node(nullptr, "Skulls")->AddComponent<ParticleSystem>();
    rig->Init();
    EXPECT_EQ(rings[2]->shape.rotation.z, 225);
    EXPECT_EQ(rings[0]->shape.arc, 0);
    EXPECT_EQ(rings[0]->shape.radius, rig->_maxRadius);

    const float half = (71.6f + 51) / 2;
    rig->SetRadius(half);
    EXPECT_FLOAT_EQ(rings[0]->shape.arc, 22.5f);
    EXPECT_FLOAT_EQ(rings[0]->shape.rotation.z, 45 - 11.25f);
    EXPECT_FLOAT_EQ(rings[1]->shape.radius, half / 2);
    EXPECT_NEAR(rings[0]->emission.rateOverTime, 0.25f * 2 * 3.14159265f * half * 10, 0.01f);
    EXPECT_EQ(rings[3]->shape.arc, 0);
    EXPECT_EQ(rings[3]->emission.rateOverTime, 0);
    rig->SetRadius(25.5f);
    EXPECT_FLOAT_EQ(rig->_skullParticles->shape.radiusThickness, 0.5f);
    EXPECT_FLOAT_EQ(rig->_skullParticles->emission.rateOverTime, 0.05f);
    EXPECT_FLOAT_EQ(rings[3]->shape.arc, 90);
}

class CheatsAsPlayerTest : public PlayerLevelTest {};

// "As the player" is the player's own team, not a fixed one: a player of the third team sees
// the third team's win.
TEST_F(CheatsAsPlayerTest, WinResultShowsThePlayersOwnTeam) {
    point->SetTeam(Tolvern::Team::Team3);
    player->Spawn(point, nullptr, 0);
    ASSERT_EQ(player->Team(), Tolvern::Team::Team3);
    auto* go = GameObject::Create("WinCheat");
    auto* cheat = go->AddComponent<Tolvern::CheatsWinField>();
    cheat->_teamMatchResult = go->AddComponent<Tolvern::TeamMatchResult2>();
    cheat->ToggleWinResultAsPlayer();
    ASSERT_TRUE(cheat->_teamMatchResult->IsShown());
    EXPECT_EQ(cheat->_teamMatchResult->WinTeam(), Tolvern::Team::Team3);
    EXPECT_EQ(Tolvern::CheatsPlayerTeam(), Tolvern::Team::Team3);
}

// The machine-gun bullet rig: a bullet every `_frequency` seconds, each back in the pool (and
// switched off) once it has aged out, so over two seconds of shots the pool stays small.
TEST_F(CheatsBoxesTest, MachineRigShootsAtItsFrequencyAndReturnsAgedBullets) {
    Templates::Register("RigMachineBullet", [] {
        auto* go = GameObject::Create("MachineBullet");
        go->AddComponent<Tolvern::Weapon::MachineBullet>();
        return go;
    });
    GameObject* gun = GameObject::Create("Gun");
    Tolvern::Weapon::MachineBulletPool pool(Template("RigMachineBullet"), 1, nullptr, gun->transform());
    auto* rig = GameObject::Create("Rig")->AddComponent<Tolvern::MachineTest>();
    rig->_frequency = 0.25f;
    rig->_pool = &pool;
    StepFrames(15, 1.0 / 60.0);  // 0.25 s: the first shot
    ASSERT_EQ(rig->_bullets.size(), 1u);
    Tolvern::Weapon::MachineBullet* first = rig->_bullets[0];
    EXPECT_TRUE(first->gameObject()->activeSelf());
    StepFrames(105, 1.0 / 60.0);  // 2 s in all: eight shots
    EXPECT_GE(rig->_bullets.size(), 1u);
    EXPECT_LE(rig->_bullets.size(), 4u);
    for (auto* b : rig->_bullets) EXPECT_TRUE(b->gameObject()->activeSelf());
    int outOfTheRig = 0;
    for (auto* b : engine::FindObjectsOfType<Tolvern::Weapon::MachineBullet>(true))
        if (std::count(rig->_bullets.begin(), rig->_bullets.end(), b) == 0) {
            ++outOfTheRig;
            EXPECT_FALSE(b->gameObject()->activeSelf());
        }
    // Every bullet out of the rig waits in the pool's queue; few were ever made.
    EXPECT_EQ(outOfTheRig, pool.Count());
    EXPECT_LE(outOfTheRig + static_cast<int>(rig->_bullets.size()), 5);
}

class WeaponRigTest : public PaintLevelTest {};

// The weapon test scene: a gun under an activator fires for its team at level 1 from the
// start; the scene's stream tubes end up under one kinematic body.
TEST_F(WeaponRigTest, TheActivatedGunIsReadyForItsTeamAndTheTubesAreGathered) {
    Tolvern::Scenes::WeaponContent content(Tolvern::GunSOAssets::DefaultPath());
    GameObject* rig = GameObject::Create("Rig");
    GameObject* gunObject = Instantiate(Template(Tolvern::Scenes::WeaponContent::kPistolTemplate));
    ASSERT_NE(gunObject, nullptr);
    gunObject->transform()->SetParent(rig->transform(), false);
    GameObject* tube = Instantiate(Template(Tolvern::Scenes::WeaponContent::kPourTubeTemplate));
    ASSERT_NE(tube, nullptr);
    auto* setup = GameObject::Create("Setup")->AddComponent<Tolvern::SetupWeaponTest>();
    ASSERT_NE(setup->AddWeaponActivator(rig), nullptr);
    StepFrames(2);
    auto* gun = gunObject->GetComponent<Tolvern::Weapon::Weapon>();
    EXPECT_TRUE(gun->IsActivated());
    EXPECT_EQ(gun->OwnerTeam, Tolvern::Team::Team2);
    GameObject* container = GameObject::Find("pourContainer");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(container->GetComponent<Rigidbody>()->isKinematic);
    // The tube the scene had at the start (the gun makes its own later).
    auto* pour = tube->GetComponentInChildren<Tolvern::MeshPourPaint>(true);
    ASSERT_NE(pour, nullptr);
    EXPECT_EQ(pour->transform()->parent(), container->transform());
}

// Under the rig's activator the hold-to-fire rifle fires from the start for its team, and the
// roller starts rolling.
TEST_F(WeaponRigTest, ActivatedHoldToFireGunsFireOnTheirOwn) {
    Tolvern::Scenes::WeaponContent content(Tolvern::GunSOAssets::DefaultPath());
    auto* setup = GameObject::Create("Setup")->AddComponent<Tolvern::SetupWeaponTest>();
    int shots = 0;
    Tolvern::Weapon::Weapon* guns[2] = {};
    const Tolvern::WeaponType types[] = {Tolvern::WeaponType::AutomaticSniperRifle, Tolvern::WeaponType::Roller};
    for (int i = 0; i < 2; ++i) {
        GameObject* rig = GameObject::Create("Rig");
        // The hold-to-fire rifle is kept out of the pool, under its own name.
        GameObject* gunObject = Instantiate(Template(
            i == 0 ? Tolvern::Scenes::WeaponContent::ExtraTemplateName("AutomaticSniperRifle")
                   : Tolvern::Scenes::WeaponContent::TemplateName(types[i])));
        ASSERT_NE(gunObject, nullptr);
        gunObject->transform()->SetParent(rig->transform(), false);
        ASSERT_NE(setup->AddWeaponActivator(rig), nullptr);
        guns[i] = gunObject->GetComponent<Tolvern::Weapon::Weapon>();
    }
    guns[0]->OnShoot.Add([&](engine::Vector3, engine::Vector3) { ++shots; });
    StepFrames(60);
    EXPECT_EQ(guns[0]->OwnerTeam, Tolvern::Team::Team2);
    EXPECT_GE(shots, 3);
    auto* roller = dynamic_cast<Tolvern::Weapon::PaintRoller*>(guns[1]);
    ASSERT_NE(roller, nullptr);
    EXPECT_TRUE(roller->IsPainting());
}

// The bloblobber rig: a volley of five blobs at its period, then no more until the next
// start; every blob that ends is back in the rig's pool.
TEST_F(WeaponRigTest, BlobVolleyFiresItsCountAndTakesItsBlobsBack) {
    Tolvern::Scenes::WeaponContent content(Tolvern::GunSOAssets::DefaultPath());
    GameObject* go = GameObject::Create("BlobRig");
    go->SetActive(false);
    go->transform()->SetPosition({0, 3, 0});
    auto* rig = go->AddComponent<Tolvern::BloblobberShooterTest>();
    rig->_bullets._prefab = Template("Bullet.Bloblobber");
    rig->_bullets._count = 3;
    go->SetActive(true);
    EXPECT_EQ(rig->_bullets.Count(), 3);
    rig->StartVolley();
    StepFrames(60);
    EXPECT_EQ(rig->ShotsFired(), 5);
    EXPECT_FALSE(rig->VolleyRunning());
    StepFrames(360);  // every blob's life has run out
    EXPECT_EQ(rig->ShotsFired(), 5);
    EXPECT_EQ(rig->_bullets.Count(), 5);  // three made at the start, two when it ran dry
}

}  // namespace
