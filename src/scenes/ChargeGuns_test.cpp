// The charge-and-release explosive guns as their templates build them: aim, charge and release,
// the rocket's flight and blast onto the test platform, the bots' side and the damage bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "economy/GunSOAssets.h"
#include "engine/physics/Collider.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "scenes/WeaponContent.h"
#include "support/FakeBot.h"
#include "support/PaintLevel.h"
#include "weapons/Bazooka.h"
#include "weapons/BazookaAI.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/GrenadeGun.h"
#include "weapons/GrenadeGunAI.h"
#include "weapons/GrenadeGunProjectile.h"
#include "weapons/ProjectileHitHandler.h"
#include "weapons/ProjectilePool.h"
#include "weapons/WeaponAIFactory.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponRecharge.h"

namespace {

using namespace Tolvern;
using Scenes::WeaponContent;
using engine::Vector3;

class ChargeGunsTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        AddSlab(floor->go);
        content = std::make_unique<WeaponContent>(GunSOAssets::DefaultPath());
        engine::SceneManager::RegisterScene("ChargeGunsExtra", [](engine::Scene) {});
        engine::SceneManager::LoadScene("ChargeGunsExtra", engine::LoadSceneMode::Additive);
        Enable();
        aims = Scenes::BuildWeaponAim(nullptr);
    }
    void TearDown() override {
        content.reset();
        PaintLevelTest::TearDown();
    }
    // A gun of the type at `at`, facing +x, set up for Team1 at level 1 with a bot aim along
    // its own facing.
    template <class Gun>
    Gun* Make(WeaponType type, Vector3 at) {
        engine::GameObject* go = engine::Instantiate(engine::Template(WeaponContent::TemplateName(type)));
        if (!go) return nullptr;
        go->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, 90, 0));
        auto* gun = go->GetComponent<Gun>();
        gun->Init();
        if constexpr (std::is_same_v<Gun, Weapon::Bazooka>) {
            auto* aim = Weapon::WeaponAim::GetBazookaAim(false);
            aim->SetPlayerTransform(go->transform());
            gun->SetAim(aim);
        } else {
            auto* aim = Weapon::WeaponAim::GetGrenadeGunAim(false);
            aim->SetPlayerTransform(go->transform());
            gun->SetAim(aim);
        }
        gun->SetOwner(Team::Team1);
        gun->SetStats(1);
        gun->TryActivateWeapon();
        gun->template GetComponent<Weapon::ProjectileHitHandler>()->SetOwner(&holder);
        return gun;
    }
    int Pooled(WeaponType type) {
        engine::Transform* c = content->BulletPool(type)->container();
        int n = 0;
        for (int i = 0; i < c->childCount(); ++i) n += c->GetChild(i)->gameObject()->activeSelf() ? 0 : 1;
        return n;
    }
    std::unique_ptr<WeaponContent> content;
    engine::GameObject* aims = nullptr;
    testing_support::FakeBot holder;
};

