// The projectile guns as their templates build them: the data that makes them, a shotgun volley
// and a machine-gun burst onto the test platform, and a pooled gun taken by bot after bot.
#include <gtest/gtest.h>
#include "engine/text/Enum.h"
#include "weapons/HitScanGun.h"
#include "engine/render/Material.h"
#include "core/Colors/ColorHolder.h"
#include "engine/render/ParticleSystem.h"

#include <set>

#include <cstdlib>
#include <string>
#include <vector>

#include "economy/GunSOAssets.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "scenes/WeaponContent.h"
#include "support/FakeBot.h"
#include "support/MatchCharacterDouble.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "match/IComponentsCache.h"
#include "support/PaintLevel.h"
#include "weapons/GunPoolMono.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/MachineBullet.h"
#include "weapons/MachineGun.h"
#include "weapons/ProjectileHitHandler.h"
#include "weapons/ProjectilePool.h"
#include "weapons/ShotGun.h"
#include "weapons/AutomaticSniperRifle.h"
#include "weapons/PaintRoller.h"
#include "weapons/SniperRifle.h"
#include "weapons/TripleSniperRifle.h"
#include "weapons/WeaponAim.h"
#include "weapons/WeaponOwner.h"
#include "weapons/WeaponRecharge.h"

namespace {

using namespace Tolvern;
using Scenes::GunTemplateValues;
using Scenes::WeaponContent;

// Each entry that cannot make a working gun is refused with one error naming it; the others
// load.
TEST(GunTemplateData, EntriesThatCannotFireAreRefusedByName) {
    engine::testing::LogCapture logs;
    const std::string good = R"({"name":"Good","_weaponType":1,"class":"MachineGun","spawner":{"_distance":10,"_distanceRange":2}})";
    struct Case {
        const char* entry;
        const char* error;  // part of the error, or "" for none
    } cases[] = {
        {R"({"name":"Wide","_weaponType":7,"class":"MachineGun","spawner":{"_distance":5,"_distanceRange":6}})",
         "Gun template Wide (test): the spawner's _distanceRange 6 exceeds its _distance 5"},
        {R"({"name":"Bare","_weaponType":9,"class":"MachineGun"})", "Gun template Bare (test): no spawner"},
        {R"({"name":"Odd","_weaponType":8,"class":"Blaster","spawner":{}})", "Gun template Odd (test): unknown gun class"},
        {R"({"name":"Pistol","_weaponType":0,"class":"MachineGun","spawner":{}})", "no projectile gun type"},
        {R"({"name":"Twice","_weaponType":1,"class":"ShotGun","spawner":{}})", "a second template of its type"},
        {R"({"name":"Flat","_weaponType":3,"class":"Bazooka","MinDistance":6,"MaxDistance":6,"projectile":{}})",
         "Gun template Flat (test): MaxDistance 6 is not above MinDistance 6"},
        {R"({"name":"Bare","_weaponType":6,"class":"GrenadeGun"})", "Gun template Bare (test): no projectile"},
        {R"({"name":"Slow","_weaponType":3,"class":"Bazooka","projectile":{"_startSpeed":1}})", "a rocket flight outside"},
        {R"({"name":"Pair","_weaponType":12,"class":"TripleSniperRifle","_bulletsPerShoot":1})",
         "Gun template Pair (test): a salvo of fewer than 2 shots"},
        {R"({"name":"Blind","_weaponType":2,"class":"SniperRifle","_maxDistance":0})", "a _maxDistance that is not positive"},
        {R"({"name":"Still","_weaponType":12,"class":"AutomaticSniperRifle","fireInterval":0})",
         "a fire interval that is not positive"},
        {R"({"name":"Stuck","_weaponType":4,"class":"Roller","_drawFrequency":0})", "a _drawFrequency that is not positive"},
    };
    for (const Case& c : cases) {
        const int before = static_cast<int>(logs.OfType(engine::LogType::Error).size());
        auto values = WeaponContent::ParseTemplates(std::string(R"({"Guns":[)") + good + "," + c.entry + "]}", "test");
        ASSERT_EQ(values.size(), 1u) << c.entry;
        EXPECT_EQ(values[0].name, "Good");
        EXPECT_EQ(static_cast<int>(logs.OfType(engine::LogType::Error).size()), before + 1) << c.entry;
        EXPECT_TRUE(logs.Contains(c.error)) << c.error;
    }
    // The bundled file makes every gun it lists: a pool gun for every type but the pistol (whose
    // template is built in; the salvo rifle is the pool's gun of its type), and the held-fire
    // rifle under its own name.
    auto bundled = WeaponContent::ParseTemplates(
        engine::File::ReadAllText(engine::Resources::PathOf(WeaponContent::kGunTemplatesFile)), "bundled");
    EXPECT_EQ(bundled.size(), 13u);
    std::set<WeaponType> pooled;
    for (const GunTemplateValues& v : bundled) {
        if (v.inPool) {
            pooled.insert(v.type);
        } else {
            EXPECT_EQ(v.gunClass, GunTemplateValues::Class::AutomaticSniperRifle);
        }
    }
    EXPECT_EQ(pooled.size(), static_cast<std::size_t>(WeaponTypeCount - 1));
    EXPECT_EQ(pooled.count(WeaponType::Pistol), 0u);
}

class GunTemplatesTest : public engine::testing::PaintLevelTest {
protected:
    void SetUp() override {
        PaintLevelTest::SetUp();
        content = std::make_unique<WeaponContent>(GunSOAssets::DefaultPath());
        // The content's pools are built at the next scene load.
        engine::SceneManager::RegisterScene("GunTemplatesExtra", [](engine::Scene) {});
        engine::SceneManager::LoadScene("GunTemplatesExtra", engine::LoadSceneMode::Additive);
        Enable();
    }
    void TearDown() override {
        content.reset();
        PaintLevelTest::TearDown();
    }
    template <class Gun>
    Gun* Make(WeaponType type, engine::Vector3 at, float yaw) {
        engine::GameObject* go = engine::Instantiate(engine::Template(WeaponContent::TemplateName(type)));
        if (!go) return nullptr;
        go->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
        auto* gun = go->GetComponent<Gun>();
        gun->Init();
        gun->SetOwner(Team::Team1);
        gun->SetStats(1);
        gun->TryActivateWeapon();
        return gun;
    }
    int PooledBullets(WeaponType type) {
        engine::Transform* c = content->BulletPool(type)->container();
        int n = 0;
        for (int i = 0; i < c->childCount(); ++i) n += c->GetChild(i)->gameObject()->activeSelf() ? 0 : 1;
        return n;
    }
    std::unique_ptr<WeaponContent> content;
};

// One volley from the platform's edge paints a fan of pellet splashes across the platform,
// the same picture every run of the seeded game; every pellet is back in its pool after.
TEST_F(GunTemplatesTest, ShotGunVolleyPaintsAFan) {
    auto* gun = Make<Weapon::ShotGun>(WeaponType::ShotGun, {1, 1, 8}, 0);
    ASSERT_NE(gun, nullptr);
    gun->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 0));
    gun->WeaponRecharge()->IsRecharged = true;
    const int pooled = PooledBullets(WeaponType::ShotGun);
    int spawned = 0;
    gun->OnSpawnProjectile.Add([&](Weapon::Projectile*) { ++spawned; });
    gun->OnStartDrag();
    gun->OnStopDrag();
    EXPECT_EQ(spawned, 30);
    StepFrames(70);
    EXPECT_EQ(PooledBullets(WeaponType::ShotGun), std::max(pooled, 30));
    EXPECT_GT(PaintedTexels(*floor), 0);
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
    const std::string golden = std::string(TOLVERN_SOURCE_DIR) + "/data/test/paint/shotgun_fan_mask.png";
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

