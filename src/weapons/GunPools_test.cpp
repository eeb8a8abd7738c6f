// The holsters and the shared gun pool, with guns set up and put back by a stand-in character.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/GunSOAssets.h"
#include "engine/core/Exceptions.h"
#include "engine/text/Format.h"
#include "engine/time/Engine.h"
#include "engine/scene/Transform.h"
#include "scenes/WeaponContent.h"
#include "support/ArmedCharacterDouble.h"
#include "support/EngineTest.h"
#include "weapons/GunPoolMono.h"
#include "weapons/GunsPoolMono.h"
#include "weapons/PoolGunsHolster.h"
#include "weapons/PoolGunsHolsterSO.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponContainer.h"
#include "weapons/WeaponOwner.h"
#include "weapons/WeaponRecharge.h"
#include "weapons/WeaponRotator.h"

namespace {

using namespace Tolvern;
using namespace Tolvern::Weapon;
using engine::GameObject;
using engine::Vector3;
using engine::testing::ArmedCharacterDouble;

// A gun of any type whose firing the test switches by hand.
class DoubleGun : public Tolvern::Weapon::Weapon {
public:
    int inits = 0;
    bool shooting = false;
    // Counts the call and still runs the real Init, so the gun ends up set up as usual while tests
    // can see how often it was taken out.
    void Init() override {
        inits++;
        Weapon::Init();
    }
    bool IsShooting() override { return shooting; }
    void Fire(bool on) {
        // The flag changes before the event is raised, so a listener that asks IsShooting already
        // gets the new answer.
        shooting = on;
        on ? OnStartShoot.Raise() : OnStopShoot.Raise();
    }
};

class DyingProjectile : public Projectile {
public:
    void Die() { Disable(); }
};

// A clone is named after this template name, not after the object name DoubleBazooka; the player
// side test looks for Test.DoubleBazooka(Clone) in the log.
constexpr const char* kDoubleGun = "Test.DoubleBazooka";
constexpr const char* kTestPool = "Test.GunsPool";

// Registers a gun template and a small pool template, and offers helpers for a character with a
// pooled holster. A test that takes pooled guns gets its holster asset first, loads a scene so
// that the pool comes into being, and then switches weapons.
class GunPools : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bazookaSO._weaponType = WeaponType::Bazooka;
        // The damage checks build on this 20: a gun set with 1 has damage 20, with 3 it has 40.
        bazookaSO.DefaultDamage = 20;
        content = std::make_unique<Scenes::WeaponContent>(GunSOAssets::DefaultPath());
        GunSO* asset = &bazookaSO;
        // The factory keeps a pointer to the fixture's bazookaSO, so each gun made from it shares
        // that one asset and must not be used after the fixture is gone.
        engine::Templates::Register(kDoubleGun, [asset] {
            GameObject* go = GameObject::Create("DoubleBazooka");
            auto* gun = go->AddComponent<DoubleGun>();
            gun->Stats = asset;
            gun->_weaponRecharge = go->AddComponent<WeaponRecharge>();
            gun->_weaponRotator = go->AddComponent<WeaponRotator>();
            auto* player = go->AddComponent<WeaponPlayerLinker>();
            player->_gun = gun;
            // Both linkers sit on the gun, with the player's switched off at first; the test that
            // hands the gun to a player expects it enabled afterwards.
            player->SetEnabled(false);
            go->AddComponent<WeaponBotLinker>()->_gun = gun;
            return go;
        });
        // The pistol from the game's content and one double gun per type slot that a test uses.
        engine::Templates::Register(kTestPool, [] {
            GameObject* root = GameObject::Create("TestGunsPool");
            auto* pools = root->AddComponent<GunsPoolMono>();
            // Nine pistols but a single bazooka: with one gun in the pool, taking a bazooka,
            // returning it and taking again must give the same object, which several tests rely
            // on.
            for (auto [type, name, amount] : {std::tuple{WeaponType::Pistol, Scenes::WeaponContent::kPistolTemplate, 9},
                                              std::tuple{WeaponType::Bazooka, kDoubleGun, 1}}) {
                GameObject* child = GameObject::Create(name);
                child->transform()->SetParent(root->transform(), false);
                auto* pool = child->AddComponent<GunPoolMono>();
                pool->_gunTemplate = engine::Template(name);
                pool->_prefabricateAmount = amount;
                // The slot index is the type's number, so pistols land in _pools[0] and bazookas
                // in _pools[3].
                pools->_pools[static_cast<std::size_t>(type)] = pool;
            }
            return root;
        });
    }
    void TearDown() override {
        content.reset();
        EngineTest::TearDown();
    }
    // A character's object with a pooled holster whose hand pivot sits off its origin.
    PoolGunsHolster* Holster(PoolGunsHolsterSO& asset, Vector3 at) {
        GameObject* go = GameObject::Create("Character");
        go->transform()->SetPosition(at);
        auto* holster = go->AddComponent<PoolGunsHolster>();
        holster->_guns = &asset;
        GameObject* pivot = GameObject::Create("HandPivot");
        pivot->transform()->SetParent(go->transform(), false);
        // The offset and the quarter turn make the pivot differ from the character's own position
        // and rotation, so a gun left at the character's origin would fail the comparison.
        pivot->transform()->SetLocalPosition(Vector3(0.3f, 1.2f, 0.4f));
        pivot->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
        holster->HandPivot = pivot->transform();
        return holster;
    }
    // Makes a fresh asset for the small pool. The fixture owns it and a second call destroys the
    // first one, so a returned reference lasts only until the next call. Call it before the scene
    // load that is to make the pool.
    PoolGunsHolsterSO& TestPoolAsset() {
        testAsset = std::make_unique<PoolGunsHolsterSO>("TestPoolGunsHolsterSO");
        testAsset->_gunsPoolTemplate = engine::Template(kTestPool);
        testAsset->OnEnable();
        return *testAsset;
    }

    GunSO bazookaSO;
    std::unique_ptr<Scenes::WeaponContent> content;
    std::unique_ptr<PoolGunsHolsterSO> testAsset;
};