// A drag's length sets the offset; a release in the drag's own frame fires at the minimum
// damage, one recharged aim frame raises it to 80 % of the way; a release while recharging
// only ends the aim. The rocket lands at the aimed point, paints the platform around it and
// comes back to its pool once.
TEST_F(ChargeGunsTest, BazookaAimsChargesAndBlastsThePlatform) {
    auto* gun = Make<Weapon::Bazooka>(WeaponType::Bazooka, {1, 1.5f, 8});
    ASSERT_NE(gun, nullptr);
    const float L = gun->MaxDamage();
    ASSERT_GT(L, 0);
    EXPECT_FLOAT_EQ(gun->MinDamage(), L * 0.5f);
    gun->AimWithDistance(30);
    EXPECT_FLOAT_EQ(gun->AimOffset(), 1);

    std::vector<Weapon::Projectile*> rockets;
    gun->OnSpawnProjectile.Add([&](Weapon::Projectile* p) { rockets.push_back(p); });
    const int pooled = Pooled(WeaponType::Bazooka);
    gun->OnStartDrag();
    gun->OnDrag(engine::Vector2(0.6f, 0.8f));
    EXPECT_FLOAT_EQ(gun->AimOffset(), 1);
    gun->OnStopDrag();  // the same frame: no aim update yet
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_FLOAT_EQ(rockets[0]->Damage(), gun->MinDamage());
    EXPECT_FALSE(gun->AimState.IsInState());

    // Recharging: the release only hides the aim.
    gun->OnStartDrag();
    StepFrame();
    gun->OnStopDrag();
    EXPECT_EQ(rockets.size(), 1u);
    EXPECT_FALSE(gun->AimState.IsInState());
    for (int i = 0; i < 240; ++i) {  // the holder ticks the recharge; the first rocket lands
        gun->WeaponRecharge()->TryRechrge();
        StepFrame();
    }
    ASSERT_TRUE(gun->WeaponRecharge()->IsRecharged);

    int died = 0;
    Vector3 blast;
    gun->OnStartDrag();
    gun->OnDrag(engine::Vector2(0.2f, 0));  // 6 + 0.2 x 19 = 9.8 ahead
    StepFrame();
    gun->OnStopDrag();
    ASSERT_EQ(rockets.size(), 2u);
    EXPECT_NEAR(rockets[1]->Damage(), gun->MinDamage() + (L - gun->MinDamage()) * 0.8f, 1e-4);
    auto* rocket = static_cast<Weapon::BazookaProjectile*>(rockets[1]);
    rocket->OnDied.Add([&](Weapon::Projectile* p) {
        ++died;
        blast = p->Position();
    });
    for (int i = 0; i < 240 && rocket->IsFlying(); ++i) StepFrame();
    EXPECT_FALSE(rocket->IsFlying());
    EXPECT_EQ(died, 1);
    // The aimed point, 0.5 above the floor (the aim's end offset), with what is left of the
    // lift on a flight shorter than the maximum.
    EXPECT_NEAR(blast.x, 10.8f, 0.05f);
    EXPECT_NEAR(blast.z, 8, 0.05f);
    EXPECT_NEAR(blast.y, 0.5f, 0.3f);
    EXPECT_GT(MaskAt(*floor, {10.8f, 0, 8}).a, 0);
    EXPECT_GT(CellsWith(static_cast<int>(Team::Team1) + 1), 0);
    StepFrames(2);
    EXPECT_EQ(Pooled(WeaponType::Bazooka), std::max(pooled, 2));
}

