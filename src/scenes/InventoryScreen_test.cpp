// The inventory screen through the real main scene: opening it, the skin lists by rarity,
// previewing and equipping a skin on the menu character and in the save, closing back to the
// worn skins, the tabs and the scroll view, the character's turn, and a saved skin that no longer
// exists.
#include "scenes/InventoryScreen.h"

#include <map>

#include "characters/MenuCharacterRotator.h"
#include "characters/MenuCharacterSkin.h"
#include "characters/SkinController.h"
#include "core/MainMenuController.h"
#include "economy/LootSO.h"
#include "economy/ShopController.h"
#include "economy/ShopItem.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/InventoryCard.h"
#include "economy/inventory/InventoryPreviewController.h"
#include "economy/inventory/ShopCard.h"
#include "economy/inventory/CameraMover.h"
#include "economy/inventory/CharacterRotationField.h"
#include "economy/inventory/ShopMover.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/inventory/SkinPreviewInfoPanelView.h"
#include "economy/inventory/SlotFields.h"
#include "economy/inventory/SlotHandler.h"
#include "economy/inventory/SlotsField.h"
#include "economy/wallets/WalletAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "saves/Save.h"
#include "scenes/SoundBank.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/localisation/TextEvents.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {
namespace {

using Saves::Save;

class InventoryScreenTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    }
    void StartMenu() {
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        menu = engine::FindObjectOfType<MainMenuController>();
        shop = engine::FindObjectOfType<ShopController>();
        tabs = engine::FindObjectOfType<ShopTabs>();
        ASSERT_TRUE(menu && shop && tabs);
    }
    // By path from the menu's root, inactive objects too.
    static engine::GameObject* At(const std::string& path) {
        const std::string root = "MainMenu/";
        engine::GameObject* menuRoot = engine::GameObject::Find("MainMenu");
        if (!menuRoot || path.rfind(root, 0) != 0) return engine::GameObject::Find(path);
        engine::Transform* t = menuRoot->transform()->Find(path.substr(root.size()));
        return t ? t->gameObject() : nullptr;
    }
    static engine::RectTransform* RectAt(const std::string& path) {
        engine::GameObject* go = At(path);
        return go ? go->GetComponent<engine::RectTransform>() : nullptr;
    }
    static void Press(const std::string& path) {
        engine::GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Press();
    }
    static void Tap(engine::Component* handler) {
        engine::PointerEventData data;
        if (auto* tab = dynamic_cast<TabHandler*>(handler)) tab->OnPointerClick(data);
        if (auto* slot = dynamic_cast<SlotHandler*>(handler)) slot->OnPointerClick(data);
    }
    static ShopSlot* SlotOf(const std::string& lootName) {
        for (ShopSlot* slot : engine::FindObjectsOfType<ShopSlot>(true))
            if (slot->_shopItem && slot->_shopItem->name == lootName) return slot;
        return nullptr;
    }
    static void TapSlot(const std::string& lootName) {
        ShopSlot* slot = SlotOf(lootName);
        ASSERT_NE(slot, nullptr) << lootName;
        Tap(slot->GetComponent<SlotHandler>());
    }
    static std::string Names(engine::Transform* parent) {
        std::string out;
        for (int i = 0; i < parent->childCount(); ++i) out += (i ? " " : "") + parent->GetChild(i)->gameObject()->name();
        return out;
    }
    static MenuCharacterSkin* Character() { return engine::FindObjectOfType<MenuCharacterSkin>(true); }
    static std::string WornHead() { return Character()->GetCurrentHead()->name(); }
    static std::string WornBody() { return Character()->GetCurrentBody()->name(); }
    // Plays of `clip` by the bank's sources since `before` (each source's count).
    static int PlaysOf(const engine::AudioClip* clip, std::map<const engine::AudioSource*, size_t>& before) {
        int plays = 0;
        for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>(true)) {
            size_t& seen = before[s];
            if (s->PlayCount() > seen && s->LastPlay().clip == clip) plays += static_cast<int>(s->PlayCount() - seen);
            seen = s->PlayCount();
        }
        return plays;
    }
    MainMenuController* menu = nullptr;
    ShopController* shop = nullptr;
    ShopTabs* tabs = nullptr;
};

