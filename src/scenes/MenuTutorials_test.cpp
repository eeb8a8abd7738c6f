// The menu tutorials in the main scene as the game builds it: the guided steps highlight the
// menu's real controls, a tap on the highlighted control (through the screen) moves the chain
// on and reports the step, and a restart at any point of the chain resumes it without leaving
// the menu's input blocked.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/MainMenu.h"
#include "economy/LootSO.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/MultiplyLootSO.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/shop/MainShop.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/input/InputScript.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/LootCatalogueAsset.h"
#include "scenes/StartupScenes.h"
#include "support/EngineTest.h"
#include "ui/tutorial/MenuTutorials.h"
#include "ui/tutorial/TutorialManager.h"

namespace Tolvern {
namespace {

using Saves::PlayerPrefsExtension;

constexpr const char* kHighlight = "MainMenu/Canvas/TutorialPanel/Highlight";

class MenuTutorialsTest : public engine::testing::EngineTest {
public:
    void StartGame() {
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        engine::SceneManager::LoadScene(Scenes::kLoaderScene);
        for (int i = 0; i < 600 && !logs().Contains("MainMenuController.Start"); ++i) StepFrame();
        ASSERT_TRUE(logs().Contains("MainMenuController.Start"));
        StepFrames(3);
    }
    void Restart() {
        engine::Engine::Reset();
        logs().Clear();
        StartGame();
    }
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60)); }
    static TutorialProvider* Provider() { return MainMenu::Instance()->TutorialProvider; }
    static TutorialManager* Manager() { return MainMenu::Instance()->TutorialManager; }
    static LootSO* Loot(const char* name) {
        auto* asset = engine::FindObjectOfType<Scenes::LootCatalogueAsset>();
        return asset ? asset->catalogue->FindLoot(name) : nullptr;
    }
    // The analytics record of the tutorial's steps, in order.
    static std::vector<std::string> Reported() {
        std::vector<std::string> steps;
        for (const auto& e : Analitycs::SentEvents())
            if (e.name == "main_menu_tutorial")
                for (const auto& [key, value] : e.parameters)
                    if (key == "step") steps.push_back(std::get<std::string>(value));
        return steps;
    }
    // The scene's input dispatcher is on (the current one is none while it is off).
    static bool InputOn() {
        auto* events = engine::FindObjectOfType<engine::EventSystem>(true);
        return events && events->enabled();
    }
    // The control on the highlight layer, if any.
    static engine::GameObject* Highlighted() {
        engine::GameObject* socket = engine::GameObject::Find(kHighlight);
        return socket && socket->transform()->childCount() > 0 ? socket->transform()->GetChild(0)->gameObject()
                                                                : nullptr;
    }
    // A tap at the control's centre would reach it: the input dispatcher is on, the control is
    // shown and interactable, and it (or a child of it) is the first hit there.
    static bool Reachable(engine::GameObject* control) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (!control || !events || !events->enabled()) return false;
        auto* button = control->GetComponent<engine::Button>();
        if (button && !button->IsInteractable()) return false;
        auto centre = engine::InputScript::CentreOf(control);
        if (!centre) return false;
        std::vector<engine::RaycastResult> hits;
        events->RaycastAll(*centre, hits);
        return !hits.empty() && hits[0].gameObject->transform()->IsChildOf(control->transform());
    }
    // A tap on the element at `path` through the screen, then a few frames.
    bool Tap(const std::string& path) {
        engine::InputScript script;
        if (script.Parse(std::to_string(engine::Time::unscaledTimeAsDouble() + 0.05) + " click " + path)) return false;
        for (int i = 0; i < 10; ++i) {
            script.Play(engine::Time::unscaledTimeAsDouble() + kFrame);
            StepFrame();
        }
        return !script.failed();
    }
    static std::string PathOf(engine::GameObject* go) {
        std::string path = go->name();
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        return path;
    }
};