// The rocket's designed flight: aimed at the maximum distance it takes normalised time 1 and
// ends without lift; between F and 2F it flies below the straight line; an end equal to its
// start is refused without a number that is not finite reaching the transform.
TEST_F(ChargeGunsTest, RocketFlightAndRefusedRemoteRocket) {
    auto* go = engine::Instantiate(engine::Template("Bullet.Bazooka"));
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    auto* rocket = go->GetComponent<Weapon::BazookaProjectile>();
    auto* mover = go->GetComponent<BazookaProjectileMover>();
    mover->_moveSpeed = 1;
    mover->_startSpeed = 0.5f;
    mover->_startForceTime = 0.3f;
    mover->_heightOffset = 1;
    ASSERT_TRUE(rocket->Activate({0, 5, 0}, {20, 5, 0}, 3, 20));
    EXPECT_NEAR(mover->MoveDuration(), 1, 1e-5);
    EXPECT_NEAR(mover->PathAt(1), 1, 1e-5);
    rocket->Launch();
    float below = 0;
    int frames = 0;
    while (rocket->IsFlying() && frames < 200) {
        StepFrame();
        ++frames;
        if (rocket->IsFlying()) below = std::min(below, go->transform()->position().y - 5);
    }
    EXPECT_LT(below, -0.01f);  // the dip after the first phase
    EXPECT_NEAR(frames, 60, 2);  // 1 s of flight at 60 frames a second

    int died = 0;
    rocket->OnDied.Add([&](Weapon::Projectile*) { ++died; });
    logs().Clear();
    go->SetActive(true);
    EXPECT_FALSE(rocket->Activate({3, 3, 3}, {3, 3, 3}, 0, 20));
    rocket->Launch();
    StepFrames(3);
    EXPECT_FALSE(rocket->IsFlying());
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(logs().Contains("cannot fly; refused"));
    const Vector3 p = go->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// A blast over 12 colliders of the game layers reports 10; an object met by two of its
// colliders is reported once.
TEST_F(ChargeGunsTest, BlastReportsTenCollidersAndEachObjectOnce) {
    auto* go = engine::Instantiate(engine::Template("Bullet.Bazooka"));
    go->SetActive(true);
    auto* rocket = go->GetComponent<Weapon::BazookaProjectile>();
    const Vector3 at(50, 50, 50);
    auto* twice = engine::GameObject::Create("Twice");
    twice->SetLayer(Layers::TowerLayer());
    twice->transform()->SetPosition(at);
    twice->AddComponent<engine::SphereCollider>()->radius(0.5f);
    twice->AddComponent<engine::BoxCollider>();
    for (int i = 0; i < 12; ++i) {
        auto* t = engine::GameObject::Create("Target" + std::to_string(i));
        t->SetLayer(Layers::TurretLayer());
        t->transform()->SetPosition(at + Vector3(0.1f * static_cast<float>(i), 0, 1));
        t->AddComponent<engine::SphereCollider>()->radius(0.5f);
    }
    std::vector<engine::GameObject*> hits;
    rocket->OnHit.Add([&](Weapon::Projectile*, engine::GameObject* o) { hits.push_back(o); });
    ASSERT_TRUE(rocket->Activate(at, at + Vector3(5, 0, 0), 3, 20));
    rocket->Launch();
    rocket->Disable();
    EXPECT_EQ(std::count(hits.begin(), hits.end(), twice), 1);
    EXPECT_EQ(hits.size(), 9u);  // 10 colliders, two of them one object's
    rocket->Disable();           // ended already: no second blast
    EXPECT_EQ(hits.size(), 9u);

    // A target destroyed earlier in the frame is not hit again.
    go->SetActive(true);
    engine::Object::Destroy(twice);
    hits.clear();
    ASSERT_TRUE(rocket->Activate(at, at + Vector3(5, 0, 0), 3, 20));
    rocket->Disable();
    EXPECT_EQ(std::count(hits.begin(), hits.end(), twice), 0);
    EXPECT_FALSE(hits.empty());
}

// The token bonus raises the maximum by its share of the level damage and the minimum by the
// same times the minimum factor; the next level set-up puts both back.
TEST_F(ChargeGunsTest, DamageBonusRaisesTheChargeRangeUntilTheNextSetUp) {
    auto* gun = Make<Weapon::Bazooka>(WeaponType::Bazooka, {1, 1, 8});
    const float L = gun->MaxDamage(), min = gun->MinDamage();
    gun->IncreaseDamageByPercent(10);
    EXPECT_FLOAT_EQ(gun->MaxDamage(), L * 1.1f);
    EXPECT_FLOAT_EQ(gun->MinDamage(), min + L * 0.1f * 0.5f);
    EXPECT_TRUE(logs().Contains("Bazooka IncreaseDamage by"));
    gun->SetStats(1);
    EXPECT_FLOAT_EQ(gun->MaxDamage(), L);
    EXPECT_FLOAT_EQ(gun->MinDamage(), min);
}

// A bazooka bot is made by the factory; fighting an enemy beyond its range its aim goal is the
// gun's MaxDistance, and the aim closes on it; running, it aims into the far half of the range.
TEST_F(ChargeGunsTest, BazookaBotAimsByDistance) {
    auto* gun = Make<Weapon::Bazooka>(WeaponType::Bazooka, {1, 1, 8});
    holder.gun = gun;
    std::unique_ptr<Weapon::IWeaponAI> ai = Weapon::WeaponAIFactory::FactoryAI(WeaponType::Bazooka, &holder);
    auto* bazookaAI = dynamic_cast<Weapon::BazookaAI*>(ai.get());
    ASSERT_NE(bazookaAI, nullptr);
    ai->BotStartRun();
    EXPECT_GE(bazookaAI->TargetAimDistance(), 12.5f);
    EXPECT_LE(bazookaAI->TargetAimDistance(), 25);
    EXPECT_FLOAT_EQ(bazookaAI->CurrentDistance(), 6);
    for (int i = 0; i < 10; ++i) {
        bazookaAI->AimIdle();
        StepFrame();
    }
    EXPECT_GT(bazookaAI->CurrentDistance(), 6);
    EXPECT_LE(bazookaAI->CurrentDistance(), bazookaAI->TargetAimDistance());
    // A gun of another class is refused with one error, and the bot never fires it.
    auto* pistol = engine::Instantiate(engine::Template(WeaponContent::kPistolTemplate))->GetComponent<Weapon::Weapon>();
    testing_support::FakeBot other;
    other.gun = pistol;
    Weapon::BazookaAI wrong(&other, pistol);
    wrong.BotStartRun();
    wrong.UpdateAI();
    EXPECT_EQ(logs().Count("is not a Bazooka"), 1);
}

// Bots take the pooled bazooka in turn: each link gives the gun a bot aim and one shot-sound
// subscription; putting the gun back unlinks both, so nothing piles up.
TEST_F(ChargeGunsTest, BazookaTakenByBotsInTurnKeepsOneAimAndSubscription) {
    auto* gun = Make<Weapon::Bazooka>(WeaponType::Bazooka, {1, 1, 8});
    auto* linker = gun->GetComponent<Weapon::BazookaBotLinker>();
    ASSERT_NE(linker, nullptr);
    const int free = Weapon::WeaponAim::BazookaBotAimPool->Count();
    for (int i = 0; i < 50; ++i) {
        testing_support::FakeBot bot;
        linker->SetBot(&bot);
        linker->Link();
        EXPECT_NE(gun->Aim(), nullptr);
        EXPECT_EQ(gun->OnStartShoot.Count(), 2) << i;  // the owner events and the shot sound
        gun->DisableWeapon();
        EXPECT_EQ(gun->OnStartShoot.Count(), 0) << i;
    }
    EXPECT_EQ(Weapon::WeaponAim::BazookaBotAimPool->Count(), free);
}

// A grenade lobbed 10 ahead lands there, deals 80 % of the way from the minimum to the maximum
// damage even on a tap, and its blast paints a disc of its radius: the same picture every run.
// The grenade comes back to its pool once.
TEST_F(ChargeGunsTest, GrenadeBlastPaintsItsDisc) {
    auto* gun = Make<Weapon::GrenadeGun>(WeaponType::GrenadeGun, {1, 1.5f, 8});
    ASSERT_NE(gun, nullptr);
    std::vector<Weapon::Projectile*> shots;
    gun->OnSpawnProjectile.Add([&](Weapon::Projectile* p) { shots.push_back(p); });
    gun->OnStartDrag();
    gun->OnDrag(engine::Vector2(0.2f, 0.1f));
    StepFrame();
    gun->AimWithDistance(10);
    StepFrame();
    gun->OnStopDrag();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->Damage(), gun->MinDamage() + (gun->MaxDamage() - gun->MinDamage()) * 0.8f, 1e-4);
    auto* grenade = static_cast<Weapon::GrenadeGunProjectile*>(shots[0]);
    int died = 0;
    Vector3 at;
    grenade->OnDied.Add([&](Weapon::Projectile* p) {
        ++died;
        at = p->Position();
    });
    for (int i = 0; i < 120 && grenade->IsFlying(); ++i) StepFrame();
    EXPECT_EQ(died, 1);
    // At the landing point, or just before it where its sphere meets the floor.
    EXPECT_NEAR(at.x, 11, 0.3f);
    EXPECT_NEAR(at.y, 0, 0.3f);
    StepFrames(2);
    EXPECT_GT(MaskAt(*floor, {11, 0, 8}).a, 0);
    EXPECT_GT(CellsWith(static_cast<int>(Team::Team1) + 1), 0);

    engine::Texture2D picture(kSize, kSize);
    engine::RenderTexture::active = floor->paintable->GetMaskTexture(2).get();
    picture.ReadPixels(engine::Rect(0, 0, kSize, kSize), 0, 0);
    engine::RenderTexture::active = nullptr;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            engine::Color c = picture.GetPixel(x, y);
            picture.SetPixel(x, y, engine::Color(std::min(1.0f, c.r * 4), c.a, 0, 1));
        }
    const std::string golden = std::string(TOLVERN_SOURCE_DIR) + "/data/test/paint/grenade_blast_mask.png";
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