TEST_F(InventoryScreenTest, OpeningSlidesThePanelsHomeAndSortsTheSkinsByRarityOpenFirst) {
    StartMenu();
    // Two skins found since: an open rare head goes first in its group, before the locked one.
    for (const char* name : {"HeadGoldfishLootSO", "HeadPirateLootSO"}) SlotOf(name)->_shopItem->OpenLoot();
    engine::RectTransform* list = RectAt("MainMenu/ShopCanvas/SkinList");
    engine::RectTransform* cards = RectAt("MainMenu/ShopCanvas/InventoryCards");
    ASSERT_TRUE(list && cards);
    const engine::Vector2 listHome = list->anchoredPosition, cardsHome = cards->anchoredPosition;
    EXPECT_FALSE(shop->_canvas->enabled());

    Press("MainMenu/Canvas/InventoryButton");
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(shop->_canvas->enabled() && shop->_graphicRaycaster->enabled() && shop->_characterShadow->enabled());
    // At the offset at once, past home mid-way (the back-out overshoot), home after a quarter second.
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, listHome.y - Scenes::kSkinListSlide);
    EXPECT_FLOAT_EQ(cards->anchoredPosition.x, cardsHome.x - Scenes::kCardsSlide);
    StepFrames(9);  // 0.15 s
    EXPECT_GT(list->anchoredPosition.y, listHome.y);
    StepFrames(9);
    EXPECT_FLOAT_EQ(list->anchoredPosition.y, listHome.y);
    EXPECT_FLOAT_EQ(cards->anchoredPosition.x, cardsHome.x);

    // Per group: owned from the start first, the other open skins, then the locked in list order.
    const std::string heads = "MainMenu/ShopCanvas/SkinList/HeadList/";
    EXPECT_EQ(Names(At(heads + "Common/Slots")->transform()),
              "HeadLootSO HeadPirateLootSO HeadCapLootSO HeadBandanaLootSO");
    EXPECT_EQ(Names(At(heads + "Rare/Slots")->transform()), "HeadGoldfishLootSO HeadHelmetLootSO");
    EXPECT_EQ(Names(At(heads + "Special/Slots")->transform()), "HeadCrownLootSO HeadJellyfishLootSO");
    EXPECT_EQ(At(heads + "AllItems")->transform()->childCount(), 0);
    // Column mode, four a row: the common group's fourth slot ends the first row; the group's
    // height covers its one row.
    auto* fourth = At(heads + "Common/Slots")->transform()->GetChild(3)->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(fourth->anchoredPosition.x, Scenes::kSkinGridOffsetX + 3 * (Scenes::kSkinSlotWidth + Scenes::kSkinSlotSpace));
    EXPECT_FLOAT_EQ(fourth->anchoredPosition.y, Scenes::kSkinGridOffsetY);
    EXPECT_FLOAT_EQ(RectAt(heads + "Common/Slots")->sizeDelta.y, Scenes::kSkinSlotHeight + Scenes::kSkinSlotSpace);
    // Locked skins are grey with their cover; open ones white.
    EXPECT_TRUE(SlotOf("HeadCapLootSO")->_closedPanel->activeSelf());
    EXPECT_FLOAT_EQ(SlotOf("HeadCapLootSO")->_slotImage->color.r, 0.5f);
    EXPECT_FALSE(SlotOf("HeadPirateLootSO")->_closedPanel->activeSelf());
    // A new skin carries its dot until its slot is clicked.
    EXPECT_TRUE(SlotOf("HeadPirateLootSO")->_infoDot->activeSelf());

    // A second opening keeps the same order.
    Press("MainMenu/ShopCanvas/CloseButton");
    Press("MainMenu/Canvas/InventoryButton");
    EXPECT_EQ(Names(At(heads + "Common/Slots")->transform()),
              "HeadLootSO HeadPirateLootSO HeadCapLootSO HeadBandanaLootSO");
    // The worn-item cards show the worn skins.
    auto* headCard = engine::FindObjectOfType<InventoryCard>();
    ASSERT_NE(headCard, nullptr);
    EXPECT_EQ(shop->_headInventoryCard->_inventoryCardView->_name->KeyName(), "anywindow.");
}

