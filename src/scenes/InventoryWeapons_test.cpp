// The inventory's weapon cards, weapon preview and health panel in the main scene as the game
// builds it: an upgrade for coins and cards is the level the next match's gun has, the health
// upgrade the next match's health, the menu badge follows coins and cards, and an upgrade survives
// a kill -9 whole or not at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>

#include "characters/CharcterStatsManager.h"
#include "characters/IHealth.h"
#include "characters/Input/InputInit.h"
#include "characters/Player/Player.h"
#include "core/Bootstrap.h"
#include "economy/GunSO.h"
#include "economy/GunUpgradeView.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/CardShooter.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/HealthView.h"
#include "economy/ShopController.h"
#include "economy/LootContainer.h"
#include "economy/inventory/NewShopItemDetector.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelTimer.h"
#include "platform/QNSDKManager.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "support/EngineTest.h"
#include "ui/UIController.h"
#include "ui/WaitCustom.h"
#include "characters/CharacterUpgradeAnimation.h"
#include "ui/BounceAnimation.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class InventoryWeaponsScene : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
    void StartGame() {
        WeaponManager::Init(Scenes::WeaponContent::MakeForThisStart()->Guns(), nullptr);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        StepFrames(3);
        grid = engine::FindObjectOfType<CardGrid>(true);
        health = engine::FindObjectOfType<HealthView>(true);
        badge = engine::FindObjectOfType<GunUpgradeView>(true);
        ASSERT_TRUE(grid && health && badge);
        preview = grid->_gunPreviewInfoPanel;
        pistol = Cards("PistolLootSO");
        healthLoot = Cards("HealthLootSO");
        ASSERT_TRUE(preview && pistol && healthLoot);
    }
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        StartGame();
    }
    static MultiplyLootSO* Cards(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>(true);
        return asset ? dynamic_cast<MultiplyLootSO*>(asset->catalogue->FindLoot(name)) : nullptr;
    }
    // The menu's inventory button, then the weapon tab as the inventory screen opens it, and
    // a click on the card of `gun`, which shows the preview.
    void OpenWeaponTab(WeaponType gun = WeaponType::Pistol) {
        GameObject::Find("InventoryButton")->GetComponent<engine::Button>()->Press();
        engine::FindObjectOfType<ShopTabs>(true)->OpenWeaponTab();
        StepFrames(2);
        ASSERT_TRUE(grid->gameObject()->activeInHierarchy());
        grid->CardOfWeaponType(gun)->GetComponent<engine::Button>()->Press();
    }
    engine::Button* UpgradeButton() const {
        return preview->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup->_upgradeButton;
    }
    // The player and its gun at the countdown of a team brawl (the try-weapon offer declined).
    Player* StartMatch() {
        auto* timer = engine::FindObjectOfType<LevelTimer>(true);
        GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
        for (int i = 0; i < 900 && !timer->IsCounting(); ++i) StepFrame();
        if (!timer->IsCounting()) return nullptr;
        engine::FindObjectOfType<UIController>(true)->CloseTryout();
        return InputInit::Player.Get();
    }
    static std::string Document() {
        return engine::PlayerPrefs::GetString(engine::Path::Combine(engine::Application::persistentDataPath(), "LootDB_V?"));
    }

    CardGrid* grid = nullptr;
    GunPreviewInfoPanel* preview = nullptr;
    HealthView* health = nullptr;
    GunUpgradeView* badge = nullptr;
    MultiplyLootSO* pistol = nullptr;
    MultiplyLootSO* healthLoot = nullptr;
};

// The pistol's upgrade from the preview's button: coins and cards are paid and saved, the card
// and the badge follow, and the next match's pistol does the damage of its new level. The
// health panel's upgrade raises the health level the match's player gets.
TEST_F(InventoryWeaponsScene, UpgradesPayAndTheNextMatchPlaysTheNewLevels) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Player* before = StartMatch();
    ASSERT_TRUE(before && before->Weapon());
    const float levelOneDamage = before->Weapon()->Damage();
    const float levelOneHealth = before->Health()->MaxHealth();
    Restart();

    pistol->AddCards(10);
    Wallet::Instance->AddMoney(150 - Wallet::Instance->MoneyAmount());
    EXPECT_EQ(badge->ShownCount(), 1);
    EXPECT_EQ(badge->_upgradeCount->text(), "1");
    OpenWeaponTab();
    ShopCard* card = grid->CardOfWeaponType(WeaponType::Pistol);
    ASSERT_EQ(grid->ClickedCard(), card);
    EXPECT_EQ(preview->Loot(), pistol);
    ASSERT_TRUE(UpgradeButton()->interactable);
    EXPECT_EQ(preview->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup->_priceText->text(),
              "<sprite=\"coin_atlas\" index=0>120");
    UpgradeButton()->Press();
    EXPECT_EQ(pistol->Level(), 1);
    EXPECT_EQ(pistol->PlayerHaveCards(), 0);
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), 30);
    EXPECT_EQ(Saves::Save::Shop::Money.Load(), 30);
    EXPECT_EQ(card->_level_T->text(), "Lvl 2");
    EXPECT_EQ(card->_progressText->text(), "0 / 20");
    EXPECT_FALSE(UpgradeButton()->interactable);
    EXPECT_EQ(badge->ShownCount(), 0);
    EXPECT_FALSE(badge->_redDot->activeSelf());
    EXPECT_EQ(WeaponManager::CurrentGun(), pistol->Loot());

    healthLoot->AddCards(healthLoot->NeedToOpenItem());
    ASSERT_TRUE(health->IsCanUpgrade());
    ASSERT_NE(health->_characterUpgradeAnimation, nullptr);
    health->_buttonUpgrade->Press();
    EXPECT_EQ(healthLoot->Level(), 1);
    EXPECT_EQ(health->_level_T->text(), "LVL 2");
    EXPECT_GE(WaitCustom::Instance->IsAnimationPlayed(health->_characterUpgradeAnimation->_bounceAnimation.get()), 0)
        << "the menu character bounces";

    // The next start loads both levels; the match plays them.
    Restart();
    EXPECT_EQ(pistol->Level(), 1);
    EXPECT_EQ(healthLoot->Level(), 1);
    EXPECT_EQ(health->_healthValue_T->text(), "450");
    Player* player = StartMatch();
    ASSERT_TRUE(player && player->Weapon());
    EXPECT_EQ(player->Weapon()->Type(), WeaponType::Pistol);
    EXPECT_FLOAT_EQ(player->Weapon()->Damage(), levelOneDamage * 1.5f);
    EXPECT_FLOAT_EQ(player->Health()->MaxHealth(), levelOneHealth * 1.5f);
}