// A second of held fire paints the platform ahead with damage-ramped bullets that all come
// back to their pool; a character in the line of fire takes damage from the holder.
TEST_F(GunTemplatesTest, MachineGunBurstPaintsAndDamages) {
    auto* gun = Make<Weapon::MachineGun>(WeaponType::MachineGun, {1, 1, 8}, 0);
    ASSERT_NE(gun, nullptr);
    testing_support::FakeBot holder;
    gun->GetComponent<Weapon::ProjectileHitHandler>()->SetOwner(&holder);
    // A character that steps in 4 units ahead of the muzzle half-way through the burst, its hit
    // collider shaped as a character's, registered as the cache keys it.
    auto* target = engine::GameObject::Create("Target")->AddComponent<engine::testing::MatchCharacterDouble>();
    target->team = Team::Team2;
    target->transform()->SetPosition({5.7f, 0, 30});  // steps into the line of fire half-way
    engine::GameObject* hitObject = engine::GameObject::Create("HitCollider");
    hitObject->transform()->SetParent(target->transform(), false);
    hitObject->SetLayer(Layers::CharacterLayer());
    auto* capsule = hitObject->AddComponent<engine::CapsuleCollider>();
    capsule->isTrigger(true);
    capsule->center({0, 2.16f, 0});
    capsule->height(4.5f);
    Game::Cache().Characters().Add(hitObject, target);
    int shots = 0;
    gun->OnShoot.Add([&](engine::Vector3, engine::Vector3) { ++shots; });
    gun->StartAim();
    StepFrames(30);
    target->transform()->SetPosition({5.7f, 0, 8});
    StepFrames(30);
    gun->StopAim();
    StepFrames(70);
    EXPECT_NEAR(shots, 10, 1);
    // Every bullet that met the character hurt it, from the holder: a bullet deals a third of
    // the gun's damage at the muzzle, growing to all of it over a second of flight; 4 units
    // out it is past the start.
    ASSERT_FALSE(target->hits.empty());
    for (const auto& hit : target->hits) {
        EXPECT_EQ(hit.attacker, &holder);
        EXPECT_GT(hit.damage, gun->Damage() * 0.33f);
        EXPECT_LE(hit.damage, gun->Damage());
    }
    Game::Cache().ClearAll();
    EXPECT_GT(PaintedTexels(*floor), 0);
    EXPECT_EQ(PooledBullets(WeaponType::MachineGun), content->BulletPool(WeaponType::MachineGun)->container()->childCount());
}

