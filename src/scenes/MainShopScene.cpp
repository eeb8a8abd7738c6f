/*
 * Builds the main shop window, the watch-advertisement panel with its menu button, and the daily
 * offer, and returns pointers to them. The cards come from a content file: each entry gets a view,
 * a buy component tied to a buy system, and a reward component that its button taps. Other scene
 * objects are looked up by type at the start, so the loot catalogue, box container, card shooter
 * and advertisement counter have to exist before the build. Windows are assembled under an
 * inactive root and switched on only when their references are set; the two menu buttons live
 * outside that root and follow last.
 */
#include "scenes/MainShopScene.h"

#include <exception>
#include <memory>
#include <string>

#include "core/MainMenu.h"
#include "economy/LootCatalogue.h"
#include "economy/LootContainer.h"
#include "economy/ShopController.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "economy/heroway/RevardPanel.h"
#include "economy/shop/BuySystem.h"
#include "economy/shop/DailyRewards.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/RevardChecker.h"
#include "economy/shop/ShopContent.h"
#include "economy/shop/ShopEffects.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/SceneWiring.h"
#include "ui/fly/CurrencyFly.h"
#include "ui/kit/UIHideAnimation.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using Wiring::Child;

namespace {

constexpr const char* kContentFile = "economy/shop.json";
// Card width and gap together give the row's pitch of 440 units, used both for placing the slots
// and for the row's final width.
constexpr float kCardWidth = 400;
constexpr float kCardGap = 40;
// The shop's own ring of reward flights, drawn over its window.
constexpr int kFlights = 3;
// With three flights of twelve icons the pool holds 36 icons, all made up front.
constexpr int kIconsPerFlight = 12;
constexpr float kFlightSpeed = 1.5f;

// Sets position and size only. A caller that needs other anchors or another pivot changes them on
// the returned rect, as the card row and its slots do.
engine::RectTransform* Rect(GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Button* ShopButton(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    GameObject* go = Child(parent, name);
    Rect(go, position, size);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

engine::Text* Label(GameObject* parent, const char* name) {
    GameObject* go = Child(parent, name);
    Rect(go, {0, 0}, {300, 60});
    return go->AddComponent<engine::Text>();
}

// A colour flash and one there-and-back scale of a card's button (its first child).
SimpleShineAnimation* AddShine(engine::Button* cardButton) {
    // The animation component sits on the button and scales the button alone, so the card's title,
    // price and pictures, which are the button's siblings, keep their size.
    GameObject* go = cardButton->gameObject();
    GameObject* flash = Child(go, "Shine");
    Rect(flash, {0, 0}, {kCardWidth, 600});
    auto* image = flash->AddComponent<engine::Image>();
    // The flash is as large as the card and lies over its button, so it must let taps through; the
    // same goes for the line inside it. Its colour starts with alpha 0, so it can't be seen until
    // the animation changes it.
    image->raycastTarget = false;
    image->color = engine::Color(1, 1, 1, 0);
    GameObject* line = Child(flash, "Line");
    Rect(line, {0, 0}, {60, 900});
    line->AddComponent<engine::Image>()->raycastTarget = false;
    auto* shine = go->AddComponent<SimpleShineAnimation>();
    shine->_shineImage = image;
    shine->_shineLineImage = line->GetComponent<engine::RectTransform>();
    shine->_panelToScale = go;
    shine->_scaleSize = 1.05f;
    shine->_scaleSpeed = 0.15f;
    return shine;
}

// Flights of icons that take no taps, hidden until handed out.
ParticlePool* MakeFlyPool(GameObject* parent, SoundHolder* sounds) {
    GameObject* poolGo = Child(parent, "FlyPool");
    poolGo->AddComponent<engine::RectTransform>();
    for (int f = 0; f < kFlights; ++f) {
        GameObject* fly = Child(poolGo, "Fly");
        fly->AddComponent<engine::RectTransform>();
        for (int i = 0; i < kIconsPerFlight; ++i) Rect(Child(fly, "Icon"), {0, 0}, {48, 48});
        auto* flight = fly->AddComponent<BezierFly>();
        flight->_speed = kFlightSpeed;
        flight->_sounds = sounds;
    }
    return poolGo->AddComponent<ParticlePool>();
}

GameObject* MakeShopCanvas(GameObject* parent, const char* name, int sortingOrder) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    go->AddComponent<engine::GraphicRaycaster>();
    // The canvas and its raycaster are switched off together, so a closed window neither draws nor
    // takes taps while its object and the scripts on it stay active. Code that opens a window has
    // to enable both, which is why both are handed to the panel and the shop.
    canvas->SetEnabled(false);
    go->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    return go;
}

// Reads and parses the content file, resolving loot names through the catalogue. Without a
// catalogue each lookup gives null instead of failing here. A standard exception from reading or
// parsing is logged and turned into a null result, on which BuildMainShop leaves out the shop
// window and its menu button but still makes the advertisement panel and the daily offer.
std::unique_ptr<ShopContent> ReadContent(LootCatalogue* catalogue) {
    try {
        LootLookup find = [catalogue](const std::string& name) -> LootSO* {
            return catalogue ? catalogue->FindLoot(name) : nullptr;
        };
        return std::make_unique<ShopContent>(ReadShopContent(engine::Resources::ReadAllText(kContentFile), find, kContentFile));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The main shop is not built: ") + e.what());
        return nullptr;
    }
}

// Holds the shop's buy-system assets for the life of the scene.
class ShopAssets : public engine::Behaviour {
public:
    std::unique_ptr<ShopContent> content;
};

struct CardRefs {
    ShopCardView* view = nullptr;
    RevardComponent* card = nullptr;
    engine::RectTransform* rect = nullptr;
};

// Picks the reward component by the entry's kind and copies the two values that belong to a single
// kind: the coin amount and the gems upgrade flag. References shared by the kinds are set by the
// caller afterwards. A kind that matches none of the tests becomes a RandomSkinUpgrade, so a new
// kind needs its own line before the last one.
RevardComponent* AddCard(GameObject* go, const ShopCardData& data) {
    if (data.kind == "CoinRewardComponent") {
        auto* card = go->AddComponent<CoinRewardComponent>();
        card->_coinToGet = data.coinToGet;
        return card;
    }
    if (data.kind == "GemsUpgrade") {
        auto* card = go->AddComponent<GemsUpgrade>();
        card->_isUpgradeMethodCalledFromBuySystem = data.isUpgradeMethodCalledFromBuySystem;
        return card;
    }
    if (data.kind == "InAppGemsRevardComponent") return go->AddComponent<InAppGemsRevardComponent>();
    if (data.kind == "DailyLootboxRewardComponent") return go->AddComponent<DailyLootboxRewardComponent>();
    if (data.kind == "ClothLootboxRevardComponent") return go->AddComponent<ClothLootboxRevardComponent>();
    if (data.kind == "YellowLootboxRevardComponent") return go->AddComponent<YellowLootboxRevardComponent>();
    return go->AddComponent<RandomSkinUpgrade>();
}

}  // namespace

MainShopParts BuildMainShop(GameObject* menu, GameObject* menuCanvas, MainMenu* mainMenu, SkinController* skins,
                            SoundHolder* sounds, ShopController* shopController) {
    MainShopParts parts;
    auto* catalogueAsset = engine::FindObjectOfType<LootCatalogueAsset>(true);
    LootCatalogue* catalogue = catalogueAsset ? catalogueAsset->catalogue.get() : nullptr;
    // Without a main menu this is null, and so are the cards' box references; later uses that call
    // into the container test it first.
    BoxContainer* boxes = mainMenu ? mainMenu->BoxContainer : nullptr;
    auto* shooter = engine::FindObjectOfType<CardShooter>(true);
    auto* fixedLoots = engine::FindObjectOfType<NotRepeatableItemContainer>(true);
    // The counter is made by BuildLootboxSlots, which therefore has to run before this function.
    // Otherwise this is null and the advertisement card gets no countdown.
    auto* counter = engine::FindObjectOfType<RewardShowCounter>(true);

    // Everything is made under an inactive root and wired before the creation steps run.
    GameObject* root = Child(menu, "MainShop");
    root->SetActive(false);

    // The watch-advertisement panel and its menu button with the dot.
    GameObject* adCanvas = MakeShopCanvas(root, "WatchAdCanvas", 6);
    auto* panel = adCanvas->AddComponent<WatchAdRewardPanel>();
    panel->_canvas = adCanvas->GetComponent<engine::Canvas>();
    panel->_graphicRaycaster = adCanvas->GetComponent<engine::GraphicRaycaster>();
    panel->_skinController = skins;
    panel->_notRepeatableItemContainer = fixedLoots;
    panel->_cardShooter = shooter;
    panel->_btnClose = ShopButton(adCanvas, "Close", {800, 450}, {100, 100});
    // Both lists are filled in step, so index i means the same reward in each. The claimed mark
    // has the place and size of its button: reward 0 is centred at x = -500, reward 1 at 0, reward
    // 2 at 500.
    for (int i = 0; i < WatchAdRewardPanel::itemCount; ++i) {
        const std::string name = "Reward" + std::to_string(i);
        panel->_btnAdGets.push_back(ShopButton(adCanvas, (name + "Get").c_str(), {-500.0f + 500 * i, 0}, {300, 120}));
        GameObject* mark = Child(adCanvas, (name + "Claimed").c_str());
        Rect(mark, {-500.0f + 500 * i, 0}, {300, 120});
        panel->_objFinish.push_back(mark);
    }
    GameObject* adButtonObject = ShopButton(menuCanvas, "WatchAdButton", {-760, 900}, {160, 160})->gameObject();
    // This button hangs under the menu's canvas, where the inactive root doesn't cover it. It is
    // switched off by itself so that WatchAdUpgrade isn't started before its panel, button and dot
    // are set.
    adButtonObject->SetActive(false);
    auto* adButton = adButtonObject->AddComponent<WatchAdUpgrade>();
    adButton->_panel = panel;
    adButton->_btnOpen = adButton->GetComponent<engine::Button>();
    adButton->_redPoint = Child(adButton->gameObject(), "RedPoint");
    parts.watchAdPanel = panel;
    parts.watchAdButton = adButton;

    // The daily offer: hidden until the scene offers it.
    GameObject* offerObject = Child(root, "DailyOffer");
    auto* item = offerObject->AddComponent<DailyOffers::DailyRewardItem>();
    item->_soundHolder = sounds;
    item->_getButton = ShopButton(offerObject, "Get", {0, 0}, {300, 120});
    auto* offer = offerObject->AddComponent<DailyOffers::DailyRewardPanel>();
    offer->_dailyRewardItem = item;
    // Its own inactive flag keeps the offer hidden when the root is switched on at the end.
    offerObject->SetActive(false);
    parts.dailyOffer = offer;

    std::unique_ptr<ShopContent> content = ReadContent(catalogue);
    if (content) {
        GameObject* shopCanvas = MakeShopCanvas(root, "MainShopCanvas", 5);
        auto* shop = shopCanvas->AddComponent<MainShop>();
        shop->_sounds = sounds;
        shop->_canvas = shopCanvas->GetComponent<engine::Canvas>();
        shop->_graphicRaycaster = shopCanvas->GetComponent<engine::GraphicRaycaster>();
        shop->_referenceWidth = content->referenceWidth;
        GameObject* viewport = Child(shopCanvas, "Viewport");
        Rect(viewport, {0, 0}, {content->referenceWidth, 700});
        // The row starts at the view's left edge; each card sits in its own slot of the row,
        // the slot's x being the card's centre from the row's start.
        GameObject* row = Child(viewport, "Cards");
        // The row begins with no width, because its final width is set from the number of cards
        // after the loop.
        engine::RectTransform* rowRect = Rect(row, {0, 0}, {0, 640});
        rowRect->anchorMin = rowRect->anchorMax = rowRect->pivot = {0, 0.5f};
        shop->_content = rowRect;
        auto* scroll = viewport->AddComponent<engine::ScrollRect>();
        scroll->content = rowRect;
        // Dragging moves the row sideways only.
        scroll->vertical = false;
        auto* focus = shopCanvas->AddComponent<ScrollRectFocus>();
        focus->_canvasScaler = shopCanvas->GetComponent<engine::CanvasScaler>();
        focus->_soundsHolder = sounds;
        focus->_content = rowRect;
        focus->_scrollRect = scroll;
        focus->_isFocusItemInGroupObject = true;
        shop->_scrollRectFocus = focus;
        ParticlePool* flights = MakeFlyPool(shopCanvas, sounds);
        // The reward flights aim at the labels in the menu's money panel. If the panel or a label
        // is missing, the target is null and the build carries on.
        GameObject* wallet = menu->transform()->Find("MoneyPanel") ? menu->transform()->Find("MoneyPanel")->gameObject() : nullptr;
        engine::Transform* coinsLabel = wallet ? wallet->transform()->Find("Coins") : nullptr;
        engine::Transform* gemsLabel = wallet ? wallet->transform()->Find("Gems") : nullptr;
        ShopButton(shopCanvas, "Close", {860, 460}, {100, 100})->onClick.AddPersistent(
            engine::Handle<MainShop>(shop), [shop] { shop->OnPanelClose(); });

        std::vector<CardRefs> cards;
        // These three stay null when the content has no such card, and the dots and the arrow
        // below depend on that. If a kind appears twice, the later card replaces the earlier one
        // here and in the focus targets, while the lists of shine animations collect both.
        ClothLootboxRevardComponent* clothCard = nullptr;
        DailyLootboxRewardComponent* dailyCard = nullptr;
        DailyTimerBuySystem* daily = nullptr;
        for (size_t i = 0; i < content->cards.size(); ++i) {
            const ShopCardData& data = content->cards[i];
            // The centre of card i: half a card plus one gap, then 440 for each card before it.
            // Card 0 is at 200 + 40 = 240, card 1 at 680, card 2 at 1120.
            const float x = kCardWidth / 2 + kCardGap + static_cast<float>(i) * (kCardWidth + kCardGap);
            GameObject* slot = Child(row, ("Slot" + std::to_string(i)).c_str());
            engine::RectTransform* slotRect = Rect(slot, {x, 0}, {kCardWidth, 600});
            // Anchored to the row's left edge, the slot keeps its x when the row is widened after
            // the loop. An anchor in the middle would shift the slots at that point.
            slotRect->anchorMin = slotRect->anchorMax = {0, 0.5f};
            GameObject* go = Child(slot, ("Card" + std::to_string(i) + "_" + data.kind).c_str());
            // The card rests at zero inside its slot. The hide animation moves the card 1200 units
            // down while the slot stays put, so the card's place along the row is never lost. The
            // focus component is given this inner rect, whose position along the row is therefore
            // the slot's.
            engine::RectTransform* rect = Rect(go, {0, 0}, {kCardWidth, 600});
            auto* slide = go->AddComponent<UIHideAnimation>();
            slide->_hideDirection = DirectionMove::Down;
            slide->_distanceToMove = 1200;
            shop->_hideAnimation.push_back(slide);
            // The card's button is its first child.
            engine::Button* button = ShopButton(go, "Button", {0, 0}, {kCardWidth, 600});
            // The view's type must agree with the reward component chosen in AddCard: the yellow
            // box's component later casts this view to the large one, and the info button is added
            // only to that type.
            ShopCardView* view = data.kind == "YellowLootboxRevardComponent" ? go->AddComponent<LargeLootboxShopCardView>()
                                                                             : go->AddComponent<ShopCardView>();
            view->_shopButton = button;
            view->Name = data.title;
            view->_name.NormalPart = Label(go, "Title");
            view->_name.NormalPart->SetText(data.title);
            view->_price.NormalPart = Label(go, "Price");
            GameObject* picture = Child(go, "Picture");
            Rect(picture, {0, 40}, {260, 260});
            view->_item = picture->AddComponent<engine::Image>();
            view->_bottomPanel = Child(go, "Bottom")->AddComponent<engine::Image>();
            view->_packgroundPanel = Child(go, "Background")->AddComponent<engine::Image>();
            view->_upperPanel = Child(go, "Upper")->AddComponent<engine::Image>();
            // The card's drawings take no taps: a tap anywhere on the card reaches its button.
            for (engine::Image* image : {view->_item, view->_bottomPanel, view->_packgroundPanel, view->_upperPanel})
                image->raycastTarget = false;
            view->_loadingImage = Child(go, "Loading");
            view->_loadingImage->SetActive(false);
            if (auto* large = dynamic_cast<LargeLootboxShopCardView*>(view)) {
                large->_infoButton = ShopButton(go, "Info", {150, 250}, {60, 60});
                Child(large->_infoButton->gameObject(), "Icon")->AddComponent<engine::Image>();
            }
            auto* buy = go->AddComponent<BuyComponent>();
            buy->_price = data.price;
            // The entry names its buy system, and the pointer found here belongs to the content,
            // not to the card.
            buy->_buySystem = content->FindBuySystem(data.buySystem);
            buy->_shopCardView = view;
            if (data.kind == "DailyLootboxRewardComponent") {
                auto* timer = go->AddComponent<DailyTimerView>();
                timer->_timer = Label(go, "Timer");
                timer->_timer->gameObject()->SetActive(false);
                // The cast gives null if the entry names a buy system of another type. That null
                // is passed on to the daily card's dot and to the menu button's dot.
                timer->_buySystem = dynamic_cast<DailyTimerBuySystem*>(buy->_buySystem);
                daily = timer->_buySystem;
            }
            RevardComponent* card = AddCard(go, data);
            card->_mainShop = shop;
            card->_sounds = sounds;
            card->_buyComponent = buy;
            card->_shopCardView = view;
            // An entry without a loot name, or a scene without a catalogue, leaves the card's loot
            // as it was constructed.
            if (!data.loot.empty() && catalogue) card->_lootSOToUpgrade = catalogue->FindLoot(data.loot);
            engine::Handle<RevardComponent> handle(card);
            // The listener captures the handle rather than the card pointer and asks it again at
            // each tap, so a tap does nothing once the handle gives null.
            button->onClick.AddPersistent(handle, [handle] {
                if (RevardComponent* c = handle.Get()) c->Tap();
            });
            if (auto* coin = dynamic_cast<CoinRewardComponent*>(card)) {
                coin->_revardName.NormalPart = Label(go, "Amount");
                coin->_shineAnimation = AddShine(button);
                coin->_particlePool = flights;
                coin->_targetPoint = coinsLabel;
                // The picture is replaced only when the entry names one; an empty name leaves the
                // component's own value.
                if (!data.itemToGet.empty()) coin->_itemToGet = std::make_shared<engine::Sprite>(data.itemToGet);
                focus->_coinPanelFocus = rect;
                focus->_coinSimpleShineAnimation.push_back(coin->_shineAnimation);
            }
            if (auto* gems = dynamic_cast<GemsUpgrade*>(card)) {
                gems->_rewardShowCounter = counter;
                // This card has no shine field set, so its animation goes to the focus component
                // alone. It shares the gems list with the in-app gems cards.
                focus->_gemsSimpleShineAnimation.push_back(AddShine(button));
                // The advertisement card waits for a ready advertisement and a free slot of the
                // menu's advertisement counter, showing the time to the next slot meanwhile.
                auto* checker = go->AddComponent<RevardChecker>();
                checker->_shopCardView = view;
                checker->_rewardShowCounter = counter;
                // The countdown needs the counter to read from, so without one it isn't created.
                // Otherwise it starts hidden and is handed to the checker, which has the counter
                // and the card's view as well.
                if (counter) {
                    auto* countdown = Label(go, "Countdown")->gameObject()->AddComponent<RewardCounterTimerView>();
                    countdown->_rewardShowCounter = counter;
                    countdown->_timerText = countdown->GetComponent<engine::Text>();
                    countdown->gameObject()->SetActive(false);
                    checker->_rewardCounterTimerView = countdown;
                }
            }
            if (auto* gems = dynamic_cast<InAppGemsRevardComponent*>(card)) {
                gems->_revardName.NormalPart = Label(go, "Amount");
                gems->_blockField = Child(go, "Block");
                gems->_blockField->SetActive(false);
                gems->_shineAnimation = AddShine(button);
                gems->_particlePool = flights;
                gems->_targetPoint = gemsLabel;
                if (!data.itemToGet.empty()) gems->_itemToGet = std::make_shared<engine::Sprite>(data.itemToGet);
                focus->_gemsPanelFocus = rect;
                // One animation serves two users: the card itself and the focus component hold the
                // same pointer.
                focus->_gemsSimpleShineAnimation.push_back(gems->_shineAnimation);
            }
            if (auto* d = dynamic_cast<DailyLootboxRewardComponent*>(card)) {
                d->_boxContainer = boxes;
                // The timer view was added to this object earlier in the same pass, under the same
                // kind, so this lookup finds it. Moving that block below this one would leave the
                // card without its timer.
                d->_dailyTimerView = go->GetComponent<DailyTimerView>();
                dailyCard = d;
            }
            if (auto* cloth = dynamic_cast<ClothLootboxRevardComponent*>(card)) {
                cloth->_boxContainer = boxes;
                cloth->_comingSoonInfo = Child(go, "ComingSoon");
                focus->_lootboxPanelFocus = rect;
                clothCard = cloth;
            }
            if (auto* large = dynamic_cast<YellowLootboxRevardComponent*>(card)) {
                large->_boxContainer = boxes;
                large->_view = dynamic_cast<LargeLootboxShopCardView*>(view);
                large->_watchAdPanel = panel;
                focus->_largeLootboxPanelFocus = rect;
                focus->_largeLootboxSimpleShineAnimation = AddShine(button);
            }
            if (auto* skin = dynamic_cast<RandomSkinUpgrade*>(card)) {
                // The skins are drawn from the same loot list as the cloth box, found by that
                // box's ID, so the two cards share one set of items. Without a box container the
                // list is null.
                skin->_clothLootList = boxes ? boxes->GetLootContainer(ClothLootboxRevardComponent::LootboxID) : nullptr;
                skin->_revardPanel = engine::FindObjectOfType<RevardPanel>(true);
            }
            cards.push_back({view, card, rect});
        }
        // One gap at the start, then a card and a gap for each entry, leaving equal margins at
        // both ends. Three cards give 40 + 3 * 440 = 1360: the last card is centred at 1120 and
        // ends at 1320, 40 short of the edge.
        rowRect->sizeDelta.x = kCardGap + static_cast<float>(cards.size()) * (kCardWidth + kCardGap);

        // The dots: the cloth card's, the daily card's and the menu shop button's.
        LootSO* tokens = catalogue ? catalogue->FindLoot("ClothLootPartSO") : nullptr;
        if (clothCard) {
            auto* dot = clothCard->gameObject()->AddComponent<ShopCardUpgradeView>();
            dot->_upgradeIndecator = Child(clothCard->gameObject(), "Dot");
            dot->_lootSO = tokens;
            dot->_clothLootboxRewardComponent = clothCard;
            dot->_mainShop = shop;
        }
        if (dailyCard) {
            auto* dot = dailyCard->gameObject()->AddComponent<DailyRewardShopCardUpgradeView>();
            dot->_upgradeIndecator = Child(dailyCard->gameObject(), "Dot");
            dot->_mainShop = shop;
            dot->_dailyTimerView = dailyCard->_dailyTimerView;
            dot->_dailyLootboxRewardComponent = dailyCard;
            dot->_dailyLootboxBuySystem = daily;
        }
        // The arrow toward the cloth-box card, at the window's right edge: it sways while the
        // card is out of sight and the cloth tokens buy a box.
        if (clothCard) {
            GameObject* arrowAnchor = Child(shopCanvas, "ClothBoxArrow");
            Rect(arrowAnchor, {840, -60}, {100, 100});
            // The arrow is a child of the anchor that carries both scripts. They keep running
            // while the arrow itself is inactive, and the sway is a movement relative to the
            // anchor. Scripts placed on the arrow would stop as soon as it was hidden.
            GameObject* arrow = Child(arrowAnchor, "Arrow");
            Rect(arrow, {0, 0}, {100, 100});
            arrow->AddComponent<engine::Image>()->raycastTarget = false;
            arrow->SetActive(false);
            auto* slide = arrowAnchor->AddComponent<LittleSlideAnimation>();
            slide->_itemAnimated = arrow->GetComponent<engine::RectTransform>();
            slide->_speed = 1.5f;
            slide->_amplitude = 20;
            auto* arrowUpdate = arrowAnchor->AddComponent<ShopArrowUpdate>();
            arrowUpdate->_scrollRectFocus = focus;
            arrowUpdate->_clothTokenMultiplyLootSO = tokens;
            arrowUpdate->_mainShop = shop;
            arrowUpdate->_littleSlideAnimation = slide;
        }
        engine::Button* shopButton = ShopButton(menuCanvas, "MainShopButton", {760, 900}, {160, 160});
        // Like the advertisement button, this one is outside the root and waits inactive until the
        // shop it points to has been started.
        shopButton->gameObject()->SetActive(false);
        shopButton->onClick.AddPersistent(engine::Handle<MainShop>(shop), [shop] { shop->OnPanelOpen(); });
        auto* buttonDot = shopButton->gameObject()->AddComponent<ShopButtonUpgrades>();
        buttonDot->_upgradeIndecator = Child(shopButton->gameObject(), "Dot");
        buttonDot->_mainShop = shop;
        buttonDot->_lootSO = tokens;
        // The daily buy system and both cards may be null here, depending on which entries the
        // content has.
        buttonDot->_rewardBuySystem = daily;
        buttonDot->_clothLootboxRewardComponent = clothCard;
        buttonDot->_dailyRevardComponent = dailyCard;
        // A box opened from the shop is revealed over the menu with the shop put away, and the
        // shop comes back, still open, when the reveal closes.
        if (boxes) boxes->_mainManuPanels.push_back(shopCanvas);
        // Ownership moves to the canvas object, and the local pointer is null from here on, so
        // this comes after the last use of the content. Moving the unique_ptr leaves the content
        // itself where it is, so the buy systems' addresses held by the cards remain valid.
        shopCanvas->AddComponent<ShopAssets>()->content = std::move(content);
        parts.shop = shop;
        parts.shopButton = shopButton;
        // The shop controller learns of the shop only if one was built; otherwise its pointer
        // isn't touched.
        if (shopController) shopController->_mainShop = shop;
    }

    // From here the creation steps of the active objects under the root run, with the references
    // above already set. Anything they rely on has to be assigned before this line.
    root->SetActive(true);
    // The flights wait hidden until handed out.
    if (parts.shop)
        if (engine::Transform* pool = parts.shop->transform()->Find("FlyPool"))
            for (int f = 0; f < pool->childCount(); ++f) pool->GetChild(f)->gameObject()->SetActive(false);
    // The menu buttons come after the root, so the panel and the shop they refer to have been
    // through their creation steps by the time the buttons' own scripts start.
    adButtonObject->SetActive(true);
    if (parts.shopButton) parts.shopButton->gameObject()->SetActive(true);
    return parts;
}

}  // namespace Tolvern::Scenes