// The automatic grenade gun fires while held whatever its recharge says, each grenade landing
// within 5 of the aimed point; its circle is 5 + 0.5 x 3; releasing stops it without a shot.
TEST_F(ChargeGunsTest, AutomaticGrenadeGunFiresWhileHeld) {
    auto* gun = Make<Weapon::AutomaticGrenadeGun>(WeaponType::AutomaticGrenadeGun, {1, 1.5f, 8});
    ASSERT_NE(gun, nullptr);
    gun->WeaponRecharge()->IsRecharged = false;
    std::vector<Vector3> ends;
    gun->OnShoot.Add([&](Vector3, Vector3 end) { ends.push_back(end); });
    gun->OnStartDrag();
    EXPECT_TRUE(gun->IsShooting());
    StepFrames(60);
    gun->OnStopDrag();
    EXPECT_FALSE(gun->IsShooting());
    const std::size_t fired = ends.size();
    EXPECT_GE(fired, 2u);
    StepFrames(60);
    EXPECT_EQ(ends.size(), fired);
    const Vector3 aimed = gun->Aim()->GetPbSettings().EndPosition;
    for (const Vector3& e : ends) EXPECT_LE(Vector3(e.x - aimed.x, 0, e.z - aimed.z).magnitude(), 5.001f);
}