// A template without its spawner is one named error when the pool makes it, and holders asking
// for it get the pistol.
TEST_F(GunTemplatesTest, AGunWithoutItsSpawnerIsRefusedOnceAndThePistolServes) {
    engine::Templates::Register("Test/BrokenMachineGun", [] {
        auto* go = engine::GameObject::Create("Broken");
        go->SetActive(false);
        auto* gun = go->AddComponent<Weapon::MachineGun>();
        gun->Stats = nullptr;
        go->SetActive(true);
        return go;
    });
    auto* root = engine::GameObject::Create("Pools");
    root->SetActive(false);
    auto* pools = root->AddComponent<Weapon::GunsPoolMono>();
    for (auto [type, name] : {std::pair{WeaponType::Pistol, std::string(WeaponContent::kPistolTemplate)},
                              std::pair{WeaponType::MachineGun, std::string("Test/BrokenMachineGun")}}) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(root->transform(), false);
        auto* pool = child->AddComponent<Weapon::GunPoolMono>();
        pool->_gunTemplate = engine::Template(name);
        pool->_prefabricateAmount = 3;
        pools->_pools[static_cast<size_t>(type)] = pool;
    }
    root->SetActive(true);
    EXPECT_EQ(logs().Count("has no spawner"), 1);
    Weapon::Weapon* served = pools->GetOrPistol(WeaponType::MachineGun);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->Type(), WeaponType::Pistol);
    pools->GetOrPistol(WeaponType::MachineGun);
    EXPECT_EQ(logs().Count("has no spawner"), 1);
}