// After a won match the first step highlights the hero way's strip (with the first reward's
// cups for a player who has none), then the first reward, then the way back; each tap reports
// its step once, and the pistol's step follows with the inventory button.
TEST_F(MenuTutorialsTest, TheHeroWayStepLeadsThroughItsControlsByTapsAndReportsEachOnce) {
    StartGame();
    ASSERT_EQ(Provider()->Tutorials.size(), 7u);
    engine::GameObject* button = engine::GameObject::Find("MainMenu/Canvas/HeroWayStrip/OpenButton");
    ASSERT_NE(button, nullptr);
    const engine::Vector2 drawnAt = button->GetComponent<engine::RectTransform>()->DrawnScreenCentre();
    Manager()->StartTutorials();  // what the won match's cups do back in the menu
    Seconds(2.5f);
    ASSERT_NE(Saves::Save::_BattlePass::SaveBattlePassStruct, std::nullopt);
    EXPECT_EQ(Saves::Save::_BattlePass::SaveBattlePassStruct->CupCount, 10);
    engine::GameObject* strip = Highlighted();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->name(), "OpenButton");
    EXPECT_TRUE(Reachable(strip));
    // On the highlight layer the control stays where it was drawn, and the hand points at it
    // with its picture, which takes no tap.
    const engine::Vector2 highlightedAt = strip->GetComponent<engine::RectTransform>()->DrawnScreenCentre();
    EXPECT_NEAR(highlightedAt.x, drawnAt.x, 0.01f);
    EXPECT_NEAR(highlightedAt.y, drawnAt.y, 0.01f);
    engine::GameObject* hand = engine::GameObject::Find("MainMenu/Canvas/TutorialPanel/Hand");
    ASSERT_TRUE(hand && hand->activeInHierarchy());
    engine::GameObject* picture = hand->transform()->childCount() > 0 ? hand->transform()->GetChild(0)->gameObject() : nullptr;
    ASSERT_TRUE(picture && picture->GetComponent<engine::Image>());
    EXPECT_FALSE(picture->GetComponent<engine::Image>()->raycastTarget);
    const engine::Vector2 handAt = hand->GetComponent<engine::RectTransform>()->DrawnScreenCentre();
    EXPECT_LT((handAt - highlightedAt).magnitude(), 400) << "the hand is drawn by the control it points at";

    ASSERT_TRUE(Tap(PathOf(strip)));
    EXPECT_EQ(Reported(), std::vector<std::string>{"1_hero_way_panel_click"});
    engine::GameObject* reward = Highlighted();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->GetComponent<ItemView>(), nullptr);
    EXPECT_TRUE(reward->GetComponent<ItemView>()->IsReadyToGet());
    EXPECT_EQ(strip->transform()->parent()->gameObject()->name(), "HeroWayStrip");  // back in its place

    EXPECT_TRUE(Reachable(reward));
    ASSERT_TRUE(Tap(PathOf(reward)));
    EXPECT_EQ(Reported(), (std::vector<std::string>{"1_hero_way_panel_click", "2_lootbox_open"}));
    EXPECT_TRUE(reward->GetComponent<ItemView>()->IsGeted);
    EXPECT_EQ(Provider()->TutorialFinishedNumber(), 1);
    engine::GameObject* close = Highlighted();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->name(), "CloseButton");

    ASSERT_TRUE(Tap(PathOf(close)));
    EXPECT_EQ(Reported().back(), "3_hero_way_back_button_click");
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 1);
    Seconds(2);
    // The strip's tap reports nothing a second time.
    ASSERT_TRUE(Tap("MainMenu/Canvas/HeroWayStrip/OpenButton"));
    EXPECT_EQ(Reported().size(), 3u);
    // The pistol's step points at the inventory button; the shop's tap shows the pistol card.
    engine::GameObject* inventory = Highlighted();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->name(), "InventoryButton");
    ASSERT_TRUE(Tap(PathOf(inventory)));
    EXPECT_EQ(Reported().back(), "4_shop_open");
    Seconds(1);
    engine::GameObject* card = Highlighted();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Reachable(card));
    Wallet::Instance->SetMoneyAmount(30);
    ASSERT_TRUE(Tap(PathOf(card)));
    EXPECT_EQ(Reported().back(), "5_pistol_select");
    EXPECT_EQ(Wallet::Instance->MoneyAmount(), 120);
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->name(), "Upgrade");
}

