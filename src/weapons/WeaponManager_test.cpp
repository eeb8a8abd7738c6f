/*
 * Checks the weapon manager from two sides: which gun a new bot gets, and how the player's gun is
 * chosen, shown, saved and restored. The bot tests run on a plain fixture and drive the manager
 * through its static fields. The player tests need the engine fixture, because they go through
 * saves, logs and scene objects. The manager's state is static and outlives a test, so both
 * fixtures clear the item list and current gun afterwards; the items are locals of the test bodies
 * and would leave dangling pointers behind.
 */
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <set>

#include "characters/CharacterWeapon.h"
#include "core/Game.h"
#include "economy/LootContainer.h"
#include "economy/LootGroupDB.h"
#include "economy/LootSO.h"
#include "economy/GunSO.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Random.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "weapons/WeaponManagerView.h"
#include "support/EngineTest.h"

namespace {

using Tolvern::Game;
using Tolvern::WeaponManager;
using Tolvern::WeaponType;

// Plain fixture for the bot guns and the item lookup; without an engine reset around it, it has to
// put back the static fields its tests change.
class WeaponManagerTest : public testing::Test {
protected:
    // The draws are random, so a fixed seed keeps the sets seen by a test the same from run to
    // run.
    void SetUp() override { engine::Random::InitState(21); }
    void TearDown() override {
        WeaponManager::UseBotDebugWeapon = false;
        WeaponManager::UseRandomBotWeapon = false;
        WeaponManager::DebugBotWeapon = WeaponType::Pistol;
        WeaponManager::_gunsSO.clear();
        WeaponManager::_currentGun = nullptr;
        Game::SetLevelCount(0);
    }
    // Collects the distinct guns from n draws. Comparing the whole set catches a gun that turns up
    // too early as well as one that is missing, but it needs n large enough for the rarest gun to
    // appear, hence 400 by default.
    std::set<WeaponType> Draw(int n = 400) {
        std::set<WeaponType> seen;
        for (int i = 0; i < n; i++) seen.insert(WeaponManager::GetBotWeapon());
        return seen;
    }
};

TEST_F(WeaponManagerTest, BotGunsOpenUpWithLevelsPlayed) {
    // Three levels played is the last count that gives pistols only; the fourth adds the bazooka.
    // Testing 3 and 4 pins the exact step, while 23 is a count at which eight guns are open.
    Game::SetLevelCount(3);
    EXPECT_EQ(Draw(), std::set<WeaponType>{WeaponType::Pistol});
    Game::SetLevelCount(4);
    EXPECT_EQ(Draw(), (std::set<WeaponType>{WeaponType::Pistol, WeaponType::Bazooka}));
    Game::SetLevelCount(23);
    EXPECT_EQ(Draw(), (std::set<WeaponType>{WeaponType::Pistol, WeaponType::Bazooka, WeaponType::MachineGun,
                                            WeaponType::SniperRifle, WeaponType::Bloblobber,
                                            WeaponType::AutomaticRifle, WeaponType::GrenadeGun,
                                            WeaponType::ShotGun}));
}

TEST_F(WeaponManagerTest, DeveloperSwitches) {
    Game::SetLevelCount(0);
    // With no levels played the normal draw would be the pistol alone, so eight different guns
    // show that the random switch ignores the level count.
    WeaponManager::UseRandomBotWeapon = true;
    EXPECT_EQ(Draw().size(), 8u);
    WeaponManager::UseRandomBotWeapon = false;
    WeaponManager::UseBotDebugWeapon = true;
    // The roller is not among the eight guns drawn at 23 levels, so getting it in every draw shows
    // that the debug gun is returned as chosen, without the level draw. The random switch is off
    // by now, since the two are meant to be exclusive.
    WeaponManager::DebugBotWeapon = WeaponType::Roller;
    EXPECT_EQ(Draw(20), std::set<WeaponType>{WeaponType::Roller});
}

TEST_F(WeaponManagerTest, TableIndexOutsideThrows) {
    EXPECT_EQ(WeaponManager::GetWeaponOfIndex(7), WeaponType::ShotGun);
    // -1 and 8 are the nearest indices outside 0..7. A call that returns instead of throwing
    // reaches ADD_FAILURE, which names the index.
    for (int bad : {-1, 8}) {
        try {
            WeaponManager::GetWeaponOfIndex(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::Exception& e) {
            EXPECT_EQ(e.Message(), "No weapon of index: " + std::to_string(bad));
        }
    }
}

TEST_F(WeaponManagerTest, FindsTheFirstItemOfAType) {
    Tolvern::GunSO pistol, bazooka, bazooka2;
    // Two items share the bazooka type, so the lookup has to return the earlier one in list order;
    // the first item keeps its default type.
    bazooka._weaponType = bazooka2._weaponType = WeaponType::Bazooka;
    WeaponManager::_gunsSO = {&pistol, &bazooka, &bazooka2};
    EXPECT_EQ(WeaponManager::FindGunSOByWeaponType(WeaponType::Bazooka), &bazooka);
    EXPECT_EQ(WeaponManager::FindGunSOByWeaponType(WeaponType::ShotGun), nullptr);
}

// Engine-backed fixture for the player's gun. The item pointers are dropped before the base class
// tears the engine down.
class PlayerWeaponChoice : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        WeaponManager::_gunsSO.clear();
        WeaponManager::_currentGun = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(PlayerWeaponChoice, FirstRunTakesThePistolAndSavesIt) {
    Tolvern::GunSO pistol, bazooka;
    bazooka._weaponType = WeaponType::Bazooka;
    bazooka.Level = 2;
    // The rest only makes sense on a first run, so an existing save ends the test here.
    ASSERT_FALSE(Tolvern::Saves::Save::PlayerGun.IsSaveExist());
    WeaponManager::Init({&pistol, &bazooka}, nullptr);
    EXPECT_EQ(WeaponManager::CurrentGun(), &pistol);
    EXPECT_TRUE(Tolvern::Saves::Save::PlayerGun.IsSaveExist());
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::Pistol);
    EXPECT_TRUE(logs().Contains("SetPlayerWeapon Pistol, save True"));

    // With save false the gun in hand changes while the stored type stays Pistol, so current gun
    // and save may differ until a saving call is made.
    WeaponManager::SetPlayerWeapon(WeaponType::Bazooka, false);
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::Bazooka);
    EXPECT_EQ(WeaponManager::PlayerWeaponLevel(), 2);
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::Pistol);
    EXPECT_TRUE(logs().Contains("SetPlayerWeapon Bazooka, save False"));

    // The next start restores the saved choice.
    WeaponManager::SetPlayerWeapon(WeaponType::Bazooka, true);
    // A second Init stands in for the next start: it reads the stored Bazooka and so does not fall
    // back to the pistol, although the pistol is first in the list.
    WeaponManager::Init({&pistol, &bazooka}, nullptr);
    EXPECT_EQ(WeaponManager::CurrentGun(), &bazooka);
}