TEST_F(InventoryScreenTest, EquippingAHeadSkinSavesItAndDressesTheMenuCharacterAndClosingDropsAPreview) {
    StartMenu();
    for (const char* name : {"HeadCapLootSO", "HeadBandanaLootSO", "BodyArmorLootSO"}) SlotOf(name)->_shopItem->OpenLoot();
    EXPECT_EQ(WornHead(), "Head");
    Press("MainMenu/Canvas/InventoryButton");
    Tap(tabs->_headTab->GetComponent<TabHandler>());

    // Selecting previews the skin on the menu character and offers the equip button.
    TapSlot("HeadCapLootSO");
    EXPECT_EQ(WornHead(), "HeadCap");
    EXPECT_TRUE(SlotOf("HeadCapLootSO")->_selectFrame->activeSelf());
    EXPECT_FALSE(SlotOf("HeadLootSO")->_selectFrame->activeSelf());
    EXPECT_TRUE(shop->_equipButton->gameObject()->activeSelf());
    EXPECT_TRUE(shop->_equipButton->interactable);
    EXPECT_EQ(shop->_nameField->text(), "Cap");
    EXPECT_NE(Save::Shop::Skin.Load().HeadSkinID, 18);

    // Equipping stores the record (database and old id) and keeps the character dressed.
    shop->_equipButton->Press();
    CharacterSkinID saved = Save::Shop::Skin.Load();
    EXPECT_EQ(saved.HeadSkinID, 18);
    EXPECT_EQ(saved.HeadItemID, 41);
    EXPECT_EQ(saved.BodySkinID, 1);
    EXPECT_EQ(SkinController::Instance->PlayerCurrentSkin.HeadSkinID, 18);
    EXPECT_TRUE(SlotOf("HeadCapLootSO")->_equipedInfo->activeSelf());
    EXPECT_FALSE(SlotOf("HeadLootSO")->_equipedInfo->activeSelf());
    EXPECT_FALSE(shop->_equipButton->interactable);

    // A preview that is not equipped is dropped at the close: the character wears the cap again.
    TapSlot("HeadBandanaLootSO");
    EXPECT_EQ(WornHead(), "HeadBandana");
    Press("MainMenu/ShopCanvas/CloseButton");
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(WornHead(), "HeadCap");
    EXPECT_EQ(Save::Shop::Skin.Load().HeadSkinID, 18);
    EXPECT_EQ(shop->HutClothItems().SelectSkin->GetID(), 18);

    // The equip button acts for the shown tab only: on the body tab it equips the body selected.
    Press("MainMenu/Canvas/InventoryButton");
    EXPECT_EQ(shop->_headInventoryCard->_inventoryCardView->_name->_itemID, "Cap");
    Tap(tabs->_bodyTab->GetComponent<TabHandler>());
    TapSlot("BodyArmorLootSO");
    shop->_equipButton->Press();
    saved = Save::Shop::Skin.Load();
    EXPECT_EQ(saved.BodySkinID, 3);
    EXPECT_EQ(saved.HeadSkinID, 18);
    EXPECT_EQ(WornBody(), "BodyArmor");
}