// The strip's gold panel taken instead of the strip resolves the step at once and leaves the
// strip's and the reward's handlers off; with the pistol already upgraded, the way back ends the
// step without showing the next one.
TEST_F(MenuTutorialsTest, TheGoldPanelResolvesTheHeroWayStepAndAnUpgradedPistolShowsNoNextStep) {
    StartGame();
    ASSERT_NE(Loot("PistolLootSO"), nullptr);
    Loot("PistolLootSO")->Load(0, 1, 1, true, true);
    Manager()->StartTutorials();
    Seconds(2.5f);
    ASSERT_NE(Highlighted(), nullptr);
    ASSERT_EQ(Highlighted()->name(), "OpenButton");
    engine::GameObject* gold = engine::GameObject::Find("MainMenu/Canvas/HeroWayStrip/GoldPanel");
    ASSERT_NE(gold, nullptr);
    ASSERT_TRUE(Tap(PathOf(gold)));
    EXPECT_EQ(Reported(), (std::vector<std::string>{"1_hero_way_panel_click", "2_lootbox_open"}));
    EXPECT_EQ(Provider()->TutorialFinishedNumber(), 1);
    // The gold panel hands its reward over at once: a box, whose reveal hides the menu until closed.
    if (MainMenu::Instance()->BoxContainer->IsBoxShown()) MainMenu::Instance()->BoxContainer->CloseLootBox();
    Seconds(1);
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->name(), "CloseButton");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported().back(), "3_hero_way_back_button_click");
    Seconds(3);
    // Past the ended pistol step, nothing shown, the menu free.
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 2);
    EXPECT_EQ(Highlighted(), nullptr);
    EXPECT_TRUE(InputOn());
    ASSERT_TRUE(Tap("MainMenu/Canvas/HeroWayStrip/OpenButton"));
    EXPECT_EQ(Reported().size(), 3u);
}

// After the next won match the coordinator ends the pistol's step itself; the quick box's two
// steps follow on slot 0 (its pop-up's start button, its opening), and closing the box's
// reveal ends the second, which hands over to the bazooka's step.
TEST_F(MenuTutorialsTest, AWonMatchEndsThePistolStepAndTheQuickBoxStepsFollowOnSlotZero) {
    StartGame();
    Seconds(3);
    ASSERT_NE(Loot("PistolLootSO"), nullptr);
    Loot("PistolLootSO")->Load(0, 1, 1, true, true);
    for (int i : {0, 1}) Provider()->Tutorials[static_cast<size_t>(i)]->IsTutorialShowedBefore(1);
    Provider()->CurrentTutorialNumber(1);
    Provider()->TutorialFinishedNumber(2);
    Provider()->InitializeTutorial();
    // The won match's box goes to slot 0 as the quick box.
    MainMenu::Instance()->LootboxSlotsController->AddLootboxToSlot(0, 0, false);
    Manager()->StartTutorials();
    Seconds(2);
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 2);
    EXPECT_TRUE(Reported().empty());  // ended without a tap
    engine::GameObject* slot = Highlighted();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->name(), "Box");
    ASSERT_TRUE(Tap(PathOf(slot)));
    EXPECT_EQ(Reported().back(), "8_lootbox_info_panel_open");
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->name(), "StartTimerButton");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported().back(), "9_lootbox_timer_start");
    EXPECT_EQ(TutorialManager::Flag(TutorialManager::ShortLootBoxTimerTutorialKey), 1);
    EXPECT_EQ(Provider()->TutorialFinishedNumber(), 3);
    EXPECT_FALSE(InputOn());  // held while the box is shown
    // The quick box's five seconds and the step's own end; the opening step then shows.
    Seconds(6);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 3);
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->name(), "Box");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported().back(), "10_timer_lootbox_open");
    EXPECT_EQ(TutorialManager::Flag(TutorialManager::LootboxOpenTutorialKey), 1);
    EXPECT_TRUE(MainMenu::Instance()->BoxContainer->IsBoxShown());
    Seconds(1);
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 3);  // until the reveal closes
    MainMenu::Instance()->BoxContainer->CloseLootBox();
    Seconds(2);
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 4);
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->name(), "InventoryButton");
    EXPECT_EQ(Reported().size(), 3u);
}