// Start-up takes the saved gun when a weapon item has it; otherwise (no save, a stored number
// outside the weapon types, a type without an item) the pistol, saved again.
TEST_F(PlayerWeaponChoice, StartUpTakesTheSavedGunOrThePistol) {
    Tolvern::GunSO pistol, bazooka;
    bazooka._weaponType = WeaponType::Bazooka;
    struct Case {
        const char* name;
        int stored;  // -1: no save
        Tolvern::GunSO* expected;
        bool warned;
    };
    // Stored 3 is Bazooka, which has an item. Stored 4 is Roller, a valid type without an item, so
    // the pistol replaces it with a warning. 99 lies beyond the last type, 12, and ends at the
    // pistol without that warning, just like having no save.
    for (Case c : {Case{"no save", -1, &pistol, false}, Case{"bazooka", 3, &bazooka, false},
                   Case{"no item", 4, &pistol, true}, Case{"not a type", 99, &pistol, false}}) {
        // Each Init saves its result, so without this the "no save" state would be lost and one
        // case would leak into the next.
        Tolvern::Saves::Save::PlayerGun.ClearSaveData();
        // Writes the raw number under the key the player's gun is read from, which allows a value
        // such as 99 that the enum has no name for.
        if (c.stored >= 0) Tolvern::Saves::PlayerPrefsExtension::SetInt("WeaponInHand", c.stored);
        logs().Clear();
        WeaponManager::Init({&pistol, &bazooka}, nullptr);
        EXPECT_EQ(WeaponManager::CurrentGun(), c.expected) << c.name;
        EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), c.expected->WeaponType()) << c.name;
        EXPECT_EQ(logs().Contains("Saved player gun Roller has no weapon item; the Pistol is taken and saved"), c.warned)
            << c.name;
    }
}

