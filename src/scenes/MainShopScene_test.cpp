// The main shop in the main scene as the game builds it: the menu's shop button opens it, a
// gem purchase of the large box opens the box and is saved (the wallet and the loot apart),
// and the random-skin card only ever offers a closed skin.
#include <gtest/gtest.h>

#include <csignal>

#include "core/MainMenu.h"
#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/MultiplyLootSO.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopEffects.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/math/Random.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "weapons/WeaponManager.h"
#include "support/EngineTest.h"

namespace Tolvern {
namespace {

using engine::GameObject;

class MainShopScene : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::Random::InitState(40);
    }
    void StartGame() {
        // The player's gun as the headless game chooses it (the reward panel previews skins on it).
        WeaponManager::Init(Scenes::WeaponContent::MakeForThisStart()->Guns(), nullptr);
        WeaponManager::SetPlayerWeapon(WeaponType::Pistol, false);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        StepFrames(3);
    }
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        StartGame();
    }
    static void Press(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static void Tap(RevardComponent* card) {
        card->transform()->GetChild(0)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static std::string Document() {
        return engine::PlayerPrefs::GetString(engine::Path::Combine(engine::Application::persistentDataPath(), "LootDB_V?"));
    }
    static int LargeBoxes() { return Saves::PlayerPrefsExtension::GetInt("LargeLootboxOpennedCount", 0); }
};

TEST_F(MainShopScene, AGemPurchaseOfTheLargeBoxOpensItAndIsSavedApart) {
    StartGame();
    EXPECT_FALSE(logs().Contains("The main shop is not built"));
    WalletGems::Instance->AddMoney(200);
    const int gems = WalletGems::Instance->MoneyAmount();
    const int boxes = LargeBoxes();
    const std::string before = Document();

    Press("MainShopButton");
    auto* shop = engine::FindObjectOfType<MainShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsOpen());
    auto* card = engine::FindObjectOfType<YellowLootboxRevardComponent>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_shopCardView->_price.NormalPart->text(), "140钻石开启");
    Tap(card);
    Tap(card);  // a second tap in the same frame buys nothing more
    BoxContainer* container = MainMenu::Instance()->BoxContainer;
    EXPECT_TRUE(container->IsBoxShown());
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), gems - 140);
    EXPECT_EQ(Saves::Save::Shop::Gems.Load(), gems - 140);
    StepFrames(3);  // the contents come on the next fixed step
    EXPECT_EQ(LargeBoxes(), boxes + 1);
    EXPECT_NE(Document(), before);
    const std::string after = Document();

    // A restart finds the gems spent and the box's loot kept, and opens no box again.
    Restart();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), gems - 140);
    EXPECT_EQ(Document(), after);
    EXPECT_EQ(LargeBoxes(), boxes + 1);
    EXPECT_FALSE(MainMenu::Instance()->BoxContainer->IsBoxShown());
}

TEST_F(MainShopScene, TheRandomSkinCardOffersOnlyClosedSkinsAndEndsEmpty) {
    StartGame();
    auto* card = engine::FindObjectOfType<RandomSkinUpgrade>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->_clothLootList, nullptr);
    WalletGems::Instance->AddMoney(100000);
    int bought = 0;
    for (int guard = 0; guard < 64 && card->_clothLootList->IsAnyClosed(); ++guard) {
        ASSERT_NE(card->_lootSOToUpgrade, nullptr);
        EXPECT_FALSE(card->_lootSOToUpgrade->IsOpen()) << card->_lootSOToUpgrade->name;
        LootSO* offered = card->_lootSOToUpgrade;
        Tap(card);
        EXPECT_TRUE(offered->IsOpen());
        ++bought;
        StepFrame();
    }
    EXPECT_GT(bought, 0);
    EXPECT_FALSE(card->_clothLootList->IsAnyClosed());
    EXPECT_EQ(card->_shopCardView->_name.NormalPart->text(), "Empty");
    EXPECT_FALSE(card->_shopCardView->IsAvaliable());
    const int gems = WalletGems::Instance->MoneyAmount();
    Tap(card);
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), gems);

    // The cloth box draws from the same skins: with none closed its card is blocked and its
    // dots stay hidden even with enough cloth tokens, and a tap spends none.
    auto* tokens = static_cast<MultiplyLootSO*>(engine::FindObjectOfType<ShopCardUpgradeView>()->_lootSO);
    ASSERT_NE(tokens, nullptr);
    tokens->AddCards(tokens->NeedToOpenItem());
    Press("MainShopButton");
    auto* cloth = engine::FindObjectOfType<ClothLootboxRevardComponent>();
    EXPECT_FALSE(cloth->_shopCardView->IsAvaliable());
    EXPECT_TRUE(cloth->_comingSoonInfo->activeSelf());
    EXPECT_FALSE(engine::FindObjectOfType<ShopCardUpgradeView>()->_upgradeIndecator->activeSelf());
    const int held = tokens->PlayerHaveCards();
    StepFrame();
    Tap(cloth);
    EXPECT_EQ(tokens->PlayerHaveCards(), held);
    EXPECT_FALSE(MainMenu::Instance()->BoxContainer->IsBoxShown());
    engine::FindObjectOfType<MainShop>()->OnPanelClose();
    EXPECT_FALSE(engine::FindObjectOfType<ShopButtonUpgrades>()->_upgradeIndecator->activeSelf());
}

// The large box is granted, then paid: the tap counts the box opened and saves the spent gems
// at once; the box's contents are saved on the next fixed step. A kill between the two leaves
// the gems spent and the opening counted without its contents; a kill after the contents
// leaves everything saved, and a restart grants nothing again.
TEST_F(MainShopScene, AKillAtEachSaveOfALargeBoxPurchaseLeavesWhatTheOrderAllows) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            StartGame();
            WalletGems::Instance->AddMoney(200);
            Press("MainShopButton");
            Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>());
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    StartGame();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 60);
    EXPECT_EQ(LargeBoxes(), 1);
    EXPECT_FALSE(MainMenu::Instance()->BoxContainer->IsBoxShown());
    const std::string untouched = Document();

    EXPECT_EXIT(
        {
            Press("MainShopButton");
            Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>());
            StepFrames(3);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    Restart();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 60);  // too few for a second box: refused
    EXPECT_EQ(LargeBoxes(), 1);
    EXPECT_EQ(Document(), untouched);

    WalletGems::Instance->AddMoney(80);
    EXPECT_EXIT(
        {
            Press("MainShopButton");
            Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>());
            StepFrames(3);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    Restart();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 0);
    EXPECT_EQ(LargeBoxes(), 2);
    EXPECT_NE(Document(), untouched);
    EXPECT_FALSE(MainMenu::Instance()->BoxContainer->IsBoxShown());
}

}  // namespace
}  // namespace Tolvern
