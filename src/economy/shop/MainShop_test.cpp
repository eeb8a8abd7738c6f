// The main shop: the price labels, the slide-in order, the content check, and the cards'
// grant-and-pay order, their refusals and their one tap per frame.
#include "economy/shop/MainShop.h"

#include <gtest/gtest.h>

#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/LootBox.h"
#include "economy/shop/BuySystem.h"
#include "economy/shop/ShopContent.h"
#include "economy/shop/ShopEffects.h"
#include "economy/shop/ShopTestWorld.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/codec/JsonUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/TimeJSON.h"

namespace Tolvern {
namespace {

using engine::GameObject;
using Saves::PlayerPrefsExtension;
using Saves::Save;

// Prices are matched exactly against a fixed table. 10 has the skin-token label, the six prices in
// the loop have the gem label (30 reads "30钻石开启"), and prices outside the table, such as 12 and 0,
// fall through to the advertisement label. A price changed by one therefore changes the kind of
// label and not just its number. The large box's 140 is checked in its own test.
TEST(ShopCardLabels, TheLabelFollowsThePriceAlone) {
    EXPECT_EQ(ShopCardView::PriceLabel(10), "10皮肤券开启");
    for (float gems : {30.0f, 80.0f, 170.0f, 360.0f, 950.0f, 2000.0f})
        EXPECT_EQ(ShopCardView::PriceLabel(gems), PriceText(gems) + "钻石开启");
    EXPECT_EQ(ShopCardView::PriceLabel(12), "激励获取");
    EXPECT_EQ(ShopCardView::PriceLabel(0), "激励获取");
}

// Step k holds the card k places after the focus and then the card k places before it, leaving out
// indexes outside 0 to 6. With focus 2, step 2 gives 4 and 0, step 3 gives only 5 because -1 is
// out of range, and step 5 gives nothing because 7 and -3 are both outside.
TEST(ShopSlideIn, CardsStartOutwardFromTheFocusCard) {
    std::vector<std::vector<int>> steps;
    for (int k = 0; k < 6; ++k) steps.push_back(MainShop::SlideStepCards(2, k, 7));
    const std::vector<std::vector<int>> expected = {{2}, {3, 1}, {4, 0}, {5}, {6}, {}};
    EXPECT_EQ(steps, expected);
}

// Builds cards by hand on top of the shop test world. A test calls MakeShop first, then MakeCard
// with a buy system it owns, and then steps a frame before reading labels or tapping.
class ShopCardsTest : public testing::ShopWorld {
protected:
    // Puts together one card object with its button, texts, buy component and card component. A
    // test that needs a derived view passes its own, otherwise a plain ShopCardView is added. The
    // buy system is kept as a bare pointer, so it has to outlive every use of the card.
    template <class Card>
    Card* MakeCard(BuySystem* pay, float price, ShopCardView* view = nullptr) {
        GameObject* go = GameObject::Create("Card");
        // The object stays inactive until each reference is filled in, so that nothing run on
        // activation meets a half-wired card.
        go->SetActive(false);
        GameObject* buttonObject = GameObject::Create("Button");
        buttonObject->transform()->SetParent(go->transform(), false);
        buttonObject->AddComponent<engine::Image>();
        auto* button = buttonObject->AddComponent<engine::Button>();
        if (!view) view = go->AddComponent<ShopCardView>();
        view->_shopButton = button;
        view->_price.NormalPart = GameObject::Create("Price")->AddComponent<engine::Text>();
        view->_name.NormalPart = GameObject::Create("Title")->AddComponent<engine::Text>();
        auto* buy = go->AddComponent<BuyComponent>();
        buy->_buySystem = pay;
        buy->_price = price;
        buy->_shopCardView = view;
        auto* card = go->AddComponent<Card>();
        // Copies the fixture's shop pointer as it is now, so MakeShop has to run before MakeCard
        // or the card is left without a shop.
        card->_mainShop = shop;
        card->_buyComponent = buy;
        card->_shopCardView = view;
        go->SetActive(true);
        return card;
    }
    // A box container with three plain boxes, which open and grant nothing of their own.
    BoxContainer* MakeBoxes() {
        GameObject* go = GameObject::Create("Boxes");
        auto* boxes = go->AddComponent<BoxContainer>();
        for (int i = 0; i < 3; ++i) boxes->_lootBoxes.push_back(GameObject::Create("Box")->AddComponent<LootBox>());
        return boxes;
    }
    void MakeShop() {
        GameObject* go = GameObject::Create("Shop");
        shop = go->AddComponent<MainShop>();
        shop->_canvas = go->AddComponent<engine::Canvas>();
        // Starts with the canvas switched off, so opening the panel is left to the test.
        shop->_canvas->SetEnabled(false);
    }
    // Null until MakeShop has run.
    MainShop* shop = nullptr;
};

// Follows 70 gems through a 30-gem card worth 600 coins: two purchases leave 40 and then 10 gems,
// and the third tap is refused. StepFrame marks the frame borders, which decide whether a tap
// counts.
TEST_F(ShopCardsTest, CoinCardGrantsCoinsThenSpendsGemsAndTwoTapsInOneFrameBuyOnce) {
    MakeShop();
    GemsBuySystem gemsPay;
    auto* card = MakeCard<CoinRewardComponent>(&gemsPay, 30);
    card->_coinToGet = 600;
    int refused = 0;
    // Counts refusals over the whole test. The final value of 1 also shows that the dropped second
    // tap of a frame raises no refusal.
    card->OnCanNotBuy.Add([&] { ++refused; });
    StepFrame();
    EXPECT_EQ(card->_shopCardView->_price.NormalPart->text(), "30钻石开启");
    // No coins and 70 gems: enough for two purchases at 30, but not for a third.
    SetBalances(0, 70);
    // Coins are saved before the gems are spent.
    std::vector<std::string> order;
    // Reads the saved balance inside the event, not the wallet's. The entry "coins 600" can only
    // appear if the save was made before the wallet announced its change.
    Wallet::Instance->OnChanged.Add([&] { order.push_back("coins " + std::to_string(Save::Shop::Money.Load())); });
    WalletGems::Instance->OnChanged.Add([&] { order.push_back("gems"); });
    card->Tap();
    // Falls in the same frame as the tap before it, so it has to be dropped. Had it counted, the
    // order list would hold further entries and only 10 gems would be left.
    card->Tap();
    EXPECT_EQ(order, (std::vector<std::string>{"coins 600", "gems"}));
    EXPECT_EQ(Save::Shop::Gems.Load(), 40);
    // Without this step the next tap would still belong to the old frame and be dropped.
    StepFrame();
    card->Tap();
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), 1200);
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 10);
    StepFrame();
    card->Tap();  // too few gems: nothing granted, the refusal raised
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), 1200);
    // The save is checked as well as the wallet, so a refusal can't leave coins behind in storage
    // only.
    EXPECT_EQ(Save::Shop::Money.Load(), 1200);
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 10);
    EXPECT_EQ(refused, 1);
}