// The weapon tab lists every gun of the grid, open ones first; a click on a locked card opens
// the preview without selecting it; the equip button makes an open gun the saved player gun;
// the advertisement's 20 cards open a locked gun and its reveal shows them.
TEST_F(InventoryWeaponsScene, TheWeaponTabListsSelectsEquipsAndGrantsCardsForAnAdvertisement) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenWeaponTab();
    ASSERT_EQ(grid->Cards().size(), 13u);
    EXPECT_EQ(grid->AvailableItemGroup()->GetChild(0)->GetComponent<ShopCard>(),
              grid->CardOfWeaponType(WeaponType::Pistol));
    EXPECT_TRUE(grid->CardOfWeaponType(WeaponType::Pistol)->_selectedToggleImage->activeSelf());

    ShopCard* bazooka = grid->CardOfWeaponType(WeaponType::Bazooka);
    ASSERT_FALSE(bazooka->LootInfo()->IsOpen());
    EXPECT_EQ(bazooka->_progressText->text(), "LOCKED");
    GameObject::Find("ClosePreviewButton")->GetComponent<engine::Button>()->Press();  // back to the lists
    EXPECT_FALSE(preview->gameObject()->activeInHierarchy());
    bazooka->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(preview->gameObject()->activeInHierarchy());
    EXPECT_EQ(grid->ClickedCard(), bazooka);
    EXPECT_FALSE(bazooka->IsSelected());
    auto* buttons = preview->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup;
    EXPECT_FALSE(buttons->_equipButton->interactable);
    EXPECT_TRUE(preview->_gunPreviewInfoPanelView->_lockImage->activeSelf());

    preview->OnWatchAdGetGun();
    ASSERT_TRUE(QNSDKManager::RewardAction);
    QNSDKManager::RewardAction();  // the channel reports the video watched
    auto* cards = static_cast<MultiplyLootSO*>(bazooka->LootInfo());
    EXPECT_TRUE(cards->IsOpen());
    EXPECT_EQ(cards->PlayerHaveCards(), 20);
    EXPECT_TRUE(buttons->_equipButton->interactable);
    EXPECT_FALSE(preview->_gunPreviewInfoPanelView->_lockImage->activeSelf());
    EXPECT_TRUE(logs().Contains("获得枪械碎片：BazookaLootSO20个"));
    CardShooter* shooter = preview->_cardShooter;
    ASSERT_NE(shooter, nullptr);
    ASSERT_EQ(shooter->_lootsSo.size(), 1u);
    EXPECT_EQ(shooter->_lootsSo[0], cards);

    buttons->_equipButton->Press();
    EXPECT_EQ(WeaponManager::PlayerWeapon(), WeaponType::Bazooka);
    EXPECT_EQ(Saves::Save::PlayerGun.Load(), WeaponType::Bazooka);
    EXPECT_EQ(grid->EquipedLoot(), bazooka);
    EXPECT_TRUE(bazooka->_selectedToggleImage->activeSelf());
    EXPECT_FALSE(grid->CardOfWeaponType(WeaponType::Pistol)->_selectedToggleImage->activeSelf());
    EXPECT_FALSE(buttons->_equipButton->interactable);
}