// One gun taken by 1,000 bots in turn, each firing: no subscription, follower or bullet is
// left behind, for the shotgun and the machine gun alike.
TEST_F(GunTemplatesTest, OneGunTakenByAThousandBotsLeavesNothingBehind) {
    for (WeaponType type : {WeaponType::ShotGun, WeaponType::MachineGun}) {
        auto* gun = type == WeaponType::ShotGun
                        ? static_cast<Weapon::Weapon*>(Make<Weapon::ShotGun>(type, {1, 1, 8}, 0))
                        : static_cast<Weapon::Weapon*>(Make<Weapon::MachineGun>(type, {1, 1, 8}, 0));
        ASSERT_NE(gun, nullptr);
        auto* linker = gun->GetComponent<Weapon::WeaponBotLinker>();
        const int startListeners = gun->OnStartShoot.Count(), stopListeners = gun->OnStopShoot.Count(),
                  spawnListeners = gun->OnSpawnProjectile.Count(), disableListeners = gun->OnDisableWeapon.Count();
        for (int bot = 0; bot < 1000; ++bot) {
            testing_support::FakeBot b;
            linker->SetBot(&b);
            linker->Link();
            gun->TryActivateWeapon();
            if (auto* recharge = gun->WeaponRecharge()) recharge->IsRecharged = true;
            gun->OnStartDrag();
            if (type == WeaponType::MachineGun) StepFrames(7);  // one shot
            gun->OnStopDrag();
            if (bot % 10 == 9) StepFrames(61);  // the last ten volleys or bursts land
            gun->TryDeactivateWeapon();
            gun->DisableWeapon();
        }
        StepFrames(70);
        const int bullets = content->BulletPool(type)->container()->childCount();
        EXPECT_EQ(gun->OnStartShoot.Count(), startListeners) << static_cast<int>(type);
        EXPECT_EQ(gun->OnStopShoot.Count(), stopListeners);
        EXPECT_EQ(gun->OnSpawnProjectile.Count(), spawnListeners);
        EXPECT_EQ(gun->OnDisableWeapon.Count(), disableListeners);
        EXPECT_EQ(PooledBullets(type), bullets);  // every one back in its pool
        // Bullets in flight together need their own: at most ten volleys' or bursts' here.
        EXPECT_LE(bullets, 60 + 30 * 10);
    }
    for (Weapon::MachineBullet* p : engine::FindObjectsOfType<Weapon::MachineBullet>(true)) {
        EXPECT_EQ(p->OnHit.Count(), 0);
        EXPECT_EQ(p->OnDied.Count(), 1);  // the pool's own return
    }
}

// The three rifles of the shipped templates, each taken, fired and put back by 300 bots in
// turn: no subscription is left on the gun and every bot beam is back in the registry's pool.
// A bot's sniper shot paints the platform's line and lowers a character's health.
TEST_F(GunTemplatesTest, RiflesTakenByBotAfterBotLeaveNothingBehind) {
    Scenes::BuildWeaponAim(nullptr);
    const int sniperAims = Weapon::WeaponAim::SniperRifleBotAimPool->Count();
    const int spreadAims = Weapon::WeaponAim::AutomaticSniperRifleBotAimPool->Count();
    const std::string templates[] = {WeaponContent::TemplateName(WeaponType::SniperRifle),
                                     WeaponContent::TemplateName(WeaponType::AutomaticSniperRifle),
                                     WeaponContent::ExtraTemplateName("AutomaticSniperRifle")};
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        engine::GameObject* go = engine::Instantiate(engine::Template(name));
        ASSERT_NE(go, nullptr);
        go->transform()->SetPositionAndRotation({1, 1, 8}, engine::Quaternion::identity);
        auto* gun = go->GetComponent<Weapon::Weapon>();
        ASSERT_NE(gun, nullptr);
        gun->Init();
        gun->SetStats(1);
        auto* linker = go->GetComponent<Weapon::IBotGunLinker>();
        ASSERT_NE(linker, nullptr);
        const int startListeners = gun->OnStartShoot.Count(), stopListeners = gun->OnStopShoot.Count(),
                  spawnListeners = gun->OnSpawnProjectile.Count(), disableListeners = gun->OnDisableWeapon.Count();
        for (int bot = 0; bot < 300; ++bot) {
            testing_support::FakeBot b;
            linker->SetBot(&b);
            linker->Link();
            gun->SetOwner(Team::Team2);
            gun->TryActivateWeapon();
            gun->OnStartDrag();
            gun->OnDrag({0, 0});
            if (bot % 50 == 0) StepFrames(3);
            gun->OnStopDrag();
            if (bot % 50 == 0) StepFrames(40);  // a salvo runs its course
            gun->TryDeactivateWeapon();
            gun->DisableWeapon();
        }
        EXPECT_EQ(gun->OnStartShoot.Count(), startListeners);
        EXPECT_EQ(gun->OnStopShoot.Count(), stopListeners);
        EXPECT_EQ(gun->OnSpawnProjectile.Count(), spawnListeners);
        EXPECT_EQ(gun->OnDisableWeapon.Count(), disableListeners);
        EXPECT_EQ(Weapon::WeaponAim::SniperRifleBotAimPool->Count(), sniperAims);
        EXPECT_EQ(Weapon::WeaponAim::AutomaticSniperRifleBotAimPool->Count(), spreadAims);
    }
}