// The +5 gems card's advertisements take the menu's advertisement counter's slots, as the
// slots' advertisements do: three watched, the card shows no fourth until a slot frees, and a
// cancelled one takes no slot.
TEST_F(ShopCardsTest, TheGemsCardsAdvertisementsAreCountedByTheAdvertisementCounter) {
    MakeShop();
    Saves::GameTime::TimeServiceHost = "127.0.0.1:9";  // the counter's stamps: refused at once, locally
    auto* counter = GameObject::Create("Counter")->AddComponent<RewardShowCounter>();
    RewardBuySystem reward;
    auto* card = MakeCard<GemsUpgrade>(&reward, 0);
    // The card reaches the counter only through this reference, so it is set before the first
    // frame and the first tap.
    card->_rewardShowCounter = counter;
    StepFrame();
    SetBalances(0, 0);
    card->Tap();
    ASSERT_EQ(sdk.shown, 1);
    // The failed advertisement still counts as shown but takes no slot. That is why the loop below
    // expects one more shown than watched.
    sdk.fail();
    EXPECT_EQ(counter->GetCountOfStartedTimerReward(), 0);
    // Each pass watches one advertisement to its end: the shown total goes 2, 3, 4, the slots
    // taken 1, 2, 3 and the gems 5, 10, 15.
    for (int watched = 1; watched <= 3; ++watched) {
        StepFrame();
        card->Tap();
        ASSERT_EQ(sdk.shown, 1 + watched);
        sdk.success();
        EXPECT_EQ(counter->GetCountOfStartedTimerReward(), watched);
        EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 5 * watched);
    }
    EXPECT_FALSE(counter->IsCanWatchReward());
    // A new frame, so the next tap is stopped by the full counter and not by the limit of one tap
    // per frame.
    StepFrame();
    card->Tap();
    EXPECT_EQ(sdk.shown, 4);  // no advertisement while every slot is blocked
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 15);
}

