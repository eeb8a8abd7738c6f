/*
 * Tests the loot classes: the old-id table, card prices, upgrading, loading, opening and
 * resetting. Loots and items are built on the stack and wired by plain pointers, with a gun as the
 * item wherever a level is needed. The LootFamily tests run on the engine fixture, and Watch
 * counts the two events there, while Events counts the analytics sent under a name.
 */
#include "economy/LootSO.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/GunSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/ShopItem.h"
#include "economy/StuffItemSO.h"
#include "platform/Analitycs.h"
#include "saves/PlayerPrefsExtension.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

// The old-id table: a loot joins it when enabled, under its item's old id; the first loot of
// an id wins, a loot without an item stays out, and a loot that is gone leaves it.
TEST(LootOldIdTable, FirstLootOfAnOldIdWinsAndAGoneLootLeaves) {
    // The items are declared before the loots, so the loots are destroyed first. Their destructors
    // take them out of the shared table, and the test leaves no entries behind.
    HeadShopItem cap, capCopy;
    cap.ItemID = 501;
    capCopy.ItemID = 501;
    LootSO first, second, empty;
    first._loot = &cap;
    second._loot = &capCopy;
    first.OnEnableAsset();
    second.OnEnableAsset();
    empty.OnEnableAsset();
    ASSERT_EQ(LootSO::oldDB().count(501), 1u);
    EXPECT_EQ(LootSO::oldDB().at(501), &first);
    first.OnEnableAsset();  // enabled again: still one entry
    EXPECT_EQ(LootSO::oldDB().count(501), 1u);
    {
        BodyShopItem coat;
        coat.ItemID = 502;
        // Declared after coat, so it goes first when the block ends; the check below the block
        // then finds id 502 gone.
        auto shortLived = std::make_unique<LootSO>();
        shortLived->_loot = &coat;
        shortLived->OnEnableAsset();
        EXPECT_EQ(LootSO::oldDB().at(502), shortLived.get());
    }
    EXPECT_EQ(LootSO::oldDB().count(502), 0u);
}

class LootFamily : public engine::testing::EngineTest {
protected:
    // Counts both events of a loot.
    void Watch(LootSO& loot) {
        loot.OnUpgrade.Add([this] { ++upgrades; });
        // OnChanged is static, so this counts the changes of any loot, while OnUpgrade above
        // belongs to the watched loot.
        LootSO::OnChanged.Add([this](LootSO*) { ++changes; });
    }
    int upgrades = 0, changes = 0;
    static int Events(const char* name) {
        int n = 0;
        for (const auto& e : Analitycs::SentEvents()) n += e.name == name;
        return n;
    }
};

TEST_F(LootFamily, CardsNeededPerLevelFollowEachClass) {
    GunSO gun;
    MultiplyLootSO cards;
    HealthLootSO health;
    ClothTokenMultiplyLootSO cloth;
    for (MultiplyLootSO* loot : std::initializer_list<MultiplyLootSO*>{&cards, &health, &cloth}) {
        // One gun serves the three loots, so setting its level once per row moves the price of
        // each of them.
        loot->_loot = &gun;
        loot->_needToOpenItem = 10;
    }
    struct Row {
        int level, cards, health, cloth;
    };
    // With a base of 10, the plain card loot needs 10 * (level + 1). The health loot rises by 10
    // every five levels, so level 4 gives 10, level 5 gives 20 and level 10 gives 30. The cloth
    // loot stays at 10.
    for (Row r : {Row{0, 10, 10, 10}, Row{2, 30, 10, 10}, Row{4, 50, 10, 10}, Row{5, 60, 20, 10}, Row{9, 100, 20, 10},
                  Row{10, 110, 30, 10}}) {
        gun.Level = r.level;
        EXPECT_EQ(cards.NeedToOpenItem(), r.cards) << r.level;
        EXPECT_EQ(health.NeedToOpenItem(), r.health) << r.level;
        EXPECT_EQ(cloth.NeedToOpenItem(), r.cloth) << r.level;
    }
}