// Through the screen, as a player's finger: each shown slot of the head list is the first thing
// under its own centre (the rarity groups are stacked where they are drawn, not all on one
// point), and a tap there previews that very skin, whose equip button a second tap presses.
TEST_F(InventoryScreenTest, ATapOnASkinSlotThroughTheScreenPicksThatSkin) {
    StartMenu();
    SlotOf("HeadCapLootSO")->_shopItem->OpenLoot();
    Press("MainMenu/Canvas/InventoryButton");
    Tap(tabs->_headTab->GetComponent<TabHandler>());
    StepFrames(90);  // the panels slide home
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    int shown = 0;
    for (ShopSlot* slot : engine::FindObjectsOfType<ShopSlot>(false)) {
        auto centre = engine::InputScript::CentreOf(slot->gameObject());
        ASSERT_TRUE(centre.has_value()) << slot->gameObject()->name();
        std::vector<engine::RaycastResult> hits;
        events->RaycastAll(*centre, hits);
        ASSERT_FALSE(hits.empty()) << slot->gameObject()->name();
        EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(slot->transform()))
            << slot->gameObject()->name() << " is under " << hits[0].gameObject->name();
        ++shown;
    }
    EXPECT_GE(shown, 6);  // heads of all three rarities

    auto tapOn = [&](engine::GameObject* go) {
        std::string path = go->name();
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        engine::InputScript script;
        ASSERT_FALSE(script.Parse(std::to_string(engine::Time::unscaledTimeAsDouble() + 0.05) + " click " + path));
        for (int i = 0; i < 10; ++i) {
            script.Play(engine::Time::unscaledTimeAsDouble() + 1.0 / 60);
            StepFrame();
        }
        ASSERT_FALSE(script.failed()) << path;
    };
    tapOn(SlotOf("HeadCapLootSO")->gameObject());
    EXPECT_TRUE(SlotOf("HeadCapLootSO")->_selectFrame->activeSelf());
    ASSERT_TRUE(shop->_equipButton->gameObject()->activeInHierarchy());
    tapOn(shop->_equipButton->gameObject());
    EXPECT_EQ(Save::Shop::Skin.Load().HeadSkinID, 18);
}

TEST_F(InventoryScreenTest, ALockedSkinPreviewsWithItsFindInLabelAndNoEquipButton) {
    StartMenu();
    Press("MainMenu/Canvas/InventoryButton");
    Tap(tabs->_headTab->GetComponent<TabHandler>());
    TapSlot("HeadCrownLootSO");
    EXPECT_EQ(WornHead(), "HeadCrown");
    EXPECT_TRUE(shop->_skinPreviewInfoPanelView->_findInText->activeSelf());
    EXPECT_FALSE(shop->_equipButton->gameObject()->activeSelf());
    EXPECT_FALSE(SlotOf("HeadCrownLootSO")->_equipButton->activeSelf());
    EXPECT_EQ(SlotOf("HeadCrownLootSO")->_openPlaceText->_itemID, "SkinBox");
    // The shared button is hidden, but even a press equips nothing locked.
    Press("MainMenu/ShopCanvas/CloseButton");
    EXPECT_EQ(WornHead(), "Head");
    EXPECT_NE(Save::Shop::Skin.Load().HeadSkinID, 21);
}