// Starts with two free boxes and 150 gems at a price of 140. Two taps use up the free boxes with
// the gems untouched, the third pays 140 and leaves 10, and the fourth can't be paid.
TEST_F(ShopCardsTest, LargeBoxSpendsFreeBoxesFirstAndItsLabelFollowsTheCount) {
    MakeShop();
    GemsBuySystem gemsPay;
    GameObject* holder = GameObject::Create("Holder");
    // The view is added before MakeCard fills in its button and texts, so its holder is switched
    // off first. It stays off for the whole test, and only the view's text is read.
    holder->SetActive(false);
    auto* view = holder->AddComponent<LargeLootboxShopCardView>();
    auto* card = MakeCard<YellowLootboxRevardComponent>(&gemsPay, 140, view);
    // The card holds the view twice: MakeCard sets the general reference, and this one gives it
    // the derived type. Both have to point to the same object.
    card->_view = view;
    // Stored before the first frame, so the first label read already shows the count and not the
    // price.
    PlayerPrefsExtension::SetInt(PlayerPrefsExtension::BoxKey, 2);
    StepFrame();
    EXPECT_EQ(view->_price.NormalPart->text(), "已拥有2个");
    SetBalances(0, 150);
    card->Tap();  // no box container: no box opens, so no free box is spent
    EXPECT_EQ(PlayerPrefsExtension::GetInt(PlayerPrefsExtension::BoxKey), 2);
    BoxContainer* boxes = MakeBoxes();
    card->_boxContainer = boxes;
    StepFrame();
    card->Tap();
    EXPECT_TRUE(boxes->IsBoxShown());
    EXPECT_EQ(PlayerPrefsExtension::GetInt(PlayerPrefsExtension::BoxKey), 1);
    EXPECT_EQ(view->_price.NormalPart->text(), "已拥有1个");
    // Opening a free box must leave the gems alone even though 150 would have covered the price.
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 150);
    boxes->CloseLootBox();
    StepFrame();
    // Takes the last free box. With the count at 0 the label goes back to the price.
    card->Tap();
    boxes->CloseLootBox();
    StepFrame();
    EXPECT_EQ(view->_price.NormalPart->text(), "140钻石开启");
    // The first paid opening: 150 less 140 leaves the 10 gems checked next.
    card->Tap();
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 10);
    boxes->CloseLootBox();
    StepFrame();
    card->Tap();  // too poor: nothing spent
    EXPECT_EQ(WalletGems::Instance->MoneyAmount(), 10);
    EXPECT_EQ(Save::Shop::Gems.Load(), 10);
}

// The daily card's countdown, its dot and the purchase gate open at the same moment: 24 h
// after the claim.
TEST_F(ShopCardsTest, DailyCardCountdownDotAndGateAgree) {
    MakeShop();
    DailyTimerBuySystem daily;
    GameObject* go = GameObject::Create("Daily");
    // Timer and dot share one object, which stays inactive until both have their references. They
    // also share one buy system, so all three answers come from the same saved claim.
    go->SetActive(false);
    auto* timer = go->AddComponent<DailyTimerView>();
    timer->_timer = GameObject::Create("Timer")->AddComponent<engine::Text>();
    timer->_buySystem = &daily;
    auto* dot = go->AddComponent<DailyRewardShopCardUpgradeView>();
    dot->_upgradeIndecator = GameObject::Create("Dot");
    dot->_dailyTimerView = timer;
    dot->_dailyLootboxBuySystem = &daily;
    dot->_mainShop = shop;
    go->SetActive(true);
    // With the claim at 22:00:00 on 10 March, the gate is due at 22:00:00 on 11 March. The span
    // crosses midnight, so a check by calendar day would open too early and fail here.
    const engine::DateTime claim(2026, 3, 10, 22, 0, 0);
    Saves::TimeJSON stamp;
    stamp.DateTimeFill(claim);
    // Writes the claim straight into the save as JSON, so the test needs no tap and no box to
    // start the wait.
    Save::Shop::LootboxDailyReward.Save(engine::JsonUtility::ToJson(stamp));
    // 23 hours and 3597 seconds make 86397 seconds, three short of the 86400 in a day.
    Online(claim.AddHours(23).AddSeconds(3597));

    int finished = 0;
    timer->OnTimerFinish.Add([&] { ++finished; });
    // Showing the panel has to fill in the text at once, as it is read before any tick.
    timer->SetTimerPanelActivness(true);
    EXPECT_EQ(timer->_timer->text(), "00:00:03");
    // Raises the open event directly instead of opening the panel. The dot has to be off
    // afterwards, because the claim still has three seconds to wait.
    shop->OnPanelOpenAction.Raise();
    EXPECT_FALSE(dot->_upgradeIndecator->activeSelf());
    // Each tick moves the countdown on by one second, so two of them take it from 3 to 1, the last
    // value at which everything must still be closed.
    Tick();
    Tick();
    EXPECT_EQ(timer->_timer->text(), "00:00:01");
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(daily.IsCanBuy(0));
    // The third tick brings the countdown to zero. The finish event, the purchase gate and the dot
    // all have to change within this one tick.
    Tick();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(daily.IsCanBuy(0));
    EXPECT_TRUE(dot->_upgradeIndecator->activeSelf());
    // Once the panel is off, a further tick must not raise the finish event a second time.
    timer->SetTimerPanelActivness(false);
    Tick();
    EXPECT_EQ(finished, 1);
}