TEST_F(LootFamily, UpgradePaysTheCardsOfTheCurrentLevelThenRaisesTheGun) {
    GunSO gun;
    gun._weaponType = WeaponType::Bazooka;
    gun.Level = 2;
    int callbacks = 0;
    gun.OnUpgrade = [&] { ++callbacks; };
    MultiplyLootSO loot;
    loot._loot = &gun;
    loot._needToOpenItem = 10;
    // Exactly the price of level 2, 10 * (2 + 1), so progression is 1 and the payment leaves 0
    // cards.
    loot._playerHaveCards = 30;
    Watch(loot);
    EXPECT_TRUE(loot.IsCanUpgrade());
    EXPECT_FLOAT_EQ(loot.Progression(), 1.0f);
    loot.Upgrade();
    EXPECT_EQ(loot.PlayerHaveCards(), 0);
    EXPECT_EQ(loot.Level(), 3);
    EXPECT_EQ(loot.NeedToOpenItem(), 40);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(Events("weapon_upgraded"), 1);
    // The event carries the level after the raise, 3 and not 2.
    EXPECT_EQ(Analitycs::Describe(Analitycs::SentEvents().back()),
              "weapon_upgraded weapon_name=Bazooka weapon_level=3");
    // Without enough cards nothing happens.
    loot.Upgrade();
    EXPECT_EQ(loot.Level(), 3);
    EXPECT_EQ(changes, 1);
    // A plain loot upgrades only while open at level 0; a skin's level stays 0.
    HeadShopItem cap;
    LootSO skin;
    skin._loot = &cap;
    EXPECT_FALSE(skin.IsCanUpgrade());
    skin._isOpen = true;
    EXPECT_TRUE(skin.IsCanUpgrade());
    // The upgrade is allowed, but the skin item does not take a level, so the loot stays at level
    // 0.
    skin.Upgrade();
    EXPECT_EQ(skin.Level(), 0);
}

TEST_F(LootFamily, GunNumbersAndItemKeys) {
    GunSO gun;
    gun.DefaultDamage = 100;
    EXPECT_FLOAT_EQ(gun.CalculateDamage(1), 100);
    // Each level adds half the default damage: 50 at level 0, 100 at level 1, 200 at level 3.
    EXPECT_FLOAT_EQ(gun.CalculateDamage(3), 200);
    EXPECT_FLOAT_EQ(gun.CalculateDamage(0), 50);
    EXPECT_NEAR(gun.Damage(), 0.476f, 0.001f);
    EXPECT_EQ(gun.Price(), 120);
    gun.Level = 4;
    // The price is 120 * (level + 1), so level 4 costs 600.
    EXPECT_EQ(gun.Price(), 600);
    gun._lootName = "AUTOMATIC RIFLE";
    EXPECT_EQ(gun.LocalizationKeyName(), "weapon_card.weapon_name_automatic_rifle");
    gun._speedAction = SpeedAction::Speed;
    EXPECT_EQ(gun.SpeedActionName(), "Speed");
    ReloadGunSO reload;
    EXPECT_EQ(reload.SpeedActionName(), "Reload");

    struct Row {
        const char* name;
        const char* key;
    };
    // Coin token contains both words and gets the coins key, so coin goes before token. Case does
    // not matter, as Health TOKEN shows, and a name that matches nothing gives an empty key.
    for (Row r : {Row{"Coin token", "anywindow.coins_currency"}, Row{"Health TOKEN", "anywindow.tokens_resource"},
                  Row{"Cartridges", "anywindow.cartridge"}, Row{"Gem", ""}}) {
        StuffItemSO stuff;
        stuff._lootName = r.name;
        EXPECT_EQ(stuff.LocalizationKeyName(), r.key) << r.name;
    }
    StuffItemSO coins;
    coins.Upgrade();
    EXPECT_EQ(coins.GetLevel(), 1);
    coins.ResetData();
    EXPECT_EQ(coins.GetLevel(), 0);
}

TEST_F(LootFamily, LoadDerivesTheOpenFlagAndGivesThePistolItsFirstUse) {
    struct Row {
        int cards, uses, level;
        bool open;
    };
    // Each of the three numbers opens the loot on its own, and all zeros leave it closed.
    for (Row r : {Row{0, 0, 0, false}, Row{0, 1, 0, true}, Row{1, 0, 0, true}, Row{0, 0, 1, true}}) {
        GunSO gun;
        LootSO loot;
        loot._loot = &gun;
        // Set beforehand to show that loading clears the mark.
        loot._isMarkAsUsed = true;
        loot.Load(r.cards, r.uses, r.level, !r.open, !r.open);  // the flags passed in are not used
        EXPECT_EQ(loot.IsOpen(), r.open) << r.cards << r.uses << r.level;
        EXPECT_FALSE(loot._isMarkAsUsed);
        EXPECT_EQ(loot.Level(), r.level);
    }
    GunSO pistol;
    MultiplyLootSO loot;
    loot.name = "PistolLootSO";
    loot._loot = &pistol;
    // Nothing is stored, yet the pistol's use count is raised from 0 to 1, and that count is what
    // opens it.
    loot.Load(0, 0, 0, false, false);
    EXPECT_EQ(loot.MarkAsUsedCount(), 1);
    EXPECT_TRUE(loot.IsOpen());
    EXPECT_TRUE(logs().Contains("加载数据:PistolLootSO"));
    loot.Load(3, 5, 0, false, false);  // a real use count is kept, and the cards land
    EXPECT_EQ(loot.MarkAsUsedCount(), 5);
    EXPECT_EQ(loot.PlayerHaveCards(), 3);
}