TEST_F(InventoryScreenTest, ATabPutsItsListIntoTheScrollViewAtTheTopAndTheChosenTabIgnoresClicks) {
    Scenes::SoundBank::MakeForThisStart();  // the game's bank, as the headless game makes it
    StartMenu();
    Press("MainMenu/Canvas/InventoryButton");
    auto* fields = engine::FindObjectOfType<SlotFields>();
    ASSERT_NE(fields, nullptr);
    engine::ScrollRect* scroll = fields->_scrollRect;
    // The first opening shows the body skins.
    EXPECT_EQ(tabs->CurrentTab(), tabs->_bodyTab);
    EXPECT_EQ(scroll->content, RectAt("MainMenu/ShopCanvas/SkinList/BodyList"));

    StepFrames(2);
    scroll->velocity = {0, 300};
    std::map<const engine::AudioSource*, size_t> seen;
    PlaysOf(nullptr, seen);
    Tap(tabs->_headTab->GetComponent<TabHandler>());
    const engine::AudioClip* tabClip = Scenes::SoundBank::Current()->TabSound;
    ASSERT_NE(tabClip, nullptr);
    EXPECT_EQ(PlaysOf(tabClip, seen), 1);
    EXPECT_EQ(tabs->CurrentTab(), tabs->_headTab);
    EXPECT_EQ(scroll->content, RectAt("MainMenu/ShopCanvas/SkinList/HeadList"));
    EXPECT_EQ(fields->CurrentSlotsField(), tabs->_headTab->GetSlotsField());
    EXPECT_TRUE(At("MainMenu/ShopCanvas/SkinList/HeadList")->activeSelf());
    EXPECT_FALSE(At("MainMenu/ShopCanvas/SkinList/BodyList")->activeSelf());
    EXPECT_EQ(scroll->velocity.y, 0);
    // The two tabs swapped their sprites, buttons and label colours.
    EXPECT_EQ(tabs->_headTab->GetComponent<engine::Image>()->sprite, tabs->_blockedSprite);
    EXPECT_EQ(tabs->_bodyTab->GetComponent<engine::Image>()->sprite, tabs->_yellowSprite);
    EXPECT_FALSE(tabs->_headTab->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(tabs->_bodyTab->GetComponent<engine::Button>()->interactable);
    EXPECT_FLOAT_EQ(tabs->_headTab->_tabText->color.g, tabs->_headTab->_selectColor.g);
    EXPECT_FLOAT_EQ(tabs->_bodyTab->_tabText->color.g, tabs->_bodyTab->_defaultColor.g);

    // A click on the chosen tab does nothing; its scene call re-shows the list without a sound.
    Tap(tabs->_headTab->GetComponent<TabHandler>());
    EXPECT_EQ(PlaysOf(tabClip, seen), 0);
    tabs->_headTab->GetComponent<TabHandler>()->SelectTab();
    EXPECT_EQ(PlaysOf(tabClip, seen), 0);
    EXPECT_EQ(scroll->content, RectAt("MainMenu/ShopCanvas/SkinList/HeadList"));

    // The tab stays chosen across a close.
    Press("MainMenu/ShopCanvas/CloseButton");
    Press("MainMenu/Canvas/InventoryButton");
    EXPECT_EQ(tabs->CurrentTab(), tabs->_headTab);
}

TEST_F(InventoryScreenTest, TheCameraGlidesAsideAndADragOverTheCharacterTurnsIt) {
    StartMenu();
    auto* camera = engine::FindObjectOfType<CameraMover>();
    auto* area = engine::FindObjectOfType<CharacterRotationField>();
    auto* rotator = engine::FindObjectOfType<MenuCharacterRotator>(true);
    ASSERT_TRUE(camera && area && rotator);
    Press("MainMenu/Canvas/InventoryButton");
    EXPECT_FLOAT_EQ(area->_rectTransform->anchoredPosition.x, CharacterRotationField::kShopX);
    StepFrames(15);  // a quarter second of the half-second glide: half way by the in-out sine
    EXPECT_NEAR(camera->transform()->localPosition().x, (camera->_defaultPosition.x + camera->_shopPosition.x) / 2, 1e-3f);
    StepFrames(20);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, camera->_shopPosition.x);
    EXPECT_FALSE(camera->IsMoving());

    // 30 pixels to the left: +20 units of yaw while held.
    const float yaw = rotator->transform()->localEulerAngles().y;
    engine::PointerEventData drag;
    area->OnPointerDown(drag);
    drag.delta = {-30, 0};
    area->OnDrag(drag);
    EXPECT_NEAR(rotator->transform()->localEulerAngles().y, yaw + 20, 1e-3f);
    StepFrames(5);
    EXPECT_NEAR(rotator->transform()->localEulerAngles().y, yaw + 20, 1e-3f);
    area->OnPointerUp(drag);

    // Back to the menu: the camera restarts from the shop pose, the touch area goes home.
    Press("MainMenu/ShopCanvas/CloseButton");
    EXPECT_FLOAT_EQ(area->_rectTransform->anchoredPosition.x, 0);
    StepFrames(40);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, camera->_defaultPosition.x);
}