// A grenade bot is made by the factory and hands the uncapped fight goal to the gun, which
// clamps it into its range.
TEST_F(ChargeGunsTest, GrenadeBotIsMadeAndAimsByDistance) {
    auto* gun = Make<Weapon::GrenadeGun>(WeaponType::GrenadeGun, {1, 1.5f, 8});
    holder.gun = gun;
    auto ai = Weapon::WeaponAIFactory::FactoryAI(WeaponType::GrenadeGun, &holder);
    auto* grenadeAI = dynamic_cast<Weapon::GrenadeGunAI*>(ai.get());
    ASSERT_NE(grenadeAI, nullptr);
    ai->BotStartRun();
    EXPECT_GE(grenadeAI->TargetAimDistance(), 6);
    EXPECT_LE(grenadeAI->TargetAimDistance(), 20);
    for (int i = 0; i < 30; ++i) {
        ai->UpdateAI();
        StepFrame();
    }
    EXPECT_GT(gun->AimOffset(), 0);
    EXPECT_LE(gun->AimOffset(), 1);
}

// A remote grenade rebuilt from two points with no distance between them is refused.
TEST_F(ChargeGunsTest, RemoteGrenadeWithoutDistanceIsRefused) {
    auto* go = engine::Instantiate(engine::Template("Bullet.GrenadeGun"));
    go->SetActive(true);
    auto* grenade = go->GetComponent<Weapon::GrenadeGunProjectile>();
    int died = 0;
    grenade->OnDied.Add([&](Weapon::Projectile*) { ++died; });
    EXPECT_FALSE(grenade->Activate(Weapon::GrenadeGunAim::CalculateParabaloid({2, 1, 2}, {2, 4, 2}), 0, 0));
    grenade->Launch();
    StepFrames(2);
    EXPECT_FALSE(grenade->IsFlying());
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(logs().Contains("cannot fly; refused"));
    const Vector3 p = go->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