TEST_F(PlayerWeaponChoice, TheChoiceShowsOnTheMenuCharacterAndResetSaveGoesBackToThePistol) {
    Tolvern::GunSO pistol, sniper;
    sniper._weaponType = WeaponType::SniperRifle;
    auto* menu = engine::GameObject::Create("MenuCharacter")->AddComponent<Tolvern::CharacterWeapon>();
    // Unlike the tests that pass null, this one gives the manager a menu character, so the shown
    // gun can be compared with the current and the saved one.
    WeaponManager::Init({&pistol, &sniper}, menu);
    WeaponManager::SetPlayerWeapon(WeaponType::SniperRifle, true);
    EXPECT_EQ(menu->PlayerWeapon(), WeaponType::SniperRifle);
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::SniperRifle);
    WeaponManager::ResetSave();
    EXPECT_EQ(menu->PlayerWeapon(), WeaponType::Pistol);
    EXPECT_EQ(WeaponManager::CurrentGun(), &pistol);
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::Pistol);
    // A type without an item leaves no current gun and saves nothing.
    WeaponManager::SetPlayerWeapon(WeaponType::Roller, true);
    EXPECT_EQ(WeaponManager::CurrentGun(), nullptr);
    EXPECT_EQ(Tolvern::Saves::Save::PlayerGun.Load(), WeaponType::Pistol);
    EXPECT_TRUE(logs().Contains("SetPlayerWeapon Roller: no weapon item of that type, nothing saved"));
}

// The main scene's view starts the manager with the gun box's guns (other loots skipped); a
// group that does not start with a gun, or holds one loot, gives none and "Get Empty Gun List".
TEST_F(PlayerWeaponChoice, ViewTakesTheGunBoxItems) {
    Tolvern::GunSO pistol, bazooka;
    bazooka._weaponType = WeaponType::Bazooka;
    Tolvern::ShopItem hat;
    Tolvern::LootSO pistolLoot, hatLoot, bazookaLoot;
    pistolLoot._loot = &pistol;
    hatLoot._loot = &hat;
    bazookaLoot._loot = &bazooka;
    Tolvern::LootGroupDB guns, skins, single;
    // The hat sits between two guns: the expected list is pistol, bazooka, so a loot of another
    // kind is skipped without ending the list and the order is kept.
    guns.LootSO = {&pistolLoot, &hatLoot, &bazookaLoot};
    // This group does contain a gun, but in second place; the first loot decides, so the result is
    // empty.
    skins.LootSO = {&hatLoot, &pistolLoot};
    single.LootSO = {&pistolLoot};

    auto* go = engine::GameObject::Create("Main");
    // The object stays inactive while it is put together, so the view does not wake before its
    // container is set; waking earlier would start the manager with an empty list.
    go->SetActive(false);
    auto* box = go->AddComponent<Tolvern::LootContainer>();
    box->_lootGroupDB = &guns;
    auto* view = go->AddComponent<Tolvern::WeaponManagerView>();
    view->_lootContainer = box;
    go->SetActive(true);  // created: the manager starts
    EXPECT_EQ(WeaponManager::_gunsSO, (std::vector<Tolvern::GunSO*>{&pistol, &bazooka}));
    EXPECT_EQ(WeaponManager::CurrentGun(), &pistol);

    for (Tolvern::LootGroupDB* group : {&skins, &single}) {
        logs().Clear();
        box->_lootGroupDB = group;
        EXPECT_TRUE(box->GetGunSOArray().empty());
        EXPECT_TRUE(logs().Contains("Get Empty Gun List"));
    }
}

// Fills the manager and sets the developer choices first, so the checks after the reset show
// values being cleared rather than defaults that were never touched.
TEST_F(PlayerWeaponChoice, AnEngineResetForgetsTheChoiceAndTheDeveloperSwitches) {
    Tolvern::GunSO pistol;
    WeaponManager::Init({&pistol}, nullptr);
    WeaponManager::UseBotDebugWeapon = true;
    WeaponManager::DebugBotWeapon = WeaponType::Roller;
    engine::Engine::Reset();
    EXPECT_EQ(WeaponManager::CurrentGun(), nullptr);
    EXPECT_TRUE(WeaponManager::_gunsSO.empty());
    EXPECT_FALSE(WeaponManager::UseBotDebugWeapon);
    EXPECT_EQ(WeaponManager::DebugBotWeapon, WeaponType::Pistol);
}

}  // namespace