TEST_F(GunPools, OnePoolMadeAtTheFirstSceneLoadServesEverySceneAfter) {
    PoolGunsHolsterSO& asset = content->Holster();
    EXPECT_EQ(asset.Pool(), nullptr);
    // Before it: a holster hands out nothing, with an error, and throws nothing.
    EXPECT_EQ(Holster(asset, Vector3())->SwitchTo(WeaponType::Pistol), nullptr);
    EXPECT_TRUE(logs().Contains("Character: the shared gun pool is not made yet"));
    LoadScene([](engine::Scene) {});
    GunsPoolMono* pool = asset.Pool();
    ASSERT_NE(pool, nullptr);
    // Objects in this scene outlive scene loads, which is why the second load below finds the same
    // pool.
    EXPECT_EQ(pool->gameObject()->scene().name(), "DontDestroyOnLoad");
    GunPoolMono* pistols = pool->_pools[0];
    ASSERT_NE(pistols, nullptr);
    EXPECT_EQ(pistols->transform()->childCount(), 9);  // pre-made, inactive
    EXPECT_FALSE(pistols->transform()->GetChild(0)->gameObject()->activeSelf());
    // An entry per type that has a gun template, and none for the others.
    for (int t = 1; t < WeaponTypeCount; t++) {
        const auto& types = content->TemplateTypes();
        const bool templated = std::find(types.begin(), types.end(), static_cast<WeaponType>(t)) != types.end();
        EXPECT_EQ(pool->_pools[static_cast<std::size_t>(t)] != nullptr, templated) << t;
    }

    LoadScene([](engine::Scene) {});
    EXPECT_EQ(asset.Pool(), pool);  // kept, and not made again
    PoolGunsHolster* holster = Holster(asset, Vector3(5, 0, 0));
    // Spelled out in full because the two using directives make plain Weapon ambiguous between the
    // namespace and the class.
    Tolvern::Weapon::Weapon* gun = holster->SwitchTo(WeaponType::Pistol);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Type(), WeaponType::Pistol);
    EXPECT_EQ(gun->Stats, content->Gun(WeaponType::Pistol));
    // One of the nine pre-made pistols moved from the pool to the holster, which leaves eight.
    EXPECT_EQ(pistols->transform()->childCount(), 8);
}

