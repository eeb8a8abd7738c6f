/*
 * Leads the player through the menu one button at a time. A step's Begin lifts a control onto the
 * highlight canvas, attaches one-time click handlers with Once and reports itself through Shown.
 * Each handler then puts the lifted control back and, where the step goes on, lifts the next one.
 * OnMainTaskResolved marks the click that achieves the step's aim, which can come before the step
 * is finished. The shared helpers keep one lifted control at a time, so a handler must close the
 * highlight before it moves or selects that control.
 */
#include "ui/tutorial/MenuTutorials.h"

#include <algorithm>

#include "economy/LootContainer.h"
#include "economy/LootSO.h"
#include "economy/MultiplyLootSO.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassView.h"
#include "economy/heroway/PlayerBattlePass.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopEffects.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "saves/Save.h"
#include "ui/sound/SoundHolder.h"
#include "ui/tutorial/TutorialManager.h"

namespace Tolvern {

using engine::Vector3;

// ---------- shared ----------

TutorialManager* MenuTutorialStep::Manager() const {
    return TutorialProvider ? TutorialProvider->GetComponent<TutorialManager>() : nullptr;
}

void MenuTutorialStep::Report(const char* step) { Analitycs::TutorialEvent(step); }

// Begin calls this last, after the highlight and the click handlers are in place.
void MenuTutorialStep::Shown() {
    if (TutorialManager* m = Manager()) m->OnStepShown();
}

// Adds a click handler that runs at most once. The returned button and token let Detach remove it
// before it has fired; a null button gives an empty record, which Detach passes over.
MenuTutorialStep::Attached MenuTutorialStep::Once(engine::Button* button, std::function<void()> handler) {
    Attached a;
    if (!button) return a;
    a.button = button;
    // The token is known only once added: the handler finds it through a shared cell.
    auto token = std::make_shared<engine::EventToken>(0);
    engine::Handle<engine::Button> b(button);
    a.token = button->onClick.AddListener([b, token, handler = std::move(handler)] {
        // The listener goes before the handler runs, so a click raised from inside the handler
        // cannot enter it again.
        if (engine::Button* self = b.Get()) self->onClick.RemoveListener(*token);
        handler();
    });
    *token = a.token;
    return a;
}

void MenuTutorialStep::Detach(Attached& attached) {
    if (attached.button) attached.button->onClick.RemoveListener(attached.token);
    // Emptied so that a second Detach of the same record does nothing.
    attached = {};
}

// Moves a control to the highlight canvas and remembers where it came from. With a null control or
// no socket it only closes the previous highlight, and the canvas stays off.
void MenuTutorialStep::Lift(engine::Transform* control) {
    // There is one set of saved fields, so the control lifted before must be home before they are
    // overwritten.
    CloseHighlight();
    if (!control || !_tutorialView || !_tutorialView->_highlightCanvasSocket) return;
    _highlighted = control;
    // Parent, sibling index and local position are read before SetParent, which changes them.
    _highlightedParent = control->parent();
    _highlightedSibling = control->GetSiblingIndex();
    _highlightedLocal = control->localPosition();
    _savedSocket = _highlightedParent;
    _savedLocalPosition = _highlightedLocal;
    _tutorialView->SetCanvasEnabled(true);
    control->SetParent(_tutorialView->_highlightCanvasSocket, true);
}

void MenuTutorialStep::Highlight(engine::Transform* control, Vector3 handOffset) {
    Lift(control);
    SetHandPosition(handOffset);
    if (_sounds) _sounds->PlaySoundController();
}

// Input is blocked from the call until the delayed highlight has run, so the player cannot click
// something else in between.
void MenuTutorialStep::HighlightWithDelay(engine::Transform* control, Vector3 handOffset, float delay) {
    BlockInput();
    // The control may be destroyed during the wait; the handle then gives null and the highlight
    // is skipped.
    engine::Handle<engine::Transform> target(control);
    Invoke("HighlightWithDelay", [this, target, handOffset] {
        if (engine::Transform* t = target.Get()) Highlight(t, handOffset);
        // Outside the null check, so input comes back even when the control is gone.
        UnblockInput();
    }, delay);
}

void MenuTutorialStep::ShowWithoutHand(engine::Transform* control) { Lift(control); }

// Returns the lifted control to its old place, then stops the hand's animation and hides canvas
// and hand. The hiding happens even when nothing was lifted, so it can be called at any stage.
void MenuTutorialStep::CloseHighlight() {
    engine::Transform* control = _highlighted;
    engine::Transform* parent = _highlightedParent;
    _highlighted = nullptr;
    _highlightedParent = nullptr;
    // A control that other code has moved off the highlight socket in the meantime is left where
    // it is.
    if (control && parent && control->parent() == (_tutorialView ? _tutorialView->_highlightCanvasSocket : nullptr)) {
        control->SetParent(parent, true);
        // The index counts among the children of the restored parent, so it can be set only after
        // SetParent.
        control->SetSiblingIndex(_highlightedSibling);
        control->SetLocalPosition(_highlightedLocal);
    }
    if (!_tutorialView) return;
    if (engine::Animation* a = _tutorialView->HandAnimation()) a->Stop();
    _tutorialView->SetCanvasEnabled(false);
    if (_tutorialView->_hand) _tutorialView->_hand->SetActive(false);
}

namespace {
// Lets the steps pass unset buttons on: a null button becomes a null transform, which Lift
// accepts.
engine::Transform* Of(engine::Button* b) { return b ? b->transform() : nullptr; }
}  // namespace

// ---------- 0: the hero way ----------

void HeroWayFirstLootboxTutorial::Init(engine::GameObject* firstRewardPanel) {
    // Both come from the same panel. Without one they are null, and the step is then neither ready
    // nor ended.
    _firstLootbox = firstRewardPanel ? firstRewardPanel->GetComponent<engine::Button>() : nullptr;
    _firstLootboxView = firstRewardPanel ? firstRewardPanel->GetComponent<ItemView>() : nullptr;
}

bool HeroWayFirstLootboxTutorial::ReadyToGet() const { return _firstLootboxView && _firstLootboxView->IsReadyToGet(); }

bool HeroWayFirstLootboxTutorial::IsEnded() const { return _firstLootboxView && _firstLootboxView->IsGeted; }

void HeroWayFirstLootboxTutorial::Begin() {
    // A player without cups gets the first reward's worth. The saved total counts too: a won
    // match's cups are saved at once but reach the player's count only when their flight ends.
    const auto& saved = Saves::Save::_BattlePass::SaveBattlePassStruct;
    // The larger count decides: with 0 on the player and 30 in the save, cups is 30 and nothing is
    // given.
    const int cups = std::max(_playerBattlePass ? _playerBattlePass->CupCount : 0, saved ? saved->CupCount : 0);
    if (_playerBattlePass && _battlePass && cups == 0) _battlePass->LoadCupAndBattlePass(kFirstRewardCups);
    Highlight(Of(_littleBattlePass), Vector3(0.2f, -0.15f, 0));
    // All four handlers are attached at once because the player has two ways in, the strip or the
    // golden button, and may close the screen at any point.
    _strip = Once(_littleBattlePass, [this] { OnStripClicked(); });
    _golden = Once(_goldenBattlePass, [this] { OnGoldenClicked(); });
    _reward = Once(_firstLootbox, [this] { OnFirstRewardClicked(); });
    _close = Once(_heroWayButtonClose, [this] { OnCloseClicked(); });
    Shown();
}

void HeroWayFirstLootboxTutorial::OnStripClicked() {
    Report("1_hero_way_panel_click");
    // The golden button is the other way in; left attached, it would report the first step a
    // second time.
    Detach(_golden);
    CloseHighlight();
    // The first reward itself goes onto the highlight layer (it goes back into the track's
    // content when clicked), shown even before the track's culling reaches it.
    if (_firstLootbox && !_firstLootbox->gameObject()->activeSelf()) _firstLootbox->gameObject()->SetActive(true);
    Highlight(Of(_firstLootbox), Vector3(0.3f, 0.3f, 0));
}

// The short way: this one click counts for both the panel and the reward, so both steps are
// reported and the highlight goes straight to the close button.
void HeroWayFirstLootboxTutorial::OnGoldenClicked() {
    Report("1_hero_way_panel_click");
    Report("2_lootbox_open");
    Detach(_strip);
    Detach(_reward);
    CloseHighlight();
    Highlight(Of(_heroWayButtonClose), Vector3(0.4f, -0.2f, 0));
    OnMainTaskResolved();
}

void HeroWayFirstLootboxTutorial::OnFirstRewardClicked() {
    Report("2_lootbox_open");
    CloseHighlight();
    // CloseHighlight has put the reward back under the parent it had when lifted. If that was not
    // the track's content, it is moved there now.
    if (_firstLootbox && _allBattlePassItemsContent && _firstLootbox->transform()->parent() != _allBattlePassItemsContent)
        _firstLootbox->transform()->SetParent(_allBattlePassItemsContent, true);
    Highlight(Of(_heroWayButtonClose), Vector3(0.4f, -0.2f, 0));
    OnMainTaskResolved();
}

void HeroWayFirstLootboxTutorial::OnCloseClicked() {
    Report("3_hero_way_back_button_click");
    // Closing is possible before the other buttons were used. Their handlers must go, or a later
    // click would run this step again after its end.
    Detach(_strip);
    Detach(_golden);
    Detach(_reward);
    CloseHighlight();
    StageFinish();
}

void HeroWayFirstLootboxTutorial::StageFinish() {
    if (TutorialManager* m = Manager()) m->DisableButtonsWithDelay(0.5f);
    ::Tolvern::TutorialProvider* provider = TutorialProvider;
    if (!provider) return;
    // Index 1 is the pistol step. If its upgrade is already bought, this step ends without moving
    // on to it; otherwise the usual ending is used. The size and null checks count a missing entry
    // as not done.
    const bool pistolDone = provider->Tutorials.size() > 1 && provider->Tutorials[1] && provider->Tutorials[1]->IsEnded();
    if (pistolDone)
        provider->EndTutorialWithoutMoveNext();
    else
        provider->EndTutorial();
}

// ---------- 1: the pistol ----------

bool PistolUpgradeTutorial::IsEnded() const { return _pistolSO && _pistolSO->Level() > 0; }

void PistolUpgradeTutorial::Begin() {
    Highlight(Of(_gunShopButtonOpen), Vector3(-2.3f, 0.1f, 0));
    // The card's image gets a button of its own, so that the image itself is clickable.
    if (_pistolCard) {
        engine::GameObject* image = _pistolCard->gameObject();
        // Image and button are added only where missing, so a repeated Begin does not stack
        // components on the card.
        if (!image->GetComponent<engine::Image>()) image->AddComponent<engine::Image>();
        _pistolCardButton = image->GetComponent<engine::Button>();
        if (!_pistolCardButton) _pistolCardButton = image->AddComponent<engine::Button>();
        // OnCardClicked disables this button, so a step begun again has to switch it back on.
        _pistolCardButton->SetEnabled(true);
    }
    _open = Once(_gunShopButtonOpen, [this] { OnShopOpened(); });
    // Without a card there may be no button here; Once then attaches nothing.
    _card = Once(_pistolCardButton, [this] { OnCardClicked(); });
    _upgrade = Once(_upgradeButton, [this] { OnUpgradeClicked(); });
    _close = Once(_gunShopButtonClose, [this] { OnCloseClicked(); });
    Shown();
}

void PistolUpgradeTutorial::OnShopOpened() {
    Report("4_shop_open");
    CloseHighlight();
    // The card is lifted half a second after the click, with input blocked until then.
    HighlightWithDelay(_pistolCard, Vector3(-0.4f, -0.18f, 0), 0.5f);
}

void PistolUpgradeTutorial::OnCardClicked() {
    Report("5_pistol_select");
    // The card goes back to its socket before it is selected, and the upgrade button can take its
    // place on the highlight canvas.
    CloseHighlight();
    SelectCard();
    Highlight(Of(_upgradeButton), Vector3(0.3f, -0.1f, 0));
    // The card's own button has served its purpose; button and image are switched off so that they
    // take no more clicks.
    if (_pistolCardButton) _pistolCardButton->SetEnabled(false);
    if (_pistolCard)
        if (auto* image = _pistolCard->gameObject()->GetComponent<engine::Image>()) image->SetEnabled(false);
    // Tops the wallet up to the price and no further: a player 30 coins short gets 30, one with
    // enough gets nothing.
    if (_wallet && _wallet->MoneyAmount() < kCoinsForUpgrade) _wallet->AddMoney(kCoinsForUpgrade - _wallet->MoneyAmount());
}

void PistolUpgradeTutorial::OnUpgradeClicked() {
    Report("6_pistol_upgrade");
    CloseHighlight();
    Highlight(Of(_gunShopButtonClose), Vector3(0.3f, -0.2f, 0));
    // The main task is resolved on the click, while IsEnded goes by the pistol's level.
    OnMainTaskResolved();
}

void PistolUpgradeTutorial::OnCloseClicked() {
    Report("7_gun_shop_close");
    CloseHighlight();
    // The step stays current: the coordinator ends it after the next won match.
}

// ---------- 2: the quick box's timer ----------

bool ShortLootBoxTimerTutorial::IsEnded() const {
    // Progress is a stored flag, since the step leaves no level or item to ask about.
    return TutorialManager::Flag(TutorialManager::ShortLootBoxTimerTutorialKey) == 1;
}

void ShortLootBoxTimerTutorial::Begin() {
    Highlight(Of(_firstShortLootbox), Vector3(0, 0.35f, 0.2f));
    SetHandRotated();
    _slot = Once(_firstShortLootbox, [this] { OnSlotClicked(); });
    _start = Once(_StartTimerButton, [this] { OnStartClicked(); });
    Shown();
}

void ShortLootBoxTimerTutorial::OnSlotClicked() {
    Report("8_lootbox_info_panel_open");
    // Closing first returns the slot to its place; the start button is then the one control
    // lifted.
    CloseHighlight();
    Highlight(Of(_StartTimerButton), Vector3(0.1f, -0.1f, 0));
}

void ShortLootBoxTimerTutorial::OnStartClicked() {
    Report("9_lootbox_timer_start");
    CloseHighlight();
    OnMainTaskResolved();
    BlockInput();
    // Set at the click, not after the five seconds below, so IsEnded is already true if the player
    // leaves during the wait.
    TutorialManager::SetFlag(TutorialManager::ShortLootBoxTimerTutorialKey, 1);
    // The slot is shown again, this time without the hand, which CloseHighlight has hidden.
    ShowWithoutHand(Of(_firstShortLootbox));
    engine::Handle<LootBoxInfoPanel> panel(_lootBoxInfoPanel);
    // The panel is closed a moment later through a handle, as it may be destroyed before the call
    // comes.
    Invoke("ClosePanel", [panel] {
        if (LootBoxInfoPanel* p = panel.Get()) p->OnButtonClose();
    }, 0.05f);
    Invoke("CloseHighlight", [this] { CloseHighlight(); }, 5);
    // A tenth of a second after the highlight closes, so the slot is back in its place when the
    // stage finishes.
    Invoke("StageFinish", [this] { OnTutorialStageFinish(); }, 5.1f);
}

// ---------- 3: the quick box's opening ----------

bool LootboxOpenTutorial::IsEnded() const { return TutorialManager::Flag(TutorialManager::LootboxOpenTutorialKey) == 1; }

void LootboxOpenTutorial::Begin() {
    // The same slot button as in the timer step, now clicked to open the box.
    Highlight(Of(_firstShortLootbox), Vector3(0, 0.35f, 0.2f));
    SetHandRotated();
    _slot = Once(_firstShortLootbox, [this] { OnSlotClicked(); });
    Shown();
}

void LootboxOpenTutorial::OnSlotClicked() {
    Report("10_timer_lootbox_open");
    CloseHighlight();
    OnMainTaskResolved();
    if (_firstShortLootbox) _firstShortLootbox->transform()->SetLocalScale(Vector3(1, 1, 1));
    // This flag is what IsEnded reads; the handler does not finish the stage itself.
    TutorialManager::SetFlag(TutorialManager::LootboxOpenTutorialKey, 1);
}

// ---------- 4: the bazooka ----------

bool BazookaSelectedTutorial::IsEnded() const {
    return TutorialManager::Flag(TutorialManager::BazookaSelectedTutorialKey) == 1;
}

void BazookaSelectedTutorial::Begin() {
    // A second Begin would attach a second set of handlers, and each click would then be handled
    // and reported twice.
    if (_isBegin) return;
    _isBegin = true;
    Highlight(Of(_gunShopButtonOpen), Vector3(-2.3f, 0.1f, 0));
    if (_bazookaCard) {
        engine::GameObject* image = _bazookaCard->gameObject();
        if (!image->GetComponent<engine::Image>()) image->AddComponent<engine::Image>();
        _bazookaCardButton = image->GetComponent<engine::Button>();
        if (!_bazookaCardButton) _bazookaCardButton = image->AddComponent<engine::Button>();
        _bazookaCardButton->SetEnabled(true);
    }
    _open = Once(_gunShopButtonOpen, [this] { OnShopOpened(); });
    _card = Once(_bazookaCardButton, [this] { OnCardClicked(); });
    _equip = Once(_equipButton, [this] { OnEquipClicked(); });
    Shown();
}

void BazookaSelectedTutorial::OnShopOpened() {
    Report("11_shop_open");
    CloseHighlight();
    // Done before the delayed lift, so the selection is settled while the bazooka's card is still
    // in its socket.
    SelectPistolFirst();
    HighlightWithDelay(_bazookaCard, Vector3(-0.4f, -0.18f, 0), 0.5f);
}

void BazookaSelectedTutorial::OnCardClicked() {
    Report("12_bazooka_selected");
    // As with the pistol, the card returns to its socket before it is selected.
    CloseHighlight();
    SelectCard();
    Highlight(Of(_equipButton), Vector3(-0.8f, -0.2f, 0));
    if (_bazookaCardButton) _bazookaCardButton->SetEnabled(false);
    if (_bazookaCard)
        if (auto* image = _bazookaCard->gameObject()->GetComponent<engine::Image>()) image->SetEnabled(false);
}

void BazookaSelectedTutorial::OnEquipClicked() {
    Report("13_bazooka_equip");
    // Set before the stage finishes, so anything that asks IsEnded during the finish already gets
    // true.
    TutorialManager::SetFlag(TutorialManager::BazookaSelectedTutorialKey, 1);
    CloseHighlight();
    OnMainTaskResolved();
    OnTutorialStageFinish();
}

// ---------- 5: health ----------

bool HPUpgradeTutorial::IsEnded() const {
    // With no health item, or one that cannot be upgraded, the step counts as ended, so the
    // tutorial does not wait for an upgrade that cannot come. A level above 0 means it was already
    // bought.
    return !_healthLootSO || _healthLootSO->Level() > 0 || !_healthLootSO->IsCanUpgrade();
}

void HPUpgradeTutorial::Begin() {
    // The socket is preferred to the bare button, so what surrounds the button is lifted with it.
    engine::Transform* hp = _buttonHPSocket ? _buttonHPSocket : Of(_buttonHP);
    // With the inventory already open the first click is skipped: health is highlighted at once
    // and no open handler is attached.
    if (_inventoryCanvas && _inventoryCanvas->enabled()) {
        Highlight(hp, Vector3(0.3f, 0, 0));
    } else {
        Highlight(Of(_gunShopButtonOpen), Vector3(-2.3f, 0.1f, 0));
        _open = Once(_gunShopButtonOpen, [this] { OnInventoryOpened(); });
    }
    _upgrade = Once(_buttonHP, [this] { OnUpgradeClicked(); });
    _close = Once(_gunShopButtonClose, [this] { OnCloseClicked(); });
    Shown();
}

void HPUpgradeTutorial::OnInventoryOpened() {
    CloseHighlight();
    // The same target as in Begin, lifted half a second after the opening click.
    HighlightWithDelay(_buttonHPSocket ? _buttonHPSocket : Of(_buttonHP), Vector3(0.3f, 0, 0), 0.5f);
}

void HPUpgradeTutorial::OnUpgradeClicked() {
    Report("14_HP_upgrade");
    CloseHighlight();
    Highlight(Of(_gunShopButtonClose), Vector3(0.4f, -0.2f, 0));
    OnMainTaskResolved();
}

void HPUpgradeTutorial::OnCloseClicked() {
    Report("15_inventory_close");
    CloseHighlight();
    // The stage finishes on closing the inventory, not on the upgrade click, which only resolves
    // the main task.
    OnTutorialStageFinish();
}

// ---------- 6: the cloth box ----------

bool ClothLootboxUpgradeTutorial::IsEnded() const {
    return _clothTokenMultiplyLootSO && _clothTokenMultiplyLootSO->IsCardWasSelectedMoreThenOneTime();
}

bool ClothLootboxUpgradeTutorial::IsCanShow() const {
    // The card counts exist only on a MultiplyLootSO; for other loot, or none, the cast gives null
    // and the step cannot be shown.
    auto* tokens = dynamic_cast<const MultiplyLootSO*>(_clothTokenMultiplyLootSO);
    // Needs a skin still closed and enough tokens: with 10 needed and 10 held the difference is 0
    // and passes, with 7 held it is 3 and fails.
    return _skinLootContainer && _skinLootContainer->IsAnyClosed() && tokens &&
           tokens->NeedToOpenItem() - tokens->PlayerHaveCards() <= 0 && !IsEnded();
}

void ClothLootboxUpgradeTutorial::Begin() {
    // Returns before Shown, so a step that cannot be shown attaches nothing and is not announced.
    if (!IsCanShow()) return;
    Highlight(Of(_mainShopButton), Vector3(0.3f, -0.3f, 0));
    _open = Once(_mainShopButton, [this] { OnShopOpened(); });
    _lootbox = Once(_lootboxButton, [this] { OnLootboxClicked(); });
    Shown();
}

void ClothLootboxUpgradeTutorial::OnShopOpened() {
    Report("16_shop_open");
    CloseHighlight();
    // The listed cards and the close button are blocked to leave the cloth box as the way forward.
    // OnLootboxClicked undoes both, so a block added here needs its release there.
    for (ShopCardView* card : _shopcardsToBlock)
        if (card) card->SetIsAvaliable(false);
    if (_shopButtonClose) _shopButtonClose->interactable = false;
    _handOffsetAboveLootboxCard = Vector3(0, 0.47f, 0.21f);
    if (_tutorialView) {
        _tutorialView->EnableTutorialWithoutBackPanel();
        _tutorialView->ShowTutorialShopHand();
    }
    if (_scrollRectFocus) _scrollRectFocus->SetPaddingOnClothLootbox([] {});
    // Starting from unfocused, LateUpdate sees a change as soon as the box comes into focus; until
    // then the scrolling hand shown above stays.
    _isFocused = false;
    _isChecking = true;
}

void ClothLootboxUpgradeTutorial::PlaceHand() {
    // The offset is subtracted, so the hand sits 0.47 lower in y and 0.21 lower in z than the box.
    if (_tutorialView && _tutorialView->_hand && _lootboxButton)
        _tutorialView->_hand->transform()->SetPosition(_lootboxButton->transform()->position() -
                                                       _handOffsetAboveLootboxCard);
}

// Switches between two hands while the shop is open: the scrolling one while the box is out of
// focus, and the pointing one when it is in focus.
void ClothLootboxUpgradeTutorial::LateUpdate() {
    if (!_isChecking) return;
    const bool focused = _scrollRectFocus && _scrollRectFocus->OnFocus();
    // Only a change of focus switches the view, so the hand's animation is not restarted on each
    // call.
    if (focused != _isFocused) {
        _isFocused = focused;
        if (_tutorialView) {
            if (focused) {
                _tutorialView->StopTutorialShopHand();
            } else {
                _tutorialView->ShowTutorialShopHand();
                _tutorialView->SetCanvasEnabled(true);
                PlaceHand();
            }
        }
    }
    // Repeated while focused, because the box moves with the scrolled list and the hand has to
    // follow it.
    if (_isFocused) PlaceHand();
}

void ClothLootboxUpgradeTutorial::OnLootboxClicked() {
    OnMainTaskResolved();
    CloseHighlight();
    OnTutorialStageFinish();
    // Cards are made available whatever their state was before the block, as OnShopOpened does not
    // record it.
    for (ShopCardView* card : _shopcardsToBlock)
        if (card) card->SetIsAvaliable(true);
    if (_shopButtonClose) _shopButtonClose->interactable = true;
    // Stops LateUpdate before the panel is disabled, so it cannot bring the canvas or hand back.
    _isChecking = false;
    if (_tutorialView) _tutorialView->DisableTutorialPanel();
    if (_mainShop) _mainShop->ContentSizeChange();
    Report("17_cloth_lootbox");
}

}  // namespace Tolvern