TEST_F(ShopCardsTest, DailyCardOfflineIsBlockedAndATapOnlyPlaysTheTabSound) {
    MakeShop();
    DailyTimerBuySystem daily;
    // Set before the card is built, so its first availability check already sees no connection.
    Saves::GameTime::IsConnectedToInternet = false;
    auto* card = MakeCard<DailyLootboxRewardComponent>(&daily, 0);
    card->_boxContainer = MakeBoxes();
    GameObject* loading = GameObject::Create("Loading");
    // Given to the view before the first frame, so the loading mark can be checked together with
    // the blocked state.
    card->_shopCardView->_loadingImage = loading;
    StepFrame();
    EXPECT_FALSE(card->_shopCardView->IsAvaliable());
    EXPECT_TRUE(loading->activeSelf());
    int granted = 0;
    card->OnUpgradeAction.Add([&] { ++granted; });
    card->Tap();
    EXPECT_EQ(granted, 0);
    // A blocked tap must not store a stamp either, since that would start a day's wait for a claim
    // that granted nothing.
    EXPECT_FALSE(Save::Shop::LootboxDailyReward.IsSaveExist());
    // Back online with no claim: the card opens; a claim stores the stamp and blocks it again.
    Online(engine::DateTime(2026, 3, 10, 12, 0, 0));
    // The text is day first and names the same moment as the clock set above. The card has to open
    // on this event alone, as no frame is stepped before the checks.
    Saves::GameTime::OnInternetEnable.Raise("10/03/2026 12:00:00");
    EXPECT_TRUE(card->_shopCardView->IsAvaliable());
    EXPECT_FALSE(loading->activeSelf());
    StepFrame();
    card->Tap();
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(Save::Shop::LootboxDailyReward.IsSaveExist());
    // The claim blocks the card within the tap itself, without waiting for a frame.
    EXPECT_FALSE(card->_shopCardView->IsAvaliable());
    // Moves to a new frame, so the tap below is turned away by the stored claim and not by the
    // limit of one tap per frame.
    StepFrame();
    card->Tap();
    EXPECT_EQ(granted, 1);
}

// The second open must neither raise the event nor log again, so listeners see one opening for
// each time the shop really opens.
TEST_F(ShopCardsTest, OpeningAnOpenShopDoesNothing) {
    MakeShop();
    int opened = 0;
    shop->OnPanelOpenAction.Add([&] { ++opened; });
    shop->OnPanelOpen();
    shop->OnPanelOpen();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(logs().Count("OnShopOpened"), 1);
    shop->OnPanelClose();
    EXPECT_FALSE(shop->IsOpen());
}

// ---- content

class ShopContentTest : public engine::testing::EngineTest {
protected:
    // Knows two names: one gives cloth-token loot and the other plain loot, so a test can tell a
    // missing name from loot of the wrong class. The returned function points into the fixture and
    // must not outlive it.
    LootLookup Lookup() {
        return [this](const std::string& name) -> LootSO* {
            if (name == "ClothLootPartSO") return &tokens;
            if (name == "HeadCapLootSO") return &head;
            return nullptr;
        };
    }
    // Supplies a valid width, so a fault in a test document comes from its systems or cards.
    static std::string Doc(const std::string& systems, const std::string& cards) {
        return R"({"referenceWidth": 1920, "buySystems": [)" + systems + R"(], "cards": [)" + cards + "]}";
    }
    // Builds a card with three valid sprites. Whatever is passed as extra goes in before the
    // closing brace and has to bring its own leading comma.
    static std::string Card(const std::string& kind, const std::string& system, float price,
                            const std::string& extra = "") {
        return R"({"kind": ")" + kind + R"(", "buySystem": ")" + system + R"(", "_price": )" + std::to_string(price) +
               R"(, "sprites": ["a", "b", "c"])" + extra + "}";
    }
    const std::string gems = R"({"name": "Gems", "class": "GemsBuySystem"})";
    const std::string cloth = R"({"name": "Cloth", "class": "LootCardBuySystem", "_clothToken": "ClothLootPartSO"})";
    ClothTokenMultiplyLootSO tokens;
    LootSO head;
};