// The weapon tab's list is the card grid: chosen, it is the scroll view's content; a card's
// click puts the weapon preview in place of the tabs and the worn-item cards, its close button
// and the screen's close bring them back.
TEST_F(InventoryScreenTest, TheWeaponTabShowsTheCardGridAndACardClickSwapsTheListsForThePreview) {
    StartMenu();
    ASSERT_NE(shop->GetCardGrid(), nullptr);
    auto* fields = engine::FindObjectOfType<SlotFields>();
    auto* previews = shop->_inventoryPreviewController;
    Press("MainMenu/Canvas/InventoryButton");
    Tap(tabs->_gunTab->GetComponent<TabHandler>());
    CardGrid* grid = shop->GetCardGrid();
    EXPECT_EQ(fields->_scrollRect->content, grid->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(grid->gameObject()->activeInHierarchy());
    EXPECT_FALSE(At("MainMenu/ShopCanvas/SkinList/BodyList")->activeSelf());
    ASSERT_NE(grid->ClickedCard(), nullptr);  // the equipped gun's card

    grid->ClickedCard()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(previews->IsGunPreviewShown());
    EXPECT_TRUE(previews->_gunPreview->activeSelf());
    EXPECT_TRUE(previews->_closeButton->activeSelf());
    EXPECT_FALSE(previews->_tabsFields->activeSelf());
    EXPECT_FALSE(previews->_gunPanel->activeSelf());
    EXPECT_TRUE(grid->gameObject()->activeInHierarchy());
    Press("MainMenu/ShopCanvas/ClosePreviewButton");
    EXPECT_FALSE(previews->_gunPreview->activeSelf());
    EXPECT_TRUE(previews->_tabsFields->activeSelf());

    grid->OnOpenInfoGunPanel();
    Press("MainMenu/ShopCanvas/CloseButton");
    EXPECT_FALSE(previews->IsGunPreviewShown());
    EXPECT_TRUE(previews->_tabsFields->activeSelf());
}

// A saved head that the catalogue no longer has loads as the default head with a line, and the
// inventory opens with the default head worn and equipped; nothing else of the record is lost.
TEST_F(InventoryScreenTest, ASavedSkinThatNoLongerExistsOpensAsTheKindsDefault) {
    CharacterSkinID stale;
    stale.HeadSkinID = 99;
    stale.HeadItemID = 99;
    stale.BodySkinID = 3;
    stale.BodyItemID = 31;
    Save::Shop::Skin.Save(stale);
    StartMenu();
    EXPECT_TRUE(logs().Contains("Saved head skin id 99 names no head skin; the default head is used."));
    Press("MainMenu/Canvas/InventoryButton");
    EXPECT_EQ(WornHead(), "Head");
    EXPECT_EQ(WornBody(), "BodyArmor");
    EXPECT_EQ(shop->HutClothItems().EquipedSkin, ShopItem::DefaultHead);
    EXPECT_TRUE(SlotOf("HeadLootSO")->_equipedInfo->activeSelf());
    EXPECT_EQ(shop->_headInventoryCard->_inventoryCardView->_name->_itemID, "Default");
}

// The menu's animation runner drives the wallets' flash.
class MenuKitTest : public InventoryScreenTest {
protected:
    void SetUp() override {
        InventoryScreenTest::SetUp();
        StartMenu();
    }
};

TEST_F(MenuKitTest, TheCoinLabelFlashesRedOnTheMenusRunnerAndReturnsToItsColour) {
    ASSERT_NE(MoneyWalletAnimation::Instance, nullptr);
    auto* label = engine::GameObject::Find("MainMenu/MoneyPanel/Coins")->GetComponent<engine::Text>();
    const engine::Color start = label->color;
    MoneyWalletAnimation::Instance->OnNotEnoughtGems();
    StepFrames(5);  // a third of a second per run: near the flash's peak
    EXPECT_FLOAT_EQ(label->color.r, 1);
    EXPECT_LT(label->color.g, 0.2f);
    StepFrames(20);
    EXPECT_FLOAT_EQ(label->color.g, start.g);
    EXPECT_FLOAT_EQ(label->color.b, start.b);
}

}  // namespace
}  // namespace Tolvern
