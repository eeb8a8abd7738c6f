#pragma once
// The seven guided steps of the main menu, on the tutorial framework. Each step highlights one
// control at a time (the control is moved onto the tutorial panel's highlight layer, the hand
// points at it) and waits for a click on that very control; each handler runs once and reports
// its step name to analytics ("main_menu_tutorial" with "step").
//
// What each step waits for, by object name (the controls keep their names while highlighted,
// so `GameObject::Find(name)` and the input script's "click <name>" reach them under
// "MainMenu/Canvas/TutorialPanel/Highlight/<name>"):
//   0 HeroWayFirstLootboxTutorial: the hero-way strip's "OpenButton" (or the strip's "GoldPanel",
//     which stays in the strip), then the first reward button (a "HeroWayItem(Clone)"), then the
//     hero way's "CloseButton".
//   1 PistolUpgradeTutorial: the menu's "InventoryButton", then the pistol card's "Background"
//     (it gets a button of its own), then the preview's "Upgrade" (GunPreview/Buttons), then the
//     inventory's "CloseButton" (ShopCanvas).
//   2 ShortLootBoxTimerTutorial: slot 0's "Box" button, then the pop-up's "StartTimerButton".
//   3 LootboxOpenTutorial: slot 0's "Box" button; the step ends when the opened box's reveal
//     closes.
//   4 BazookaSelectedTutorial: "InventoryButton", the bazooka card's "Background", the
//     preview's "Equip".
//   5 HPUpgradeTutorial: "InventoryButton" (unless the inventory is open), the health panel's
//     "Upgrade" (HealthPanel), the inventory's "CloseButton".
//   6 ClothLootboxUpgradeTutorial: "MainShopButton", then, in the main shop (not lifted: the
//     hand points at it), the cloth box card's "Button".
// While a step blocks the menu (2 s at most per block) the scene's input dispatcher is off, so
// a scripted tap lands only once it is on again.
#include <functional>
#include <string>
#include <vector>

#include "engine/events/HandlerId.h"
#include "engine/math/Vector3.h"
#include "ui/tutorial/Tutorial.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Tolvern {

class BattlePass;
class CardGrid;
class CurrencyContainer;
class ItemView;
class LootBoxInfoPanel;
class LootContainer;
class LootSO;
class MainShop;
class PlayerBattlePass;
class ScrollRectFocus;
class ShopCard;
class ShopCardView;
class TutorialManager;

// What the menu steps share: the once-only click handlers, the highlight of a control and its
// way back, the coordinator and the analytics report.
class MenuTutorialStep : public TutorialBase {
public:
    void Finish() override {}

    // The coordinator on the provider's object, or none.
    TutorialManager* Manager() const;
    static void Report(const char* step);

protected:
    struct Attached {
        engine::Button* button = nullptr;
        engine::EventToken token = 0;
    };
    // `handler` runs on the next click of `button` only: the click detaches it first.
    Attached Once(engine::Button* button, std::function<void()> handler);
    static void Detach(Attached& attached);

    // Moves `control` onto the highlight layer (remembering its parent, place among its
    // siblings and local position) and points the hand at it from `handOffset`.
    void Highlight(engine::Transform* control, engine::Vector3 handOffset);
    // The same after `delay` s of game time, with the menu's input blocked meanwhile.
    void HighlightWithDelay(engine::Transform* control, engine::Vector3 handOffset, float delay);
    // Moves the highlighted control back where it was, hides the hand and the panel.
    void CloseHighlight();
    // Shows `control` on the highlight layer without the hand.
    void ShowWithoutHand(engine::Transform* control);
    engine::Transform* Highlighted() const { return _highlighted; }
    // Tells the coordinator the step's first highlight is up.
    void Shown();

private:
    void Lift(engine::Transform* control);
    engine::Transform* _highlighted = nullptr;
    engine::Transform* _highlightedParent = nullptr;
    int _highlightedSibling = 0;
    engine::Vector3 _highlightedLocal{0, 0, 0};
};

// Step 0: the hero way and its first reward.
class HeroWayFirstLootboxTutorial : public MenuTutorialStep {
public:
    static constexpr int kFirstRewardCups = 10;
    engine::Button* _littleBattlePass = nullptr;   // the menu strip's open button
    engine::Button* _goldenBattlePass = nullptr;   // the strip's gold panel
    engine::Button* _heroWayButtonClose = nullptr;
    engine::Transform* _allBattlePassItemsContent = nullptr;
    PlayerBattlePass* _playerBattlePass = nullptr;
    BattlePass* _battlePass = nullptr;
    engine::Button* _firstLootbox = nullptr;  // bound by Init
    ItemView* _firstLootboxView = nullptr;

    std::string ClassName() const override { return "HeroWayFirstLootboxTutorial"; }
    // The hero way's view hands over its first reward panel when it builds them.
    void Init(engine::GameObject* firstRewardPanel);
    bool ReadyToGet() const;
    bool IsEnded() const override;
    void Begin() override;

private:
    void OnStripClicked();
    void OnGoldenClicked();
    void OnFirstRewardClicked();
    void OnCloseClicked();
    void StageFinish();
    Attached _strip, _golden, _reward, _close;
};