TEST_F(LootFamily, OpeningAndCardsPerClass) {
    StuffItemSO coin;
    EndlessLoot coins;
    coins._loot = &coin;
    Watch(coins);
    EXPECT_TRUE(coins.IsCanOpen());
    EXPECT_FLOAT_EQ(coins.Progression(), -1);
    coins.OpenLoot();
    EXPECT_TRUE(coins.IsOpen());
    // Opening an endless loot sets the open flag and nothing else: no event, no mark, no use
    // counted.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(coins.MarkAsUsedCount(), 0);
    // AddCards is not overridden here, so the base version records the amount and raises both
    // events.
    coins.AddCards(25);
    EXPECT_EQ(coins.LastCardsAdd(), 25);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(changes, 1);
    coins.ClearWhenClose();
    EXPECT_EQ(coins.LastCardsAdd(), 0);

    // A closed gun card loot reports its unlock once; it stays closed until cards come.
    GunSO gun;
    gun._weaponType = WeaponType::Roller;
    MultiplyLootSO guns;
    guns._loot = &gun;
    guns._needToOpenItem = 10;
    // Opening a card loot sets the mark and counts a use but not the open flag, which is why
    // IsCanOpen turns false while the loot is still closed.
    guns.OpenLoot();
    EXPECT_FALSE(guns.IsOpen());
    EXPECT_FALSE(guns.IsCanOpen());  // marked by this opening
    EXPECT_EQ(Events("weapon_unlocked"), 1);
    guns.AddCards(4);
    EXPECT_TRUE(guns.IsOpen());
    EXPECT_EQ(guns.PlayerHaveCards(), 4);
    EXPECT_EQ(guns.LastCardsAdd(), 4);
    guns.UnMarkAsUsed();
    guns.OpenLoot();
    // The 4 cards have opened the loot, so this second opening sends no unlock event, though the
    // use count still rises to 2.
    EXPECT_EQ(Events("weapon_unlocked"), 1);
    EXPECT_EQ(guns.MarkAsUsedCount(), 2);

    // A plain loot opens, marks itself used and is saved.
    HeadShopItem cap;
    LootSO skin;
    skin._loot = &cap;
    EXPECT_TRUE(skin.IsCanOpen());
    skin.OpenLoot();
    EXPECT_TRUE(skin.IsOpen());
    EXPECT_FALSE(skin.IsCanOpen());
    // One use and not available from the start: that is what counts as new.
    EXPECT_TRUE(skin.IsNewLoot());
}

TEST_F(LootFamily, ResetAndTheSeenMarkOfTheCard) {
    HeadShopItem cap;
    cap.name = "HeadCap";
    MultiplyLootSO loot;
    loot._loot = &cap;
    loot._needToOpenItem = 5;
    // Adding cards opens the loot, and the shop indicator needs it open with its card not yet
    // seen.
    loot.AddCards(7);
    EXPECT_TRUE(loot.IsNewIndicatorInShop());
    loot.OnClick();
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt("LootSOCardSelectedHeadCap", 0), 1);
    EXPECT_TRUE(loot.IsCardWasSelectedMoreThenOneTime());
    EXPECT_FALSE(loot.IsNewIndicatorInShop());
    loot.ResetData();
    // The loot is not available from the start, so the reset closes it and sets the use count to
    // 0. The seen mark goes too.
    EXPECT_FALSE(loot.IsOpen());
    EXPECT_EQ(loot.PlayerHaveCards(), 0);
    EXPECT_EQ(loot.MarkAsUsedCount(), 0);
    EXPECT_FALSE(loot.IsCardWasSelectedMoreThenOneTime());
    loot._isAvaliableFromStart = true;
    // A loot available from the start resets to open with a use count of 1. It is still not new,
    // because IsNewLoot rules out such loots.
    loot.ResetData();
    EXPECT_TRUE(loot.IsOpen());
    EXPECT_EQ(loot.MarkAsUsedCount(), 1);
    EXPECT_FALSE(loot.IsNewLoot());
}

TEST_F(LootFamily, EnablingOpensTheDefaultPistolOnly) {
    GunSO pistol, rifle;
    rifle.ItemID = 7;
    LootSO named, other;
    named.name = "PistolLootSO";
    named._loot = &pistol;
    other.name = "pistollootso";  // the name is case-sensitive
    other._loot = &rifle;
    // Starts at 0, so the 1 below comes from enabling the asset.
    named._markAsUsedCount = 0;
    named.OnEnableAsset();
    other.OnEnableAsset();
    EXPECT_TRUE(named.IsOpen());
    EXPECT_EQ(named.MarkAsUsedCount(), 1);
    EXPECT_FALSE(other.IsOpen());
}

}  // namespace
}  // namespace Tolvern