TEST_F(GunPools, TakenGunSitsAtTheHandPivotAndComesBackUnderItsPool) {
    PoolGunsHolsterSO& asset = TestPoolAsset();
    LoadScene([](engine::Scene) {});
    PoolGunsHolster* holster = Holster(asset, Vector3(5, 0, -2));
    auto* gun = dynamic_cast<DoubleGun*>(holster->SwitchTo(WeaponType::Bazooka));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->inits, 1);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    EXPECT_TRUE(gun->WeaponRecharge()->IsRecharged);
    EXPECT_EQ(gun->transform()->parent(), holster->transform());
    EXPECT_EQ(gun->transform()->position(), holster->HandPivot->position());
    EXPECT_TRUE(gun->transform()->rotation() == holster->HandPivot->rotation());

    // Hidden while held, back at full scale once returned; the same-type switch puts the
    // first gun back before taking one (here the very same object: the pool holds one).
    gun->HideGun();
    // The listener is added after the first take-out, so it counts put-backs: the same-type switch
    // makes it 1, the DisableCurrentWeapon further down makes it 2, and the repeat with empty
    // hands leaves it there.
    int disabled = 0;
    gun->OnDisableWeapon.Add([&] { disabled++; });
    auto* again = holster->SwitchTo(WeaponType::Bazooka);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(again, gun);
    EXPECT_EQ(gun->inits, 2);
    EXPECT_EQ(gun->transform()->localScale(), Vector3::one);

    holster->DisableCurrentWeapon();
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    EXPECT_EQ(gun->transform()->parent(), asset.Pool()->_pools[3]->transform());
    holster->DisableCurrentWeapon();  // nothing held: nothing happens
    EXPECT_EQ(disabled, 2);
}

// A type whose pool entry is empty is a content fault: one error naming it, and a pistol.
TEST_F(GunPools, EmptyEntryHandsOutAPistolWithAnError) {
    LoadScene([](engine::Scene) {});
    GunsPoolMono* pool = content->Holster().Pool();
    // Every type has a template; a pool whose roller entry was left out stands for the fault.
    pool->_pools[static_cast<std::size_t>(WeaponType::Roller)] = nullptr;
    PoolGunsHolster* holster = Holster(content->Holster(), Vector3());
    for (IWeaponProvider* provider : std::initializer_list<IWeaponProvider*>{holster, pool}) {
        // Cleared per round, so the count of 1 holds for each provider by itself; the holster and
        // the pool both have to report the fallback.
        logs().Clear();
        Tolvern::Weapon::Weapon* gun = provider->SwitchTo(WeaponType::Roller);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->Type(), WeaponType::Pistol);
        EXPECT_EQ(logs().Count("The gun pool has no"), 1);
        EXPECT_TRUE(logs().Contains("The gun pool has no Roller gun: a Pistol is handed out instead"));
        provider->DisableCurrentWeapon();
        EXPECT_EQ(gun->transform()->parent(), pool->_pools[0]->transform());
    }
    // Unlike SwitchTo, Get does not fall back to a pistol: it gives null for the empty slot and
    // for the number 40 alike.
    EXPECT_EQ(pool->Get(WeaponType::Roller), nullptr);
    EXPECT_EQ(pool->Get(static_cast<WeaponType>(40)), nullptr);
}

// One gun object serves a bot, then the player: each holder's values are set on take-out,
// and nothing of the bot's reaches the player's turn.
TEST_F(GunPools, PooledGunServesHoldersOneAfterAnother) {
    PoolGunsHolsterSO& asset = TestPoolAsset();
    LoadScene([](engine::Scene) {});
    ArmedCharacterDouble bot(Holster(asset, Vector3(1, 0, 0)), Team::Team2, false);
    ArmedCharacterDouble player(Holster(asset, Vector3(-1, 0, 0)), Team::Team1, true);

    auto* gun = dynamic_cast<DoubleGun*>(bot.SetWeapon(WeaponType::Bazooka, 3));
    ASSERT_NE(gun, nullptr);
    auto* botSide = gun->GetComponent<WeaponBotLinker>();
    EXPECT_EQ(botSide->Bot, &bot);
    EXPECT_EQ(gun->OwnerTeam, Team::Team2);
    EXPECT_EQ(gun->Damage(), 40);
    EXPECT_TRUE(gun->IsActivated());
    // The listener added with this counter stays on the bot's linker after the put-back, so a
    // count of 0 at the end shows that the linker itself stopped following the gun.
    int botStops = 0;
    botSide->_onStopShoot.AddListener([&](Vector3) { botStops++; });
    // The angle reaches the character's arm rig with its sign turned: 10 on the gun is recorded as
    // -10.
    gun->SetTorsoAngle(10);
    EXPECT_EQ(bot.armRig, std::vector<float>{-10});
    bot.DisableWeapon();

    // The player's holster gets the same object; until SetStats it keeps the bot's damage.
    Tolvern::Weapon::Weapon* taken = player.holster->SwitchTo(WeaponType::Bazooka);
    EXPECT_EQ(taken, gun);
    EXPECT_EQ(gun->Damage(), 40);
    player.holster->DisableCurrentWeapon();
    // The gun was put back first, so SetWeapon takes it from the pool again and sets its damage
    // from the 1: 20 instead of the bot's 40.
    player.SetWeapon(WeaponType::Bazooka, 1);
    EXPECT_EQ(gun->Damage(), 20);
    EXPECT_EQ(gun->OwnerTeam, Team::Team1);
    gun->SetTorsoAngle(20);
    gun->Fire(true);
    gun->Fire(false);
    EXPECT_EQ(bot.armRig, std::vector<float>{-10});
    EXPECT_EQ(player.armRig, std::vector<float>{-20});
    EXPECT_EQ(botStops, 0);  // the bot side unlinked when the gun was put back
    EXPECT_TRUE(gun->GetComponent<WeaponPlayerLinker>()->enabled());
}