// Step 1: the inventory's pistol card and its first upgrade.
class PistolUpgradeTutorial : public MenuTutorialStep {
public:
    static constexpr int kCoinsForUpgrade = 120;
    CardGrid* _cardGrid = nullptr;
    engine::Button* _gunShopButtonOpen = nullptr;
    engine::Button* _upgradeButton = nullptr;
    engine::Button* _gunShopButtonClose = nullptr;
    CurrencyContainer* _wallet = nullptr;
    LootSO* _pistolSO = nullptr;
    engine::Transform* _pistolSocket = nullptr;  // the card
    engine::Transform* _pistolCard = nullptr;    // its first child
    ShopCard* _pistolShopCard = nullptr;
    engine::Button* _pistolCardButton = nullptr;  // added when the step begins
    // Selects the card in the grid (set by Init).
    std::function<void()> _selectCard;

    std::string ClassName() const override { return "PistolUpgradeTutorial"; }
    // The weapon card grid hands over the pistol's card when it builds its cards.
    void Init(ShopCard* card);
    bool IsEnded() const override;
    void Begin() override;

private:
    void OnShopOpened();
    void OnCardClicked();
    void OnUpgradeClicked();
    void OnCloseClicked();
    void SelectCard() {
        if (_selectCard) _selectCard();
    }
    Attached _open, _card, _upgrade, _close;
};

// Step 2: the quick box's timer.
class ShortLootBoxTimerTutorial : public MenuTutorialStep {
public:
    LootBoxInfoPanel* _lootBoxInfoPanel = nullptr;
    engine::Button* _firstShortLootbox = nullptr;
    engine::Button* _StartTimerButton = nullptr;

    std::string ClassName() const override { return "ShortLootBoxTimerTutorial"; }
    bool IsEnded() const override;
    void Begin() override;

private:
    void OnSlotClicked();
    void OnStartClicked();
    Attached _slot, _start;
};

// Step 3: the quick box's opening.
class LootboxOpenTutorial : public MenuTutorialStep {
public:
    engine::Button* _firstShortLootbox = nullptr;

    std::string ClassName() const override { return "LootboxOpenTutorial"; }
    bool IsEnded() const override;
    void Begin() override;

private:
    void OnSlotClicked();
    Attached _slot;
};

// Step 4: the bazooka, picked and equipped.
class BazookaSelectedTutorial : public MenuTutorialStep {
public:
    CardGrid* _cardGrid = nullptr;
    engine::Button* _gunShopButtonOpen = nullptr;
    engine::Button* _equipButton = nullptr;
    engine::Button* _gunShopButtonClose = nullptr;
    engine::Transform* _bazookaSocket = nullptr;
    engine::Transform* _bazookaCard = nullptr;
    ShopCard* _bazookaShopCard = nullptr;
    bool _isBegin = false;
    engine::Button* _bazookaCardButton = nullptr;
    // Select the bazooka's card, and the pistol's type in the grid (set by Init).
    std::function<void()> _selectCard;
    std::function<void()> _selectPistolType;

    std::string ClassName() const override { return "BazookaSelectedTutorial"; }
    void Init(ShopCard* card);
    bool IsEnded() const override;
    void Begin() override;

private:
    void OnShopOpened();
    void OnCardClicked();
    void OnEquipClicked();
    void SelectCard() {
        if (_selectCard) _selectCard();
    }
    void SelectPistolFirst() {
        if (_selectPistolType) _selectPistolType();
    }
    Attached _open, _card, _equip;
};

// Step 5: the first health upgrade in the inventory.
class HPUpgradeTutorial : public MenuTutorialStep {
public:
    engine::Canvas* _inventoryCanvas = nullptr;
    engine::Button* _gunShopButtonOpen = nullptr;
    engine::Button* _buttonHP = nullptr;  // the health upgrade button
    engine::Transform* _buttonHPSocket = nullptr;
    LootSO* _healthLootSO = nullptr;
    engine::Button* _gunShopButtonClose = nullptr;

    std::string ClassName() const override { return "HPUpgradeTutorial"; }
    bool IsEnded() const override;
    void Begin() override;

private:
    void OnInventoryOpened();
    void OnUpgradeClicked();
    void OnCloseClicked();
    Attached _open, _upgrade, _close;
};

// Step 6: the cloth box in the main shop.
class ClothLootboxUpgradeTutorial : public MenuTutorialStep {
public:
    LootSO* _clothTokenMultiplyLootSO = nullptr;
    ScrollRectFocus* _scrollRectFocus = nullptr;
    LootContainer* _skinLootContainer = nullptr;
    MainShop* _mainShop = nullptr;
    engine::Button* _mainShopButton = nullptr;
    engine::Button* _lootboxButton = nullptr;
    engine::Button* _shopButtonClose = nullptr;
    std::vector<ShopCardView*> _shopcardsToBlock;
    engine::Transform* _buttonsGroup = nullptr;
    engine::Vector3 _handOffsetAboveLootboxCard{0, 0, 0};
    bool _isChecking = false;
    bool _isFocused = false;

    std::string ClassName() const override { return "ClothLootboxUpgradeTutorial"; }
    bool IsEnded() const override;
    bool IsCanShow() const override;
    void Begin() override;
    void LateUpdate() override;

private:
    void OnShopOpened();
    void OnLootboxClicked();
    void PlaceHand();
    Attached _open, _lootbox;
};

}  // namespace Tolvern