// The bazooka's step in the inventory (the grid first back on the pistol, then the bazooka's
// card, then its equip button), and the health step that follows in the still open inventory.
TEST_F(MenuTutorialsTest, TheBazookaIsPickedAndEquippedThenHealthIsUpgradedInTheOpenInventory) {
    StartGame();
    Seconds(3);
    ASSERT_NE(Loot("BazookaLootSO"), nullptr);
    Loot("PistolLootSO")->Load(0, 1, 1, true, true);
    Loot("BazookaLootSO")->Load(0, 1, 1, true, true);
    auto* health = dynamic_cast<MultiplyLootSO*>(Loot("HealthLootSO"));
    ASSERT_NE(health, nullptr);
    health->AddCards(health->NeedToOpenItem() - health->PlayerHaveCards());
    ASSERT_TRUE(health->IsCanUpgrade());
    TutorialManager::SetFlag(TutorialManager::ShortLootBoxTimerTutorialKey, 1);
    TutorialManager::SetFlag(TutorialManager::LootboxOpenTutorialKey, 1);
    for (int i = 0; i < 4; ++i) Provider()->Tutorials[static_cast<size_t>(i)]->IsTutorialShowedBefore(1);
    Provider()->CurrentTutorialNumber(4);
    Provider()->TutorialFinishedNumber(4);
    Provider()->InitializeTutorial();
    Provider()->ShowTutorial();
    Seconds(0.5f);
    ASSERT_NE(Highlighted(), nullptr);
    ASSERT_EQ(Highlighted()->name(), "InventoryButton");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported(), std::vector<std::string>{"11_shop_open"});
    Seconds(1);
    engine::GameObject* card = Highlighted();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Reachable(card));
    ASSERT_TRUE(Tap(PathOf(card)));
    EXPECT_EQ(Reported().back(), "12_bazooka_selected");
    ASSERT_NE(Highlighted(), nullptr);
    ASSERT_EQ(Highlighted()->name(), "Equip");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported().back(), "13_bazooka_equip");
    EXPECT_EQ(TutorialManager::Flag(TutorialManager::BazookaSelectedTutorialKey), 1);
    EXPECT_EQ(Provider()->TutorialFinishedNumber(), 5);
    Seconds(1);
    // The health step, with the inventory still open: its upgrade button at once.
    EXPECT_EQ(Provider()->CurrentTutorialNumber(), 5);
    ASSERT_NE(Highlighted(), nullptr);
    ASSERT_EQ(PathOf(Highlighted()), std::string(kHighlight) + "/Upgrade");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported().back(), "14_HP_upgrade");
    EXPECT_EQ(health->Level(), 1);
    ASSERT_NE(Highlighted(), nullptr);
    ASSERT_EQ(Highlighted()->name(), "CloseButton");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported().back(), "15_inventory_close");
    EXPECT_EQ(Provider()->TutorialFinishedNumber(), 6);
    Seconds(1);
    EXPECT_TRUE(InputOn());
}

// A slot's advertisement opening holds the menu's input for a second (the coordinator's block,
// lifted after its own delay).
TEST_F(MenuTutorialsTest, ASlotsAdvertisementOpeningBlocksTheMenuForASecond) {
    StartGame();
    Seconds(3);
    LootboxSlotsController* slots = MainMenu::Instance()->LootboxSlotsController;
    slots->AddLootboxToSlot(0, 0, false);
    auto* waiting = dynamic_cast<LootboxWaitForTimerStartState*>(slots->GetLootboxSlot(0)->ActualState());
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(InputOn());
    waiting->WhenWaitForTimer();
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(slots->GetLootboxSlot(0)->View()->_button->interactable);
    Seconds(1.1f);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(slots->GetLootboxSlot(0)->View()->_button->interactable ||
                slots->GetLootboxSlot(0)->ActualState()->StateIndex() == kEmptyState);
}