TEST_F(ShopContentTest, TheBundledContentReadsWithEveryCardKind) {
    // The bundled file names the real cloth-token loot; the lookup stands in for the catalogue.
    ShopContent content = ReadShopContent(engine::Resources::ReadAllText("economy/shop.json"), Lookup());
    EXPECT_EQ(content.cards.size(), 7u);
    EXPECT_EQ(content.referenceWidth, 1920);
    // Under the loader's price rules only the large box may cost 140, so this also pins down which
    // card sits at index 5.
    EXPECT_EQ(content.cards[5].price, 140);
    EXPECT_NE(dynamic_cast<GemsBuySystem*>(content.FindBuySystem(content.cards[5].buySystem)), nullptr);
    // Finds the system by its asset name, then checks that it holds the very object the lookup
    // returned.
    EXPECT_EQ(dynamic_cast<LootCardBuySystem*>(content.FindBuySystem("LootCardBuySystem"))->_clothToken, &tokens);
}

// The loader throws at the first fault it meets, so each row keeps everything checked before its
// fault valid. The cloth box paid in gems, for example, uses 30, a proper gem price, so that only
// the payment rule is broken.
TEST_F(ShopContentTest, AFaultyEntryIsANamedError) {
    // The first field labels a failure, the second is the document to read, and the third is a
    // piece of text the error has to contain.
    struct Row {
        const char* what;
        std::string doc;
        const char* message;
    };
    const Row rows[] = {
        {"unknown buy system", Doc(gems, Card("RandomSkinUpgrade", "Coins", 80)), "buy system \"Coins\" does not exist"},
        {"unknown loot", Doc(gems, Card("RandomSkinUpgrade", "Gems", 80, R"(, "loot": "NoSuchLootSO")")),
         "loot \"NoSuchLootSO\" does not exist"},
        {"cloth token that is no loot", Doc(R"({"name": "Cloth", "class": "LootCardBuySystem", "_clothToken": "HeadCapLootSO"})",
                                            Card("ClothLootboxRevardComponent", "Cloth", 10)),
         "names no cloth-token loot"},
        {"gem price off the table", Doc(gems, Card("RandomSkinUpgrade", "Gems", 100)), "does not follow the label table"},
        {"large box not at 140", Doc(gems, Card("YellowLootboxRevardComponent", "Gems", 170)), "does not follow the label table"},
        {"cloth box not at 10", Doc(cloth, Card("ClothLootboxRevardComponent", "Cloth", 30)), "does not follow the label table"},
        {"cloth box paid in gems", Doc(gems, Card("ClothLootboxRevardComponent", "Gems", 30)), "is paid with a LootCardBuySystem"},
        {"two assets of a kind", Doc(gems + "," + R"({"name": "Gems2", "class": "GemsBuySystem"})", Card("RandomSkinUpgrade", "Gems", 80)),
         "a second asset of class"},
        {"unknown card kind", Doc(gems, Card("SkinShop", "Gems", 80)), "unknown kind \"SkinShop\""},
        {"missing sprites", Doc(gems, R"({"kind": "RandomSkinUpgrade", "buySystem": "Gems", "_price": 80})"), "\"sprites\""},
        {"not JSON", "{cards", "not JSON"},
    };
    for (const Row& row : rows) {
        try {
            ReadShopContent(row.doc, Lookup(), "shop.json");
            // Reached only when the loader accepts the faulty document.
            ADD_FAILURE() << row.what << ": no error";
        } catch (const ShopContentError& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << row.what << ": " << e.what();
            // Searching backwards from position 0 matches only at the start, so the message has to
            // begin with the source name.
            EXPECT_EQ(std::string(e.what()).rfind("shop.json", 0), 0u) << row.what;
        }
    }
}

}  // namespace
}  // namespace Tolvern
