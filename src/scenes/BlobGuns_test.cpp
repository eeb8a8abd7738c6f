// The blob guns as their templates build them: blobs that bounce on the test platform and
// paint where they land, end on a character or by age, and the big blobber's volley.
#include <gtest/gtest.h>

#include <memory>

#include "core/Layers.h"
#include "economy/GunSOAssets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "scenes/WeaponContent.h"
#include "support/FakeBot.h"
#include "support/PaintLevel.h"
#include "weapons/BigBlobber.h"
#include "weapons/BigBlobberAI.h"
#include "weapons/WeaponAIFactory.h"
#include "weapons/BloblobberBullet.h"
#include "weapons/MachineGun.h"
#include "weapons/ProjectileHitHandler.h"
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponRecharge.h"

namespace {

using namespace Tolvern;
using Scenes::WeaponContent;
using engine::Vector3;

class BlobGunsTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        AddSlab(floor->go);
        content = std::make_unique<WeaponContent>(GunSOAssets::DefaultPath());
        engine::SceneManager::RegisterScene("BlobGunsExtra", [](engine::Scene) {});
        engine::SceneManager::LoadScene("BlobGunsExtra", engine::LoadSceneMode::Additive);
        Enable();
    }
    void TearDown() override {
        content.reset();
        PaintLevelTest::TearDown();
    }
    // A blob from the bloblobber's pool, launched from `at` with `velocity` (no spread).
    Weapon::BloblobberBullet* Blob(Vector3 at, Vector3 velocity, float collisionAmount) {
        auto* blob = static_cast<Weapon::BloblobberBullet*>(content->BulletPool(WeaponType::Bloblobber)->Get());
        blob->_collisionAmount = collisionAmount;
        blob->SetTeam(Team::Team1);
        blob->SetPosition(at);
        blob->_rigidbody->velocity = velocity;
        blob->AllowContacts(true);
        return blob;
    }
    std::unique_ptr<WeaponContent> content;
};

// With _collisionAmount 2 a blob splashes on its first two landings and ends, with a final
// splash, on the third; each landing reports a hit on the platform (its gun's hit handling
// paints there: the volley below).
TEST_F(BlobGunsTest, BlobBouncesPaintsAndEndsOnTheThirdLanding) {
    auto* blob = Blob({3, 8, 8}, {1, 0, 0}, 2);
    int hits = 0, died = 0;
    blob->OnHit.Add([&](Weapon::Projectile*, engine::GameObject* o) {
        EXPECT_EQ(o, floor->go);
        ++hits;
    });
    blob->OnDied.Add([&](Weapon::Projectile*) { ++died; });
    for (int i = 0; i < 240 && died == 0; ++i) StepFrame();
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(blob->Bounces(), 2);
    EXPECT_FALSE(blob->gameObject()->activeSelf());  // back in its pool
    EXPECT_FALSE(blob->ContactsAllowed());
}

// A blob that meets a character ends at once with a hit on it, whatever its bounces; one that
// falls off the level ends by its life time, silently, and is back in its pool.
TEST_F(BlobGunsTest, BlobEndsOnACharacterOrByAge) {
    auto* character = engine::GameObject::Create("Character");
    character->SetLayer(Layers::CharacterLayer());
    character->transform()->SetPosition({6, 1, 8});
    auto* box = character->AddComponent<engine::BoxCollider>();
    box->size({1, 2, 1});
    box->isTrigger(true);
    auto* blob = Blob({4, 1.2f, 8}, {4, 0, 0}, 5);
    engine::GameObject* hit = nullptr;
    blob->OnHit.Add([&](Weapon::Projectile*, engine::GameObject* o) { hit = o; });
    for (int i = 0; i < 60 && blob->gameObject()->activeSelf(); ++i) StepFrame();
    EXPECT_EQ(hit, character);
    EXPECT_FALSE(blob->gameObject()->activeSelf());

    auto* lost = Blob({-20, 5, -20}, {0, 0, 0}, 2);  // off the level: it falls for ever
    int died = 0;
    lost->OnDied.Add([&](Weapon::Projectile*) { ++died; });
    StepFrames(static_cast<int>(lost->_lifeTime * 60) + 5);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(lost->gameObject()->activeSelf());
}

// Spread ranges of 0 launch every blob with exactly the shoot force along the barrel; the big
// blobber's volley raises the spawn and shot events once per blob and the start once, and a
// release without a drag start still fires when recharged.
TEST_F(BlobGunsTest, SpawnerAndBigBlobberVolley) {
    engine::GameObject* go = engine::Instantiate(engine::Template(WeaponContent::TemplateName(WeaponType::BigBlobber)));
    ASSERT_NE(go, nullptr);
    go->transform()->SetPositionAndRotation({1, 1.5f, 8}, engine::Quaternion::Euler(0, 0, 0));
    auto* gun = go->GetComponent<Weapon::BigBlobber>();
    gun->Init();
    gun->SetOwner(Team::Team1);
    gun->SetStats(1);
    gun->TryActivateWeapon();
    auto* spawner = go->GetComponentInChildren<Weapon::BloblobberProjectileSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->_directionRange = 0;
    spawner->_forceRange = 0;
    int spawned = 0, shots = 0, starts = 0;
    gun->OnSpawnProjectile.Add([&](Weapon::Projectile* p) {
        ++spawned;
        EXPECT_NEAR((p->Velocity - spawner->_barrelTransform->forward() * spawner->_shootForce).magnitude(), 0, 1e-3);
        EXPECT_FLOAT_EQ(p->Damage(), gun->Damage());
    });
    gun->OnShoot.Add([&](Vector3, Vector3) { ++shots; });
    gun->OnStartShoot.Add([&] { ++starts; });
    gun->WeaponRecharge()->IsRecharged = true;
    gun->OnStopDrag();
    EXPECT_EQ(spawned, gun->_bulletsPerShoot);
    EXPECT_EQ(shots, gun->_bulletsPerShoot);
    EXPECT_EQ(starts, 1);
    StepFrames(240);
    EXPECT_GT(PaintedTexels(*floor), 0);
}

// A big-blobber bot is made by the factory and, running, fires volleys in the shotgun's rhythm.
TEST_F(BlobGunsTest, BigBlobberBotFiresVolleys) {
    engine::GameObject* go = engine::Instantiate(engine::Template(WeaponContent::TemplateName(WeaponType::BigBlobber)));
    go->transform()->SetPosition({1, 1.5f, 8});
    auto* gun = go->GetComponent<Weapon::BigBlobber>();
    gun->Init();
    gun->SetOwner(Team::Team1);
    gun->SetStats(1);
    gun->TryActivateWeapon();
    testing_support::FakeBot bot;
    bot.gun = gun;
    auto ai = Weapon::WeaponAIFactory::FactoryAI(WeaponType::BigBlobber, &bot);
    ASSERT_NE(dynamic_cast<Weapon::BigBlobberAI*>(ai.get()), nullptr);
    int volleys = 0;
    gun->OnStartShoot.Add([&] { ++volleys; });
    ai->BotStartRun();
    for (int i = 0; i < 600; ++i) {
        gun->WeaponRecharge()->TryRechrge();
        ai->UpdateAI();
        StepFrame();
    }
    EXPECT_GE(volleys, 2);
}

}  // namespace