// The cloth box's step: the shop's button, then in the shop every other card greyed and the
// close button held while the hand points at the cloth box's card; its tap gives all back.
TEST_F(MenuTutorialsTest, TheClothBoxStepHoldsTheShopOnItsCardUntilItsTap) {
    StartGame();
    Seconds(3);
    LootSO* tokens = Loot("ClothLootPartSO");
    ASSERT_NE(tokens, nullptr);
    tokens->Load(1000, 1, 0, true, true);
    for (const char* key : {TutorialManager::ShortLootBoxTimerTutorialKey, TutorialManager::LootboxOpenTutorialKey,
                            TutorialManager::BazookaSelectedTutorialKey})
        TutorialManager::SetFlag(key, 1);
    for (int i = 0; i < 6; ++i) Provider()->Tutorials[static_cast<size_t>(i)]->IsTutorialShowedBefore(1);
    Provider()->CurrentTutorialNumber(6);
    Provider()->TutorialFinishedNumber(6);
    Provider()->InitializeTutorial();
    auto* step = dynamic_cast<ClothLootboxUpgradeTutorial*>(Provider()->CurrentTutorial);
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->IsCanShow());
    ASSERT_NE(step->_lootboxButton, nullptr);
    ASSERT_FALSE(step->_shopcardsToBlock.empty());
    Provider()->ShowTutorial();
    Seconds(0.5f);
    ASSERT_NE(Highlighted(), nullptr);
    EXPECT_EQ(Highlighted()->name(), "MainShopButton");
    ASSERT_TRUE(Tap(PathOf(Highlighted())));
    EXPECT_EQ(Reported(), std::vector<std::string>{"16_shop_open"});
    Seconds(1);
    EXPECT_FALSE(step->_shopcardsToBlock[0]->_shopButton->interactable);
    EXPECT_FALSE(step->_shopButtonClose->interactable);
    EXPECT_TRUE(step->_isChecking);
    // The card's picture lies over its button in the shop, so the card is pressed as its
    // button (a tap on the picture reaches no button).
    step->_lootboxButton->Press();
    StepFrames(3);
    EXPECT_EQ(Reported(), (std::vector<std::string>{"16_shop_open", "17_cloth_lootbox"}));
    EXPECT_EQ(Provider()->TutorialFinishedNumber(), 7);
    EXPECT_TRUE(step->_shopcardsToBlock[0]->_shopButton->interactable);
    EXPECT_TRUE(step->_shopButtonClose->interactable);
    EXPECT_FALSE(step->_isChecking);
}

// The chain stopped by a restart at each of its steps: the saved state of that moment (made by
// the real controls where a tap saves something), then a new start with the same store. The
// chain resumes where the coordinator's rules say, and some control stays reachable: the
// highlighted one, or the menu's battle button when no step shows.
struct RestartCase {
    const char* name;
    std::function<void(MenuTutorialsTest&)> prepare;
    const char* current;      // the sequencer's current step after the start
    const char* highlighted;  // the control on the highlight layer, "" for none
};

void Progress(int current, int finished, std::initializer_list<int> shown) {
    for (int i : shown) MainMenu::Instance()->TutorialProvider->Tutorials[static_cast<size_t>(i)]->IsTutorialShowedBefore(1);
    PlayerPrefsExtension::SetInt("TutorialNumber", current);
    PlayerPrefsExtension::SetInt("TutorialFinishedNumber", finished);
}

void SetLevel(LootSO* loot, int cards, int level) {
    ASSERT_NE(loot, nullptr);
    loot->Load(cards, 1, level, true, true);
    LootSO::OnChanged.Raise(loot);
}

void QuickBoxInSlot0(bool startTimer) {
    LootboxSlotsController* slots = MainMenu::Instance()->LootboxSlotsController;
    slots->AddLootboxToSlot(0, 0, false);
    if (startTimer) slots->GetLootboxSlot(0)->StartTimerAndSetTimerActiveState(5, false);
}

