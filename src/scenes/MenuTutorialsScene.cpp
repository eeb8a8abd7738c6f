/*
 * Creates the menu's seven tutorial steps and connects them to the buttons, cards and panels other
 * builders have already made. Each step is an object under one "Tutorials" root, sharing the same
 * view. The finished steps go to the provider in playing order, and to the manager by role. It
 * must run after the hero way, slots, shop and inventory exist, because most controls are looked
 * up once, here; a control that is not found is left null in its step.
 */
#include "scenes/MenuTutorialsScene.h"

#include <string>

#include "core/MainMenu.h"
#include "economy/LootDB.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/LittleBattlePass.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/GunInventaryButtonsGroup.h"
#include "economy/inventory/GunPreviewInfoPanel.h"
#include "economy/inventory/GunPreviewInfoPanelView.h"
#include "economy/inventory/HealthView.h"
#include "economy/inventory/ShopCard.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopContent.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "scenes/HeroWay.h"
#include "scenes/InventoryWeapons.h"
#include "scenes/LootboxSlotsScene.h"
#include "scenes/SceneWiring.h"
#include "scenes/SoundBank.h"
#include "ui/tutorial/MenuTutorials.h"
#include "ui/tutorial/TutorialManager.h"

namespace Tolvern::Scenes {

using engine::GameObject;
using Wiring::Child;

namespace {

// Returns the first entry whose name matches exactly. Null entries are skipped, and a null
// database or an unknown name gives null, which the callers store as it is.
LootSO* Loot(LootDB* db, const std::string& name) {
    if (!db) return nullptr;
    for (LootSO* loot : db->LootsSO)
        if (loot && loot->name == name) return loot;
    return nullptr;
}

// Null comes back when the parent is null, when no such child exists or when the child has no
// Button, so lookups can be passed on without checks at the call.
engine::Button* ButtonUnder(GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// One step on an object of its own (the object's name is part of the step's saved key).
template <class T>
T* Step(GameObject* root, TutorialView* view, const char* name) {
    // The view may be null here, since the scene search that supplies it is not checked.
    T* step = Child(root, name)->template AddComponent<T>();
    step->_tutorialView = view;
    step->_sounds = SoundBank::Current();
    return step;
}

}  // namespace

// The parts may be partly empty: each is tested before it is read, and only its own links are left
// out.
void BuildMenuTutorials(GameObject* menu, MainMenu* mainMenu, const HeroWayParts& heroWay,
                        const LootboxSlotsParts& slots, MainShop* shop, GameObject* shopCanvas,
                        const InventoryWeaponsParts& weapons, LootDB* lootDB) {
    TutorialProvider* provider = mainMenu ? mainMenu->TutorialProvider : nullptr;
    TutorialManager* manager = mainMenu ? mainMenu->TutorialManager : nullptr;
    // Leaves before anything is created, so a menu lacking either object gets no "Tutorials" root.
    // A null main menu makes both pointers null and ends here too, which is why mainMenu can be
    // read without a test further down.
    if (!menu || !provider || !manager) return;
    TutorialView* view = engine::FindObjectOfType<TutorialView>(true);
    GameObject* root = Child(menu, "Tutorials");

    // 0: the hero way's first reward.
    auto* heroWayStep = Step<HeroWayFirstLootboxTutorial>(root, view, "HeroWayFirstLootboxTutorial");
    if (heroWay.strip) {
        heroWayStep->_littleBattlePass = ButtonUnder(heroWay.strip->gameObject(), "OpenButton");
        heroWayStep->_goldenBattlePass = heroWay.strip->_goldPanelButton;
    }
    if (heroWay.battlePass && heroWay.battlePass->_mainBattlePassPanel)
        heroWayStep->_heroWayButtonClose = ButtonUnder(heroWay.battlePass->_mainBattlePassPanel, "CloseButton");
    // The link goes both ways: the view keeps the step, and the step takes the view's first item
    // now if there already is one. Otherwise Init is not called from here.
    if (heroWay.view) {
        heroWayStep->_allBattlePassItemsContent = heroWay.view->_content ? heroWay.view->_content->transform() : nullptr;
        heroWay.view->_heroWayFirstLootboxTutorial = heroWayStep;
        if (heroWay.view->_firstItemForTutorial) heroWayStep->Init(heroWay.view->_firstItemForTutorial);
    }
    heroWayStep->_playerBattlePass = heroWay.player;
    heroWayStep->_battlePass = heroWay.battlePass;

    // The inventory: its open button on the menu, its close button (when it has one), the
    // preview's upgrade and equip buttons and the health panel's upgrade button.
    engine::Transform* menuCanvas = menu->transform()->Find("Canvas");
    // This open button and the close button below are shared by the pistol, bazooka and health
    // steps.
    engine::Button* inventoryOpen = ButtonUnder(menuCanvas ? menuCanvas->gameObject() : nullptr, "InventoryButton");
    engine::Button* inventoryClose = nullptr;
    // The names are tried in order and the first button found wins: with both present,
    // "CloseButton" is used. With neither, or without a shop canvas, it stays null.
    for (const char* name : {"CloseButton", "Close"})
        if (!inventoryClose) inventoryClose = ButtonUnder(shopCanvas, name);
    GunInventaryButtonsGroup* previewButtons =
        weapons.preview && weapons.preview->_gunPreviewInfoPanelView
            ? weapons.preview->_gunPreviewInfoPanelView->_gunInventaryButtonsGroup
            : nullptr;

    // 1: the pistol.
    auto* pistolStep = Step<PistolUpgradeTutorial>(root, view, "PistolUpgradeTutorial");
    pistolStep->_cardGrid = weapons.grid;
    pistolStep->_gunShopButtonOpen = inventoryOpen;
    pistolStep->_gunShopButtonClose = inventoryClose;
    pistolStep->_upgradeButton = previewButtons ? previewButtons->_upgradeButton : nullptr;
    pistolStep->_wallet = menu->GetComponent<Wallet>();
    pistolStep->_pistolSO = Loot(lootDB, "PistolLootSO");

    // 2 and 3: the quick box in slot 0.
    LootboxSlot* first = slots.slots ? slots.slots->GetLootboxSlot(0) : nullptr;
    // Both box steps point at this one button: the first starts the slot's timer, the second opens
    // the box. It is null if the slot or its view is missing.
    engine::Button* firstButton = first && first->View() ? first->View()->_button : nullptr;
    auto* timerStep = Step<ShortLootBoxTimerTutorial>(root, view, "ShortLootBoxTimerTutorial");
    timerStep->_lootBoxInfoPanel = slots.panel;
    timerStep->_firstShortLootbox = firstButton;
    timerStep->_StartTimerButton = slots.panel ? slots.panel->_startButton : nullptr;
    auto* openStep = Step<LootboxOpenTutorial>(root, view, "LootboxOpenTutorial");
    openStep->_firstShortLootbox = firstButton;
    // Its click only resolves the step; it ends when the box it opened is closed again.
    openStep->EndMode = TutorialEndMode::OnCustomEvent;
    {
        // The close event belongs to the BoxContainer class, not to this menu, so the listener may
        // be called after the menu is gone. Handles let it notice that, where raw pointers would
        // dangle.
        engine::Handle<LootboxOpenTutorial> step(openStep);
        engine::Handle<TutorialProvider> sequencer(provider);
        BoxContainer::OnLootBoxClose.Add([step, sequencer] {
            // The event reports any box being closed, so three things must hold: both objects are
            // alive, this step is the current one, and its click has already resolved it. A box
            // closed during the pistol step, for example, returns here because CurrentTutorial is
            // then another step.
            if (!step || !sequencer || sequencer->CurrentTutorial != step.Get() || !step->IsEnded()) return;
            step->FinishCustomEvent.Invoke();
        });
    }

    // 4 and 5: the bazooka and health (their controls come with the weapon cards and the
    // health panel).
    auto* bazookaStep = Step<BazookaSelectedTutorial>(root, view, "BazookaSelectedTutorial");
    bazookaStep->_cardGrid = weapons.grid;
    bazookaStep->_gunShopButtonOpen = inventoryOpen;
    bazookaStep->_gunShopButtonClose = inventoryClose;
    bazookaStep->_equipButton = previewButtons ? previewButtons->_equipButton : nullptr;
    if (CardGrid* grid = weapons.grid) {
        // The grid hands the cards over whenever it builds them (it has built them once already).
        engine::Handle<PistolUpgradeTutorial> pistol(pistolStep);
        // The grid keeps these callbacks, so they hold handles and do nothing once their step is
        // gone.
        engine::Handle<BazookaSelectedTutorial> bazooka(bazookaStep);
        grid->_pistolUpgradeTutorial = [pistol](ShopCard* card) {
            if (pistol) pistol->Init(card);
        };
        grid->_bazookaSelectedTutorial = [bazooka](ShopCard* card) {
            if (bazooka) bazooka->Init(card);
        };
        // The callbacks serve later rebuilds only. Cards from the build that has already happened
        // would be missed, so they are fetched and passed to Init directly.
        if (ShopCard* card = grid->CardOfWeaponType(WeaponType::Pistol)) pistolStep->Init(card);
        if (ShopCard* card = grid->CardOfWeaponType(WeaponType::Bazooka)) bazookaStep->Init(card);
    }
    auto* healthStep = Step<HPUpgradeTutorial>(root, view, "HPUpgradeTutorial");
    healthStep->_healthLootSO = Loot(lootDB, "HealthLootSO");
    healthStep->_gunShopButtonOpen = inventoryOpen;
    healthStep->_gunShopButtonClose = inventoryClose;
    healthStep->_inventoryCanvas = shopCanvas ? shopCanvas->GetComponent<engine::Canvas>() : nullptr;
    healthStep->_buttonHP = weapons.health ? weapons.health->_buttonUpgrade : nullptr;

    // 6: the cloth box in the main shop.
    auto* clothStep = Step<ClothLootboxUpgradeTutorial>(root, view, "ClothLootboxUpgradeTutorial");
    clothStep->_clothTokenMultiplyLootSO = Loot(lootDB, "ClothLootPartSO");
    clothStep->_skinLootContainer = mainMenu->BoxContainer ? mainMenu->BoxContainer->GetLootContainer(1) : nullptr;
    clothStep->_mainShop = shop;
    // The step needs the button and also its parent, the group it sits in; both stay unset when
    // the menu has no such button.
    if (engine::Button* shopButton = ButtonUnder(menuCanvas ? menuCanvas->gameObject() : nullptr, "MainShopButton")) {
        clothStep->_mainShopButton = shopButton;
        clothStep->_buttonsGroup = shopButton->transform()->parent();
    }
    if (shop) {
        clothStep->_scrollRectFocus = shop->_scrollRectFocus;
        clothStep->_shopButtonClose = ButtonUnder(shop->gameObject(), "Close");
        // The search includes inactive objects, so the cloth card is found even while the shop is
        // closed.
        if (auto* cloth = engine::FindObjectOfType<ClothLootboxRevardComponent>(true)) {
            clothStep->_lootboxButton = ButtonUnder(cloth->gameObject(), "Button");
            // Collects the other shop cards, leaving out the cloth card itself so that it stays
            // usable during the step. The list is taken once: cards created later are not in it.
            for (ShopCardView* card : engine::FindObjectsOfType<ShopCardView>(true))
                if (card->gameObject() != cloth->gameObject()) clothStep->_shopcardsToBlock.push_back(card);
        }
    }

    // The position in this list is the step's number in the comments above, from 0 for the hero
    // way to 6 for the cloth box. Moving an entry changes the order of play, and the box's timer
    // step has to stay ahead of its opening step.
    provider->Tutorials = {heroWayStep, pistolStep, timerStep, openStep, bazookaStep, healthStep, clothStep};
    provider->_showTutorialsOneAfterOne = true;
    manager->_lootboxTutorial = heroWayStep;
    manager->_pistolTutorial = pistolStep;
    // Takes the asset already looked up for the health step, so the manager and the step refer to
    // the same one.
    manager->_healthLootSO = healthStep->_healthLootSO;
    manager->_clothLootboxUpgradeTutorial = clothStep;
    manager->_firstShortLootboxSlot = first;
    manager->_lootboxSlotsController = slots.slots;
    manager->_tutorialProvider = provider;
    // The slots block the menu for a moment while an advertisement comes up.
    for (int i = 0; slots.slots && i < slots.slots->SlotCounts(); ++i)
        if (LootboxSlot* slot = slots.slots->GetLootboxSlot(i)) slot->_tutorialManager = manager;
}

}  // namespace Tolvern::Scenes
