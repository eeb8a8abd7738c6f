// The main shop in the main scene as the game builds it: the menu's shop button opens it, a
// gem purchase of the large box opens the box and is saved (the gems with the loot, in one commit),
// the random-skin card only ever offers a closed skin, the coin and gem cards fly their icons
// to the wallet, and the arrow points to the cloth-box card while it is out of sight.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"

#include <csignal>

#include "core/MainMenu.h"
#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/MultiplyLootSO.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/RevardChecker.h"
#include "economy/shop/ShopEffects.h"
#include "economy/slots/RewardShowCounter.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/AppLovinManager.h"
#include "saves/GameTime.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "weapons/WeaponManager.h"
#include "support/EngineTest.h"
#include "ui/fly/CurrencyFly.h"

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
        return engine::PlayerPrefs::GetString("LootDB_V?");
    }
    static int LargeBoxes() { return Saves::PlayerPrefsExtension::GetInt("LargeLootboxOpennedCount", 0); }
};

TEST_F(MainShopScene, AGemPurchaseOfTheLargeBoxOpensItAndIsSaved) {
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
    StepFrames(10);  // the contents come over five fixed steps, saved with the gems at the end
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

TEST_F(MainShopScene, TheAdvertisementCardIsBlockedWhileTheAdvertisementCounterIsSpent) {
    StartGame();
    auto* counter = engine::FindObjectOfType<RewardShowCounter>(true);
    ASSERT_NE(counter, nullptr);
    Press("MainShopButton");
    auto* card = engine::FindObjectOfType<GemsUpgrade>();
    ASSERT_NE(card, nullptr);
    auto* checker = card->GetComponent<RevardChecker>();
    ASSERT_NE(checker, nullptr);
    ASSERT_NE(checker->_rewardCounterTimerView, nullptr);
    GameObject* countdown = checker->_rewardCounterTimerView->gameObject();
    StepFrames(2);
    EXPECT_TRUE(card->_shopCardView->IsAvaliable());
    EXPECT_FALSE(countdown->activeSelf());

    // Three advertisements watched elsewhere (the slots) spend the counter: the card is blocked
    // and shows the time to the next free slot.
    for (int i = 0; i < 3; ++i) counter->OnRewardWatched();
    EXPECT_FALSE(card->_shopCardView->IsAvaliable());
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(checker->_rewardCounterTimerView->_timerText->text(), counter->GetShortestTimerTime());
    EXPECT_FALSE(checker->_rewardCounterTimerView->_timerText->text().empty());
    // A readiness check started now (the card's own advertisement) keeps it blocked.
    checker->PrepareADSStartCoroutine();
    StepFrames(2);
    EXPECT_FALSE(card->_shopCardView->IsAvaliable());

    // A minute of game time frees the slots: the card is offered again, without its countdown.
    StepFrames(62 * 60);
    EXPECT_TRUE(counter->IsCanWatchReward());
    EXPECT_TRUE(card->_shopCardView->IsAvaliable());
    EXPECT_FALSE(countdown->activeSelf());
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

// The large box's gems, its opening counter and its contents (generated on the next fixed
// step) are one commit: a kill right after the tap leaves none of it, a kill once the contents
// are granted leaves all of it, and a restart grants nothing again.
TEST_F(MainShopScene, AKillDuringALargeBoxPurchaseLeavesAllOfItOrNone) {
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
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 200);
    EXPECT_EQ(LargeBoxes(), 0);
    EXPECT_FALSE(MainMenu::Instance()->BoxContainer->IsBoxShown());
    const std::string untouched = Document();

    EXPECT_EXIT(
        {
            Press("MainShopButton");
            Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>());
            StepFrames(10);  // its five passes, one per fixed step
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    Restart();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 60);
    EXPECT_EQ(LargeBoxes(), 1);
    EXPECT_NE(Document(), untouched);
    EXPECT_FALSE(MainMenu::Instance()->BoxContainer->IsBoxShown());
    const std::string bought = Document();

    // Too few gems for a second box: refused, nothing changes.
    Press("MainShopButton");
    Tap(engine::FindObjectOfType<YellowLootboxRevardComponent>());
    StepFrames(3);
    Restart();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 60);
    EXPECT_EQ(LargeBoxes(), 1);
    EXPECT_EQ(Document(), bought);
}