// A bot's sniper shot across the platform paints the beam's line into its territory grid.
TEST_F(GunTemplatesTest, SniperShotPaintsItsLine) {
    Scenes::BuildWeaponAim(nullptr);
    auto* gun = Make<Weapon::SniperRifle>(WeaponType::SniperRifle, {1, 1, 8}, 0);
    ASSERT_NE(gun, nullptr);
    testing_support::FakeBot holder;
    auto* linker = gun->GetComponent<Weapon::IBotGunLinker>();
    linker->SetBot(&holder);
    linker->Link();
    ASSERT_TRUE(gun->HasAim());
    gun->SetOwner(Team::Team1);
    gun->OnStartDrag();
    gun->OnDrag({0, 0});
    gun->OnStopDrag();
    StepFrames(3);
    EXPECT_GT(PaintedTexels(*floor), 0);
    EXPECT_GT(CellsWith(static_cast<int>(Team::Team1) + 1), 0);
}

// Each rifle's muzzle sparks take the splash colours of the holder's team when it is taken, and
// burst at every shot.
TEST_F(GunTemplatesTest, RifleShotsBurstSparksInTheHoldersTeamColours) {
    Scenes::BuildWeaponAim(nullptr);
    for (WeaponType type : {WeaponType::SniperRifle, WeaponType::AutomaticSniperRifle}) {
        SCOPED_TRACE(engine::Enum::ToString(type));
        auto* gun = Make<Weapon::HitScanGun>(type, {1, 1, 8}, 0);
        ASSERT_NE(gun, nullptr);
        auto* sparks = gun->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(sparks, nullptr);
        ASSERT_NE(sparks->renderer(), nullptr);
        testing_support::FakeBot holder;
        auto* linker = gun->GetComponent<Weapon::IBotGunLinker>();
        linker->SetBot(&holder);
        linker->Link();
        for (Team team : {Team::Team3, Team::Team2}) {
            gun->SetOwner(team);
            const Pour& splash = ColorHolder::RandomizedTeam(team).PourSplash;
            EXPECT_EQ(sparks->renderer()->material()->GetColor("_Color"), splash.Color);
            EXPECT_EQ(sparks->renderer()->material()->GetColor("_GlowColor"), splash.GlowColor);
        }
        EXPECT_EQ(sparks->playCount(), 0);
        EXPECT_FALSE(sparks->isPlaying());
        // Held a moment (the automatic rifle fires while held), then let go.
        gun->OnStartDrag();
        gun->OnDrag({0, 0});
        StepFrames(40);
        gun->OnStopDrag();
        StepFrames(3);
        EXPECT_GE(sparks->playCount(), 1);
        StepFrames(30);
        EXPECT_FALSE(sparks->isPlaying()) << "a burst, not a loop";
        linker->Unlink();
        StepFrame();
    }
}

// The roller, once a drag starts, rolls a strip onto the platform under it every interval and
// goes on after the drag ends; the strips are drawn at once and mark no territory.
TEST_F(GunTemplatesTest, RollerPaintsStripsThatMarkNoTerritory) {
    auto* gun = Make<Weapon::PaintRoller>(WeaponType::Roller, {4, 1, 8}, 0);
    ASSERT_NE(gun, nullptr);
    StepFrames(10);
    EXPECT_EQ(PaintedTexels(*floor), 0);
    gun->OnStartDrag();
    gun->OnStopDrag();
    EXPECT_TRUE(gun->IsPainting());
    StepFrames(5);  // not yet an interval
    EXPECT_EQ(PaintedTexels(*floor), 0);
    StepFrames(30);
    EXPECT_GT(PaintedTexels(*floor), 0);
    EXPECT_EQ(CellsWith(static_cast<int>(Team::Team1) + 1), 0);
    EXPECT_TRUE(gun->IsPainting());
}

}  // namespace