TEST_F(GunPools, OwnerRepublishesShotsAndProjectilesWhileLinked) {
    PoolGunsHolsterSO& asset = TestPoolAsset();
    LoadScene([](engine::Scene) {});
    ArmedCharacterDouble bot(Holster(asset, Vector3(2, 0, 3)), Team::Team3, false);
    auto* gun = dynamic_cast<DoubleGun*>(bot.SetWeapon(WeaponType::Bazooka, 1));
    ASSERT_NE(gun, nullptr);
    auto* owner = gun->GetComponent<WeaponBotLinker>();
    std::vector<std::string> heard;
    // Joins an event's name and position into text, so one list comparison checks order, kind and
    // place together.
    auto at = [](const char* what, Vector3 p) { return std::string(what) + engine::Format(" {0}", p); };
    owner->_onStartShoot.AddListener([&](Vector3 p) { heard.push_back(at("start", p)); });
    owner->_onStopShoot.AddListener([&](Vector3 p) { heard.push_back(at("stop", p)); });
    owner->_onProjectileHit.AddListener([&](Vector3 p) { heard.push_back(at("hit", p)); });
    owner->_onProjectileDied.AddListener([&](Vector3 p) { heard.push_back(at("died", p)); });
    owner->_onProjectileSpawn.AddListener([&](Projectile*) { heard.push_back("spawn"); });

    auto* shot = GameObject::Create("Shot")->AddComponent<DyingProjectile>();
    // The shot stands apart from the gun, so the list shows that hit and died carry the
    // projectile's position while start and stop carry the gun's.
    shot->transform()->SetPosition(Vector3(7, 1, 0));
    gun->Fire(true);
    gun->OnSpawnProjectile.Raise(shot);
    shot->OnHit.Raise(shot, nullptr);
    // Dying drops the owner's listener from the shot: the hit raised next adds nothing to the
    // list, and HasListeners is false at the end.
    shot->Die();
    shot->OnHit.Raise(shot, nullptr);  // a dead projectile is not followed any more
    gun->Fire(false);
    const std::string g = engine::Format("{0}", gun->transform()->position());
    EXPECT_EQ(heard, (std::vector<std::string>{"start " + g, "spawn", "hit (7.00, 1.00, 0.00)",
                                               "died (7.00, 1.00, 0.00)", "stop " + g}));
    EXPECT_FALSE(shot->OnHit.HasListeners());

    // Unlinking a gun that is not firing raises and logs nothing.
    heard.clear();
    logs().Clear();
    // After this the gun still fires, but the owner's events stay silent; the log has no Unlink
    // entry because no shot had to be cut off.
    owner->Unlink();
    gun->Fire(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(logs().Contains("Unlink"));
}

TEST_F(GunPools, PlayerSideSwitchedOffWhileFiringStopsOnce) {
    PoolGunsHolsterSO& asset = TestPoolAsset();
    LoadScene([](engine::Scene) {});
    ArmedCharacterDouble player(Holster(asset, Vector3()), Team::Team1, true);
    auto* gun = dynamic_cast<DoubleGun*>(player.SetWeapon(WeaponType::Bazooka, 1));
    ASSERT_NE(gun, nullptr);
    auto* side = gun->GetComponent<WeaponPlayerLinker>();
    int stops = 0;
    side->_onStopShoot.AddListener([&](Vector3) { stops++; });
    gun->Fire(true);
    // Switching the linker off in mid-fire unlinks it, which raises the stop the gun itself has
    // not sent. The put-back below then finds nothing to stop and the count stays 1.
    side->SetEnabled(false);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(logs().Contains("Unlink.StopShoot: Test.DoubleBazooka(Clone) (Transform)"));
    // Put back while still firing: already unlinked, so no second stop.
    player.holster->DisableCurrentWeapon();
    EXPECT_EQ(stops, 1);
}

TEST_F(GunPools, AnEngineResetLeavesTheAssetWaitingForTheNextFirstLoad) {
    PoolGunsHolsterSO& asset = content->Holster();
    LoadScene([](engine::Scene) {});
    ASSERT_NE(asset.Pool(), nullptr);
    // The asset outlives the reset but forgets its pool; the next load counts as a first one again
    // and fills the pool with nine pistols.
    engine::Engine::Reset();
    EXPECT_EQ(asset.Pool(), nullptr);
    LoadScene([](engine::Scene) {});
    ASSERT_NE(asset.Pool(), nullptr);
    EXPECT_EQ(asset.Pool()->_pools[0]->transform()->childCount(), 9);
}

TEST_F(GunPools, ContainerHandsOutItsOwnGunsAndThrowsForOthers) {
    GameObject* go = GameObject::Create("Remote");
    auto* container = go->AddComponent<WeaponContainer>();
    // Its type is left at the default, which the container finds as Pistol.
    GunSO pistolSO;
    std::vector<DoubleGun*> guns;
    // Two guns share bazookaSO, so the container sees a duplicate type: guns[1] comes first in
    // _weapons and wins, and the later one is ignored with a log line.
    for (GunSO* so : {&pistolSO, &bazookaSO, &bazookaSO}) {
        GameObject* g = GameObject::Create("Gun");
        g->transform()->SetParent(go->transform(), false);
        auto* gun = g->AddComponent<DoubleGun>();
        gun->Stats = so;
        gun->_weaponRecharge = g->AddComponent<WeaponRecharge>();
        g->SetActive(false);
        guns.push_back(gun);
        container->_weapons.push_back(gun);
    }
    EXPECT_EQ(container->SwitchTo(WeaponType::Bazooka), guns[1]);
    EXPECT_TRUE(logs().Contains("a second Bazooka gun is ignored"));
    EXPECT_EQ(container->SwitchTo(WeaponType::Pistol), guns[0]);
    EXPECT_FALSE(guns[1]->gameObject()->activeSelf());
    EXPECT_TRUE(guns[0]->gameObject()->activeSelf());
    try {
        container->SwitchTo(WeaponType::Roller);
        ADD_FAILURE();
    } catch (const engine::Exception& e) {
        EXPECT_EQ(e.Message(), "Weapon not found: Roller");
    }
    // The failed switch changed nothing: the pistol is still in hand.
    EXPECT_TRUE(guns[0]->gameObject()->activeSelf());
    EXPECT_EQ(container->_currentWeapon, guns[0]);
}

// A pooled holster whose pool is not there fails before it puts the held gun away.
TEST_F(GunPools, HolsterWithoutAPoolKeepsTheGunInHand) {
    PoolGunsHolsterSO& asset = TestPoolAsset();
    LoadScene([](engine::Scene) {});
    PoolGunsHolster* holster = Holster(asset, Vector3(0, 0, 0));
    Tolvern::Weapon::Weapon* held = holster->SwitchTo(WeaponType::Bazooka);
    ASSERT_NE(held, nullptr);
    // This asset has no pool even though a scene is loaded. The request below is for the type
    // already held, so a holster that put its gun away before looking for the pool would fail the
    // last two checks.
    PoolGunsHolsterSO none("NoPoolGunsHolsterSO");
    holster->_guns = &none;
    EXPECT_EQ(holster->SwitchTo(WeaponType::Bazooka), nullptr);
    EXPECT_TRUE(logs().Contains("the shared gun pool is not made yet"));
    EXPECT_EQ(holster->_currentWeapon, held);
    EXPECT_TRUE(held->transform()->IsChildOf(holster->transform()));
}

}  // namespace