// While a box is shown the box container opens no other (and the shop is put away under the
// reveal), so a box card tapped then, as a second card in the frame of the first, takes
// nothing: neither gems, nor the daily claim, nor cloth tokens. Once the box is closed the shop
// is back, still open, and the same tap buys.
TEST_F(MainShopScene, ABoxCardTappedWhileABoxIsShownTakesNothing) {
    StartGame();
    Saves::GameTime::IsConnectedToInternet = true;
    Saves::GameTime::ActualTime = engine::DateTime(2026, 12, 28, 10, 0, 0);
    WalletGems::Instance->AddMoney(400);
    Saves::PlayerPrefsExtension::SetInt(Saves::PlayerPrefsExtension::BoxKey, 1);
    auto* tokens = static_cast<MultiplyLootSO*>(engine::FindObjectOfType<ShopCardUpgradeView>()->_lootSO);
    tokens->AddCards(tokens->NeedToOpenItem());
    Press("MainShopButton");
    auto* shop = engine::FindObjectOfType<MainShop>();
    BoxContainer* boxes = MainMenu::Instance()->BoxContainer;
    auto* large = engine::FindObjectOfType<YellowLootboxRevardComponent>();
    RevardComponent* others[] = {engine::FindObjectOfType<DailyLootboxRewardComponent>(),
                                 engine::FindObjectOfType<ClothLootboxRevardComponent>()};
    ASSERT_TRUE(large && others[0] && others[1]);
    const int held = tokens->PlayerHaveCards();
    Tap(large);  // the free large box
    ASSERT_TRUE(boxes->IsBoxShown());
    EXPECT_FALSE(shop->gameObject()->activeInHierarchy());
    EXPECT_EQ(Saves::PlayerPrefsExtension::GetInt(Saves::PlayerPrefsExtension::BoxKey, 0), 0);
    for (RevardComponent* card : others) {
        SCOPED_TRACE(card->gameObject()->name());
        Tap(card);
        EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 400);
        EXPECT_FALSE(Saves::Save::Shop::LootboxDailyReward.IsSaveExist());
        EXPECT_EQ(tokens->PlayerHaveCards(), held);
    }
    StepFrames(3);
    Tap(large);  // a box already shown: gems are not spent
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 400);

    boxes->CloseLootBox();
    EXPECT_TRUE(shop->gameObject()->activeInHierarchy());
    EXPECT_TRUE(shop->IsOpen());
    StepFrame();
    Tap(large);
    EXPECT_TRUE(boxes->IsBoxShown());
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 400 - 140);
}

// A daily stamp later than the server clock (a save edited or restored from elsewhere, a claim
// in 2099) does not lock the daily card until then: the card opens its box, one warning says
// why, and the claim is stamped with the server's time.
TEST_F(MainShopScene, ADailyStampInTheFutureLeavesTheDailyBoxOpen) {
    Saves::Save::Shop::LootboxDailyReward.Save(R"({"year":2099,"month":1,"day":1,"hour":0,"minute":0,"second":0})");
    StartGame();
    Saves::GameTime::IsConnectedToInternet = true;
    Saves::GameTime::ActualTime = engine::DateTime(2026, 12, 28, 10, 0, 0);
    Press("MainShopButton");
    auto* daily = engine::FindObjectOfType<DailyLootboxRewardComponent>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->IsCanUpgrade());
    Tap(daily);
    EXPECT_TRUE(MainMenu::Instance()->BoxContainer->IsBoxShown());
    EXPECT_EQ(Saves::Save::Shop::LootboxDailyReward.Load(),
              R"({"year":2026,"month":12,"day":28,"hour":10,"minute":0,"second":0})");
    EXPECT_EQ(logs().Count("is later than the clock"), 1);
    EXPECT_FALSE(daily->IsCanUpgrade());
}