// The menu's new-item dot: on while an open gun or skin card is unseen; a skin slot's selection
// marks its card seen and refreshes the dot. (The grid's start selects the player's gun, which
// marks the pistol's card seen.)
TEST_F(InventoryWeaponsScene, TheNewItemDotFollowsTheSkinSlotsSelection) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    auto* detector = engine::FindObjectOfType<NewShopItemDetector>(true);
    auto* shop = engine::FindObjectOfType<ShopController>(true);
    ASSERT_TRUE(detector && shop);
    ASSERT_EQ(detector->_lootContainers.size(), 2u);
    ASSERT_FALSE(shop->_hutClothItems._slots.empty());
    ASSERT_EQ(detector->_shopSlots.size(), shop->_hutClothItems._slots.size() + shop->_bodyClothItems._slots.size());
    // One skin of the cloth box, newly open; every other open card seen.
    ShopSlot* slot = nullptr;
    LootContainer* cloth = detector->_lootContainers[1];
    for (ShopSlot* s : shop->_hutClothItems._slots)
        for (int i = 0; !slot && i < cloth->LootLenght(); ++i)
            if (cloth->GetLootByIndex(i) == s->_shopItem) slot = s;
    ASSERT_NE(slot, nullptr);
    slot->_shopItem->AddCards(1);
    for (LootContainer* container : detector->_lootContainers)
        for (int i = 0; i < container->LootLenght(); ++i)
            if (container->GetLootByIndex(i) != slot->_shopItem) container->GetLootByIndex(i)->OnClick();
    detector->OnRefresh();
    EXPECT_TRUE(detector->_redDot->activeSelf());
    slot->Clicked(false);
    EXPECT_TRUE(slot->_shopItem->IsCardWasSelectedMoreThenOneTime());
    EXPECT_FALSE(detector->_redDot->activeSelf());
}

// The kill comes at one save of an upgrade in a child process; the next start reads what the
// real store kept. A gun upgrade's coins and level are one commit: a kill at any of its saves
// keeps everything as it was, a kill once the upgrade is done keeps the upgrade, and none of
// them can be granted twice.
TEST_F(InventoryWeaponsScene, AKillAtEachSaveOfAnUpgradeLeavesAllOfItOrNone) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer the forked child of this test hung (a lock held by another
    // thread at the fork); the plain build runs it.
    GTEST_SKIP() << "forks a child of a threaded process: run in the plain build";
#endif
    GTEST_FLAG_SET(death_test_style, "fast");
    enum class At { CoinSave, LootSave, AfterLootSave, AfterTheTap };
    const struct {
        At at;
        const char* name;
        int coins, level, cards;
    } gunCases[] = {
        {At::CoinSave, "kill at the coin save", 120, 0, 10},
        {At::LootSave, "kill at the loot save", 120, 0, 10},
        {At::AfterLootSave, "kill right after the loot save", 120, 0, 10},
        {At::AfterTheTap, "kill once the upgrade is done", 0, 1, 0},
    };
    for (const auto& c : gunCases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        logs().Clear();
        ASSERT_NO_FATAL_FAILURE(StartGame());
        pistol->AddCards(10);
        Wallet::Instance->AddMoney(120 - Wallet::Instance->MoneyAmount());
        ASSERT_NO_FATAL_FAILURE(OpenWeaponTab());
        ASSERT_TRUE(UpgradeButton()->interactable);
        engine::PlayerPrefs::Close();  // no open connection across the fork
        EXPECT_EXIT(
            {
                auto kill = [] { std::raise(SIGKILL); };
                if (c.at == At::CoinSave) Wallet::Instance->OnChanged.Add(kill);
                if (c.at == At::LootSave) pistol->OnUpgrade.Add(kill);
                if (c.at == At::AfterLootSave) LootSO::OnChanged.Add([kill](LootSO*) { kill(); });
                UpgradeButton()->Press();
                if (c.at == At::AfterTheTap) kill();
                _exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        Restart();
        EXPECT_EQ(Wallet::Instance->MoneyAmount(), c.coins);
        EXPECT_EQ(pistol->Level(), c.level);
        EXPECT_EQ(pistol->PlayerHaveCards(), c.cards);
        // What is left can be spent only as far as it goes.
        OpenWeaponTab();
        EXPECT_EQ(UpgradeButton()->interactable, c.coins >= 120 && c.cards >= 10);
        UpgradeButton()->Press();
        preview->OnUpgradeClick();
        EXPECT_EQ(pistol->Level(), 1);
    }

    // The health upgrade is one commit too: at its save nothing is paid, after the tap the level
    // is kept.
    for (bool afterSave : {false, true}) {
        SCOPED_TRACE(afterSave ? "kill after the tap" : "kill at the health save");
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        logs().Clear();
        ASSERT_NO_FATAL_FAILURE(StartGame());
        healthLoot->AddCards(10);
        engine::PlayerPrefs::Close();
        EXPECT_EXIT(
            {
                auto kill = [] { std::raise(SIGKILL); };
                if (!afterSave) LootSO::OnChanged.Add([kill](LootSO*) { kill(); });
                health->_buttonUpgrade->Press();
                if (afterSave) kill();
                _exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        Restart();
        EXPECT_EQ(healthLoot->Level(), afterSave ? 1 : 0);
        EXPECT_EQ(healthLoot->PlayerHaveCards(), afterSave ? 0 : 10);
        EXPECT_EQ(health->IsCanUpgrade(), !afterSave);
    }
}

}  // namespace
}  // namespace Tolvern