TEST_F(MenuTutorialsTest, ARestartAtEachStepResumesByTheRulesAndLeavesAControlReachable) {
    const std::vector<RestartCase> cases = {
        {"hero way before any tap", [](MenuTutorialsTest&) { Saves::Save::_BattlePass::SaveBatllePassCups(10); },
         "HeroWayFirstLootboxTutorial", "OpenButton"},
        {"hero way after its reward was taken",
         [](MenuTutorialsTest& t) {
             Manager()->StartTutorials();
             t.Seconds(2.5f);
             ASSERT_TRUE(t.Tap(PathOf(Highlighted())));
             ASSERT_TRUE(t.Tap(PathOf(Highlighted())));
             ASSERT_EQ(Provider()->TutorialFinishedNumber(), 1);
         },
         "PistolUpgradeTutorial", "InventoryButton"},
        {"pistol upgraded, waiting for the next won match",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             Progress(1, 2, {0, 1});
         },
         "PistolUpgradeTutorial", ""},
        {"quick box waiting for its timer",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             QuickBoxInSlot0(false);
             Progress(2, 2, {0, 1});
         },
         "ShortLootBoxTimerTutorial", "Box"},
        {"quick box timer started, before the step's end",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             QuickBoxInSlot0(true);
             TutorialManager::SetFlag(TutorialManager::ShortLootBoxTimerTutorialKey, 1);
             Progress(2, 3, {0, 1, 2});
         },
         "LootboxOpenTutorial", "Box"},
        {"quick box opened, before its reveal closed",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             TutorialManager::SetFlag(TutorialManager::ShortLootBoxTimerTutorialKey, 1);
             TutorialManager::SetFlag(TutorialManager::LootboxOpenTutorialKey, 1);
             Progress(3, 4, {0, 1, 2, 3});
         },
         "LootboxOpenTutorial", ""},
        {"bazooka not yet equipped",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             TutorialManager::SetFlag(TutorialManager::ShortLootBoxTimerTutorialKey, 1);
             TutorialManager::SetFlag(TutorialManager::LootboxOpenTutorialKey, 1);
             Progress(4, 4, {0, 1, 2, 3});
         },
         "BazookaSelectedTutorial", "InventoryButton"},
        {"health not yet upgraded",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             SetLevel(Loot("HealthLootSO"), 100, 0);
             for (const char* key : {TutorialManager::ShortLootBoxTimerTutorialKey, TutorialManager::LootboxOpenTutorialKey,
                                     TutorialManager::BazookaSelectedTutorialKey})
                 TutorialManager::SetFlag(key, 1);
             Progress(5, 5, {0, 1, 2, 3, 4});
         },
         "HPUpgradeTutorial", "InventoryButton"},
        {"cloth box with its tokens",
         [](MenuTutorialsTest&) {
             SetLevel(Loot("PistolLootSO"), 0, 1);
             SetLevel(Loot("ClothLootPartSO"), 1000, 0);
             for (const char* key : {TutorialManager::ShortLootBoxTimerTutorialKey, TutorialManager::LootboxOpenTutorialKey,
                                     TutorialManager::BazookaSelectedTutorialKey})
                 TutorialManager::SetFlag(key, 1);
             Progress(6, 6, {0, 1, 2, 3, 4, 5});
         },
         "ClothLootboxUpgradeTutorial", "MainShopButton"},
        {"a saved step number that names no step",
         [](MenuTutorialsTest&) {
             Saves::Save::_BattlePass::SaveBatllePassCups(10);
             Progress(42, 0, {});
         },
         "HeroWayFirstLootboxTutorial", "OpenButton"},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PlayerPrefs::DeleteAll();
        logs().Clear();
        StartGame();
        Seconds(3);
        c.prepare(*this);
        if (HasFatalFailure()) return;
        Restart();
        Seconds(3);
        ASSERT_NE(Provider()->CurrentTutorial, nullptr);
        EXPECT_EQ(Provider()->CurrentTutorial->ClassName(), c.current);
        engine::GameObject* shown = Highlighted();
        EXPECT_EQ(shown ? shown->name() : std::string(), c.highlighted);
        engine::GameObject* control = shown ? shown : engine::GameObject::Find("MainMenu/Canvas/BattleButton");
        EXPECT_TRUE(Reachable(control)) << (control ? PathOf(control) : std::string("no control"));
        // And it stays so: no block outlives its own lift.
        Seconds(3);
        EXPECT_TRUE(InputOn());
    }
}

}  // namespace
}  // namespace Tolvern