// A grant on the coin card (gems for coins) and on the 30-gems card (advertisements off, so it
// grants at once) flashes the card and sends a flight of the granted currency's icons from the
// card to its wallet label: they leave the card at scale 0, each reaches the label's corner,
// and the flight hides itself on arrival while the label shows the new balance.
TEST_F(MainShopScene, TheCoinAndGemCardsFlyTheirIconsToTheWallet) {
    StartGame();
    WalletGems::Instance->AddMoney(100);
    AppLovinManager::Ad->IsADEnable = false;
    Press("MainShopButton");
    GameObject* poolObject = GameObject::Find("MainMenu/MainShop/MainShopCanvas/FlyPool");
    ASSERT_NE(poolObject, nullptr);
    auto* pool = poolObject->GetComponent<ParticlePool>();
    ASSERT_EQ(pool->Count(), 3);

    struct Case {
        RevardComponent* card;
        const char* label;
        const char* icon;
        CurrencyContainer* wallet;
        int gain;
    };
    const Case cases[] = {
        {engine::FindObjectOfType<CoinRewardComponent>(), "MainMenu/MoneyPanel/Coins", "coin_icon", Wallet::Instance, 600},
        {engine::FindObjectOfType<InAppGemsRevardComponent>(), "MainMenu/MoneyPanel/Gems", "gem_icon", WalletGems::Instance, 30},
    };
    for (int c = 0; c < 2; ++c) {
        const Case& k = cases[c];
        SCOPED_TRACE(k.label);
        ASSERT_NE(k.card, nullptr);
        GameObject* label = GameObject::Find(k.label);
        ASSERT_NE(label, nullptr);
        auto* shine = k.card->transform()->GetChild(0)->GetComponent<SimpleShineAnimation>();
        ASSERT_NE(shine, nullptr);
        const int shines = shine->PlayCount();
        const int before = k.wallet->MoneyAmount();
        BezierFly* fly = poolObject->transform()->GetChild(c)->GetComponent<BezierFly>();
        ASSERT_FALSE(fly->gameObject()->activeSelf());

        Tap(k.card);
        EXPECT_EQ(k.wallet->MoneyAmount(), before + k.gain);
        EXPECT_EQ(shine->PlayCount(), shines + 1);
        ASSERT_TRUE(fly->gameObject()->activeSelf());
        ASSERT_TRUE(fly->IsRunning());
        EXPECT_EQ(fly->TargetPosition(), label);
        const int n = fly->IconCount();
        ASSERT_GT(n, 0);
        std::vector<bool> arrived(static_cast<size_t>(n), false);
        for (int i = 0; i < n; ++i) {
            engine::Transform* icon = fly->transform()->GetChild(i);
            EXPECT_TRUE(icon->gameObject()->activeSelf());
            EXPECT_EQ(icon->localScale().x, 0);
            EXPECT_LT(engine::Vector3::Distance(icon->position(), k.card->transform()->position()), 1.01f);
            EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite->name, k.icon);
        }
        const engine::Transform* to = label->transform();
        const engine::Vector3 end = to->position() + to->right() * 0.25f - to->up() * 0.15f;
        int frames = 0;
        for (; fly->IsRunning() && frames < 300; ++frames) {
            StepFrame();
            for (int i = 0; i < n; ++i) {
                engine::Transform* icon = fly->transform()->GetChild(i);
                const engine::Vector3 at = icon->position();
                if (icon->gameObject()->activeSelf() && std::abs(at.x - end.x) < 1e-3f && std::abs(at.y - end.y) < 1e-3f)
                    arrived[static_cast<size_t>(i)] = true;
            }
        }
        EXPECT_GT(frames, 30);  // a flight, not a jump
        EXPECT_FALSE(fly->IsRunning());
        EXPECT_FALSE(fly->gameObject()->activeSelf());
        for (int i = 0; i < n; ++i) EXPECT_TRUE(arrived[static_cast<size_t>(i)]) << "icon " << i;
        EXPECT_EQ(label->GetComponent<engine::Text>()->text(), std::to_string(k.wallet->MoneyAmount()));
    }
}

// The arrow at the shop's right edge sways while the cloth-box card is out of sight and the
// cloth tokens buy a box; a glide to the card puts it in sight and stops the arrow, scrolling
// back starts it, closing the shop hides it, and without enough tokens the shop opens without it.
TEST_F(MainShopScene, TheArrowPointsToTheClothBoxWhileItIsOutOfSight) {
    StartGame();
    GameObject* arrow = GameObject::Find("MainMenu/MainShop/MainShopCanvas/ClothBoxArrow/Arrow");
    ASSERT_NE(arrow, nullptr);
    auto* arrowRect = arrow->GetComponent<engine::RectTransform>();
    auto* shop = engine::FindObjectOfType<MainShop>();
    ScrollRectFocus* focus = shop->_scrollRectFocus;
    auto* tokens = static_cast<MultiplyLootSO*>(engine::FindObjectOfType<ShopCardUpgradeView>()->_lootSO);
    ASSERT_NE(tokens, nullptr);

    Press("MainShopButton");
    EXPECT_FALSE(tokens->IsCanUpgrade());
    EXPECT_FALSE(arrow->activeSelf());
    shop->OnPanelClose();

    tokens->AddCards(tokens->NeedToOpenItem());
    Press("MainShopButton");
    EXPECT_FALSE(focus->OnFocus());
    EXPECT_TRUE(arrow->activeSelf());
    const float x = arrowRect->anchoredPosition.x;
    StepFrames(10);
    EXPECT_NE(arrowRect->anchoredPosition.x, x);  // it sways
    EXPECT_TRUE(arrow->activeSelf());

    bool arrivedAtCard = false;
    focus->SetPaddingOnClothLootbox([&] { arrivedAtCard = true; });
    StepFrames(20);
    EXPECT_TRUE(arrivedAtCard);
    engine::Transform* cardSlot = focus->_lootboxPanelFocus->transform()->parent();
    EXPECT_FLOAT_EQ(shop->_content->anchoredPosition.x,
                    960 - cardSlot->GetComponent<engine::RectTransform>()->anchoredPosition.x);
    // The card is drawn in the middle of the screen.
    EXPECT_NEAR(focus->_lootboxPanelFocus->DrawnScreenCentre().x, engine::Screen::width * 0.5f, 1);
    EXPECT_TRUE(focus->OnFocus());
    EXPECT_FALSE(arrow->activeSelf());

    focus->_scrollRect->DragBy({2000, 0});  // back to the row's start
    StepFrame();
    EXPECT_FLOAT_EQ(shop->_content->anchoredPosition.x, 0);
    EXPECT_TRUE(arrow->activeSelf());
    shop->OnPanelClose();
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
}  // namespace Tolvern
