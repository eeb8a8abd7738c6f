/*
 * Runs one menu slot's loot box as a state machine. LootboxSlot owns one object per state,
 * forwards clicks, enabling and disabling to the current one, and changes state by running the old
 * one's Exit and then the new one's Enter. The states do the work through their slot pointer: they
 * switch parts of the view, drive the timer, open the info panel and open the box. SetState also
 * saves the slot's record when it would differ, while Load restores a saved state without writing.
 * Awake has to come before any state change, because it builds the states, and the states use the
 * view without checking it.
 */
#include "economy/slots/LootboxSlot.h"

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/Tween/TTween.h"
#include "economy/LootContainer.h"
#include "economy/ShopController.h"
#include "economy/slots/BoxOpening.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "platform/AppLovinManager.h"
#include "platform/ITolvernAD.h"
#include "platform/QNSDKManager.h"
#include "saves/GameTime.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/Save.h"
#include "ui/tutorial/TutorialManager.h"

namespace Tolvern {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};

// The poll in PrepareADS asks this; a missing Game::Ad counts as not ready, so the poll just keeps
// waiting.
bool RewardReadyInGame() { return Game::Ad && Game::Ad->IsRewardReady(); }
}  // namespace

// ---------- the shared state operations ----------

int LootboxState::LootIndex() const {
    // A slot with no kind set reports index 0, the same value as a real kind, so callers cannot
    // tell the two apart.
    return _lootboxSlot->_lootboxSO ? _lootboxSlot->_lootboxSO->_lootboxItemIndex : 0;
}

int LootboxState::LootboxIndex() const { return _lootboxSlot->LootBoxIndex; }

LootBoxInfoPanel* LootboxState::Panel() const { return _lootboxSlot->_lootBoxInfoPanel; }

RewardShowCounter* LootboxState::Counter() const { return _lootboxSlot->_rewardShowCounter; }

// Gem purchases and watched advertisements both end here. AdsText must already hold the reason,
// because it is what analytics receives.
void LootboxState::GetLootbox() {
    LootboxSlot* slot = _lootboxSlot;
    // A box the container will not open now stays in its slot, its timer untouched.
    if (!SlotBoxOpening::CanOpenBox(LootIndex())) {
        SlotBoxOpening::OpenBoxByIndex(LootIndex());  // logs the refusal
        return;
    }
    // The slot emptied, its payment and the box's contents: one commit.
    engine::PlayerPrefsBatch opening;
    if (PersonalLootboxTimer* timer = slot->Timer()) {
        timer->TimerPause();
        timer->DisableTimer();
    }
    Analitycs::LootBoxUnlocked(slot->AdsText, "menu");
    SlotBoxOpening::OpenBoxByIndex(LootIndex());
    // At this point the old state is still current. SetEmptyState below changes the state and
    // writes the record again if it then differs.
    if (slot->LootBoxIndex >= 0) Saves::LootboxTimeLoader::SaveLootbox(slot->LootBoxIndex);
    slot->SetEmptyState();
}

void LootboxState::GemsBuyClick() {
    // The price is read once, so the amount checked and the amount paid are the same even while a
    // timer is running.
    int price = _lootboxSlot->GetGemPrice();
    WalletGems* gems = WalletGems::Instance;
    if (gems && gems->HasEnoughMoney(price)) {
        if (!SlotBoxOpening::CanOpenBox(LootIndex())) return;  // no gems for a box not opened
        // Lives until the return, so it spans both the payment and the opening done by
        // OnBuyForGems.
        engine::PlayerPrefsBatch purchase;
        gems->GetMoney(price);
        // Set before OnBuyForGems, since GetLootbox passes this text to analytics.
        _lootboxSlot->AdsText = "lootbox_open_for_gems";
        OnBuyForGems();
        if (LootBoxInfoPanel* panel = Panel()) panel->OnButtonClose();
        return;
    }
    if (LootBoxInfoPanel* panel = Panel()) panel->OnButtonClose();
    // The main shop, scrolled to its gem offers (the plain shop when the menu has no main shop).
    if (ShopController* shop = _lootboxSlot->_mainShop)
        if (!shop->OpenMainShopOnGems()) shop->OnOpen();
}

bool LootboxState::ShowRewardFor(const char* reason, bool logCancel) {
    if (!AppLovinManager::IsRewardReady()) return false;
    _lootboxSlot->AdsText = reason;
    QNSDKManager* shell = QNSDKManager::instance.Get();
    if (!shell) return false;
    // The advertisement may finish after the slot is gone. The callback tests this handle before
    // it touches self, which the slot owns, so a late reward then does nothing.
    engine::Handle<LootboxSlot> slot(_lootboxSlot);
    LootboxState* self = this;  // owned by the slot: alive while the slot is
    // Stays an empty function when logCancel is false, and is passed on like that.
    std::function<void()> cancel;
    if (logCancel) cancel = [] { engine::Debug::Log("用户取消了激励"); };
    shell->ShowReward(
        "",
        [slot, self] {
            if (!slot) return;
            slot->OnAdvertisementWatched.Invoke();
            self->GetLootbox();
        },
        cancel);
    return true;
}

void LootboxState::BlockMenuForAMoment() {
    if (TutorialManager* tutorials = _lootboxSlot->_tutorialManager) tutorials->DisableButtonsWithDelay(1);
}

// Besides returning a length this switches the slot to the no-connection state, and SetState does
// not save that state, so the record keeps what it held before. A start count of 0 or 1 gives the
// short length, 2 or more the regular one.
float LootboxState::OfflineFullTime() {
    _lootboxSlot->SetNoConnectionState();
    return PersonalLootboxTimer::GetStartTimerCount() > 1 ? PersonalLootboxTimer::kRegularSeconds
                                                          : PersonalLootboxTimer::kShortSeconds;
}

// ---------- Empty ----------

void LootboxEmptyState::Enter() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_empty, true);
    view->IsEmpty = true;
    view->SetButtonInteractable(false);
    // The slot's next box starts its own timer: the emptied box's start time is not kept.
    if (PersonalLootboxTimer* timer = _lootboxSlot->Timer()) timer->ClearTimerStartTime();
}

void LootboxEmptyState::Exit() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_empty, false);
    view->IsEmpty = false;
    // Leaves the button on, whereas the waiting, timer, ready and advertisement states turn it off
    // on exit and on again on entry.
    view->SetButtonInteractable(true);
}

// ---------- waiting for its timer ----------

void LootboxWaitForTimerStartState::Enter() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, true);
    view->Show(view->_startTimerButton, true);
    view->SetButtonInteractable(true);
}

void LootboxWaitForTimerStartState::Exit() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, false);
    view->Show(view->_startTimerButton, false);
    view->SetButtonInteractable(false);
}

// A click changes no state by itself. It hands the panel three ways on: pay gems, start the timer,
// or watch an advertisement. The callbacks hold plain pointers to the slot and this state, so both
// must outlive their use by the panel.
void LootboxWaitForTimerStartState::OnClick() {
    LootBoxInfoPanel* panel = Panel();
    if (!panel) return;
    panel->SetGemButtonEvent([this] { GemsBuyClick(); });
    LootboxSlot* slot = _lootboxSlot;
    panel->OnPanelOpen(
        slot, this,
        [slot] {
            PersonalLootboxTimer* timer = slot->Timer();
            // The length is read when the player starts the timer, not when the panel opens. The
            // controller is told only after this slot has entered the timer state.
            slot->StartTimerAndSetTimerActiveState(timer ? timer->TimeToOpen() : 0, false);
            if (LootboxSlotsController* c = slot->SlotsController()) c->ChangeOtherStates(kTimerActiveState);
        },
        [this] { WhenWaitForTimer(); });
}

void LootboxWaitForTimerStartState::WhenWaitForTimer() {
    // The menu is blocked only if an advertisement was really asked for; otherwise the buttons
    // stay usable.
    if (ShowRewardFor("lootbox_open_by_ad_main_menu_without_timer", false)) BlockMenuForAMoment();
}

// No countdown had begun, so the time away does not matter: the controller puts the saved kind
// back into this slot and no seconds are left.
float LootboxWaitForTimerStartState::AbsenceLootboxTime(float, int, int lootIndex, bool) {
    if (LootboxSlotsController* c = _lootboxSlot->SlotsController())
        c->AddLootboxToSlot(_lootboxSlot->LootBoxIndex, lootIndex, true);
    return 0;
}

// ---------- timer running ----------

void LootboxTimerActiveState::Enter() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, true);
    view->Show(view->_timer, true);
    view->SetButtonInteractable(true);
    // Has no effect while the slot is still popping in, because ShowSelectAnimation refuses to
    // start then.
    if (view->_slotAnimator) view->_slotAnimator->ShowSelectAnimation();
}

void LootboxTimerActiveState::Exit() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, false);
    view->Show(view->_timer, false);
    view->SetButtonInteractable(false);
}

void LootboxTimerActiveState::OnClick() {
    LootBoxInfoPanel* panel = Panel();
    if (!panel) return;
    panel->SetGemButtonEvent([this] { GemsBuyClick(); });
    // The first callback, which starts the timer from the waiting state, is empty here because the
    // countdown already runs.
    panel->OnPanelOpen(_lootboxSlot, this, [] {}, [this] { TimerActive(); });
    if (PersonalLootboxTimer* timer = _lootboxSlot->Timer()) panel->SetTimerText(timer->TimeToOpenText(), _lootboxSlot);
}

void LootboxTimerActiveState::TimerActive() {
    if (ShowRewardFor("lootbox_open_by_ad_main_menu_skip_timer", true)) BlockMenuForAMoment();
}

// Works out what is left of the countdown. With a total of 100 seconds, 40 away leaves 60 and the
// timer resumes, 130 away gives -30 and the box becomes ready, and -20 away counts as 0, leaving
// the full 100. A short box is counted even offline; a regular one offline takes the no-connection
// path instead.
float LootboxTimerActiveState::AbsenceLootboxTime(float absenceSeconds, int, int, bool isConnection) {
    engine::Debug::Log(engine::Format("已经过的时间:{0}", absenceSeconds));
    const bool isShort = _lootboxSlot->IsRecordShort();
    if (!isConnection && !isShort) return OfflineFullTime();
    const float total = isShort ? PersonalLootboxTimer::kShortSeconds : PersonalLootboxTimer::kRegularSeconds;
    // A server clock behind the saved start (a clock set back, a damaged stamp) counts as no
    // time away: the box keeps its whole time rather than more than it, and never opens early.
    const float away = absenceSeconds > 0 ? absenceSeconds : 0;
    const float left = total - away;
    if (left > 0) {
        // The timer takes whole seconds, cut down: 59.8 left starts it at 59, while the caller
        // still gets 59.8.
        _lootboxSlot->StartTimerAndSetTimerActiveState(static_cast<int>(left), true);
        return left;
    }
    _lootboxSlot->SetReadyState();
    if (LootBoxInfoPanel* panel = Panel()) panel->TimerFinish();
    if (LootboxSlotsController* c = _lootboxSlot->SlotsController()) c->ChangeOtherStates(kReadyState);
    Saves::LootboxTimeLoader::SaveLootbox(_lootboxSlot->LootBoxIndex);
    return 0;
}

// ---------- ready ----------

void LootboxReadyState::Enter() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, true);
    view->Show(view->_openButton, true);
    view->IsCanOpen = true;
    view->SetButtonInteractable(true);
    view->PlaySlotAnimation();
}

void LootboxReadyState::Exit() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, false);
    view->Show(view->_openButton, false);
    view->IsCanOpen = false;
    view->SetButtonInteractable(false);
    view->StopSlotAnimation();
}

// Opens the box directly, without the panel or GetLootbox: the wait is over, so analytics gets a
// fixed reason and AdsText is not used.
void LootboxReadyState::OnClick() {
    // Declared before the opening, so the box's contents and the emptied slot's record fall within
    // the same batch.
    engine::PlayerPrefsBatch opening;
    if (!SlotBoxOpening::OpenBoxByIndex(LootIndex())) return;  // the box stays ready in its slot
    if (_lootboxSlot->LootBoxIndex >= 0) Saves::LootboxTimeLoader::SaveLootbox(_lootboxSlot->LootBoxIndex);
    Analitycs::LootBoxUnlocked("lootbox_open_by_timer_finish", "menu");
    _lootboxSlot->SetEmptyState();
}

// Showing the slot again does not run Enter, so the wobble has to be restarted here after
// OnDisable stopped it.
void LootboxReadyState::OnEnable() { _lootboxSlot->View()->PlaySlotAnimation(); }

void LootboxReadyState::OnDisable() { _lootboxSlot->View()->StopSlotAnimation(); }

// A finished box stays finished: time away, connection and saved kind are all ignored.
float LootboxReadyState::AbsenceLootboxTime(float, int, int, bool) {
    _lootboxSlot->SetReadyState();
    if (LootBoxInfoPanel* panel = Panel()) panel->TimerFinish();
    return 0;
}

// ---------- open by advertisement ----------

void LootboxOpenForADSState::Enter() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->SetButtonInteractable(true);
    view->Show(view->_box, true);
    view->Show(view->_ADSOpenButton, true);
    if (PersonalLootboxTimer* timer = _lootboxSlot->Timer()) timer->DisableTimer();
    // The poll greys the parts shown above until an advertisement is ready. If the slot is hidden,
    // the request is remembered and starts in OnEnable.
    _lootboxSlot->PrepareADSStartCoroutine();
}

void LootboxOpenForADSState::Exit() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, false);
    view->Show(view->_ADSOpenButton, false);
    view->SetButtonInteractable(false);
    _lootboxSlot->PrepareADSStopCoroutine();
    // The box picture is shared with the other states, so without this reset the next one would
    // show it grey. The poll is stopped first.
    view->LoadingImageActive(false);
}

void LootboxOpenForADSState::OnClick() {
    // Clicks are dropped while the loading look is on; PrepareADS clears that flag once an
    // advertisement is ready.
    if (!_lootboxSlot->View()->_isLoadingActive) ShowRewardAndGetLootbox();
}

void LootboxOpenForADSState::ShowRewardAndGetLootbox() {
    ShowRewardFor("lootbox_open_by_ad_main_menu_when_other_timer_active", true);
}

// Offline, a regular box goes to no connection. A short box, or any box when online, is put back
// by the controller with no countdown.
float LootboxOpenForADSState::AbsenceLootboxTime(float, int, int lootIndex, bool isConnection) {
    if (!isConnection && !_lootboxSlot->IsRecordShort()) return OfflineFullTime();
    if (LootboxSlotsController* c = _lootboxSlot->SlotsController())
        c->AddLootboxToSlot(_lootboxSlot->LootBoxIndex, lootIndex, true);
    return 0;
}

// ---------- no connection ----------

void LootboxNoConnectionState::Enter() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, true);
    view->Show(view->_noInternetConnectionInfo, true);
    // The countdown waits for the connection: no tick runs in this state.
    if (PersonalLootboxTimer* timer = _lootboxSlot->Timer()) timer->StopTick();
}

void LootboxNoConnectionState::Exit() {
    LootBoxUIView* view = _lootboxSlot->View();
    view->Show(view->_box, false);
    view->Show(view->_noInternetConnectionInfo, false);
}

void LootboxNoConnectionState::ShowRewardAndGetLootbox() {
    ShowRewardFor("lootbox_open_by_ad_main_menu_when_other_timer_active", true);
}

// ---------- slot animator ----------

void SlotAnimator::OnEnable() {
    _isScaleSelecting = false;
    transform()->SetLocalScale({0, 0, 0});
    _showTime = 0;
    _isShowScaling = true;
}

void SlotAnimator::Update() {
    const float dt = engine::Time::deltaTime();
    if (_isShowScaling) {
        // Progress runs from 0 to 1 at five per second, so the pop-in lasts 0.2 seconds; the pulse
        // below, at eight per second, lasts 0.125.
        _showTime = std::min(_showTime + dt * 5, 1.0f);
        // An eased value of 0 gives scale 0.85 and 1 gives exactly 1; an overshoot beyond 1 makes
        // the slot briefly larger than its final size.
        const float s = 0.85f + 0.15f * TavrinTween::TTween::OutBack(_showTime, 1.3f);
        transform()->SetLocalScale({s, s, s});
        if (_showTime >= 1) {
            _isShowScaling = false;
            transform()->SetLocalScale({1, 1, 1});
        }
    }
    if (_isScaleSelecting) {
        _selectingTime = std::min(_selectingTime + dt * 8, 1.0f);
        const float s = 1 + 0.07f * TavrinTween::TTween::JumpSine(_selectingTime);
        transform()->SetLocalScale({s, s, s});
        if (_selectingTime >= 1) {
            _isScaleSelecting = false;
            // Ends on exactly 1, so no remainder of the curve stays in the scale.
            transform()->SetLocalScale({1, 1, 1});
        }
    }
}

void SlotAnimator::ShowSelectAnimation() {
    // Both animations write the same local scale, so only one may run at a time.
    if (_isShowScaling || _isScaleSelecting) return;
    _selectingTime = 0;
    _isScaleSelecting = true;
}

// ---------- slot view ----------

void LootBoxUIView::Awake() {
    if (!_slotAnimator) _slotAnimator = GetComponent<SlotAnimator>();
}

void LootBoxUIView::LateUpdate() {
    if (!_isLoadingActive || !_loadingImage) return;
    engine::Transform* t = _loadingImage->transform();
    // Turns three degrees per frame, whatever the frame time: at 60 frames a second that is 180
    // degrees a second.
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, -3));
}

void LootBoxUIView::SetButtonInteractable(bool value) {
    if (_button) _button->interactable = value;
}

void LootBoxUIView::Show(engine::GameObject* part, bool value) {
    // A null part is skipped, so the states can name parts that a given view does not have.
    if (part) part->SetActive(value);
}

// The flag set here does more than the picture: it keeps LateUpdate turning the image and blocks
// clicks in the advertisement state.
void LootBoxUIView::LoadingImageActive(bool active) {
    Show(_loadingImage, active);
    _isLoadingActive = active;
    const engine::Color c = active ? kGrey : kWhite;
    if (_boxImage) _boxImage->color = c;
    if (_ADSOpenButtonImage) _ADSOpenButtonImage->color = c;
    if (_openForADSText) _openForADSText->color = c;
    if (_openForADSImage) _openForADSImage->color = c;
}

// The argument is not read. The sprite comes from the slot's kind, which must be set before this
// call, and the text from the timer: exactly 5 seconds gives "5S", any other length or no timer
// gives "2H".
void LootBoxUIView::SetSpriteByMaxLootboxTime(int) {
    if (_slot && _slot->_lootboxSO) _boxSprite = _slot->_lootboxSO->_lootboxSprite;
    PersonalLootboxTimer* timer = _slot ? _slot->Timer() : nullptr;
    if (_lootTimeText) _lootTimeText->SetText(timer && timer->TimeToOpen() == 5 ? "5S" : "2H");
}

void LootBoxUIView::PlaySlotAnimation() { _slotAnimationPlaying = true; }

void LootBoxUIView::StopSlotAnimation() {
    _slotAnimationPlaying = false;
    // Sets the picture straight, so it is not left tilted when the wobble stops midway.
    if (_box) _box->transform()->SetLocalRotation(engine::Quaternion::identity);
}

// ---------- slot ----------

void LootboxSlot::Awake() {
    if (!_lootBoxUIView) _lootBoxUIView = GetComponent<LootBoxUIView>();
    if (!_personalLootboxTimer) _personalLootboxTimer = GetComponent<PersonalLootboxTimer>();
    if (_lootBoxUIView) _lootBoxUIView->_slot = this;
    engine::Transform* parent = transform()->parent();
    // The index is the parent's position among its siblings and selects the saved record, so
    // reordering those parents in the scene pairs slots with other records.
    LootBoxIndex = parent ? parent->GetSiblingIndex() : 0;
    BuildStates();
}

void LootboxSlot::BuildStates() {
    _lootboxEmptyState = std::make_unique<LootboxEmptyState>(this);
    _lootboxWaitForTimerStartState = std::make_unique<LootboxWaitForTimerStartState>(this);
    _lootboxTimerActiveState = std::make_unique<LootboxTimerActiveState>(this);
    _lootboxReadyState = std::make_unique<LootboxReadyState>(this);
    _lootboxOpenForADSState = std::make_unique<LootboxOpenForADSState>(this);
    _lootboxNoConnactionState = std::make_unique<LootboxNoConnectionState>(this);
    // Set without calling Enter, so the view is untouched until the first state change, which
    // begins with the empty state's Exit.
    _actualState = _lootboxEmptyState.get();
}

void LootboxSlot::OnEnable() {
    // Picks up a poll that was asked for while the slot was hidden, or that OnDisable cut off.
    if (_prepareWanted) {
        _prepareWanted = false;
        PrepareADSStartCoroutine();
    }
    if (_actualState) _actualState->OnEnable();
}

void LootboxSlot::OnDisable() {
    // Running and wanted are not both set at once: the poll either runs now or waits for the slot
    // to be shown.
    if (_prepareRunning) {
        // the routine dies with the object's activity; it is started again when shown
        _prepareRunning = false;
        _prepareWanted = true;
    }
    if (_actualState) _actualState->OnDisable();
}

void LootboxSlot::SlotInit(LootboxSlotsController* controller) {
    _lootboxSlotsController = controller;
    // Repeats the lookups from Awake, so the view and timer are found whichever of the two runs
    // first. The states and the index come from Awake alone.
    if (!_lootBoxUIView) _lootBoxUIView = GetComponent<LootBoxUIView>();
    if (!_personalLootboxTimer) _personalLootboxTimer = GetComponent<PersonalLootboxTimer>();
    if (_lootBoxUIView) _lootBoxUIView->_slot = this;
}

void LootboxSlot::SetState(LootboxState* state) {
    SetStateWithoutSave(state);
    // The check comes after Enter, so it sees the changes Enter made. No connection is not saved
    // here, so a passing outage does not replace the box's stored state.
    if (state == _lootboxNoConnactionState.get() || IsRecordAsSaved()) return;
    Saves::LootboxTimeLoader::SaveLootbox(LootBoxIndex);
}

bool LootboxSlot::IsRecordAsSaved() const {
    const auto& records = Saves::Save::LootboxTime::SaveLootTime;
    // False means "write it": with no records, an index out of range or no timer, SetState goes on
    // to save.
    if (!records || LootBoxIndex < 0 || LootBoxIndex >= static_cast<int>(records->size()) || !_personalLootboxTimer)
        return false;
    // The record the save would write, made the way the save makes it.
    const PersonalLootboxTimer& t = *_personalLootboxTimer;
    Saves::LootSavingController::SaveLittleLootbox e;
    e.LootboxStateIndex = t.SlotStateIndex();
    e.ChangeData(t.IsOpen(), t.IsTimerActive(), t.IsShortLootbox(), t.SlotStateIndex(), t.SlotBoxItemIndex(),
                 t.TimerStartTime());
    const auto& saved = (*records)[LootBoxIndex];
    // A field added to the record must be compared here too, or a change in that field alone would
    // not be saved.
    return e.StartLootboxTime == saved.StartLootboxTime && e.LootboxStateIndex == saved.LootboxStateIndex &&
           e.IsOpen == saved.IsOpen && e.IsTimerStart == saved.IsTimerStart &&
           e.IsShortLootBox == saved.IsShortLootBox && e.ItemIndexID == saved.ItemIndexID;
}

void LootboxSlot::SetStateWithoutSave(LootboxState* state) {
    // Exit has to come before Enter because states share parts: going from waiting to timer, Exit
    // hides the box and Enter shows it again. The other way round the box would end up hidden. The
    // new state must not be null.
    if (_actualState) _actualState->Exit();
    _actualState = state;
    _actualState->Enter();
}

void LootboxSlot::SetEmptyState() {
    SetState(_lootboxEmptyState.get());
    // The controller is told after this slot has changed and saved its own state.
    if (_lootboxSlotsController) _lootboxSlotsController->ChangeOtherStates(kEmptyState);
}

void LootboxSlot::SetReadyState() {
    SetState(_lootboxReadyState.get());
    if (_lootboxSlotsController) _lootboxSlotsController->ChangeOtherStates(kReadyState);
}

// This setter and the two below do not notify the controller; a caller that needs the other slots
// adjusted calls ChangeOtherStates itself.
void LootboxSlot::SetNoConnectionState() { SetState(_lootboxNoConnactionState.get()); }

void LootboxSlot::SetLootboxTimerWaitState() { SetState(_lootboxWaitForTimerStartState.get()); }

void LootboxSlot::SetADSOpenState() { SetState(_lootboxOpenForADSState.get()); }

void LootboxSlot::StartTimerAndSetTimerActiveState(int time, bool isAbsence) {
    // Started before the state change, so the record SetState compares and saves already has the
    // new start time.
    if (_personalLootboxTimer) _personalLootboxTimer->StartTimer(time, isAbsence);
    SetState(_lootboxTimerActiveState.get());
}

LootboxState* LootboxSlot::GetState(int index) {
    switch (index) {
        case kEmptyState: return _lootboxEmptyState.get();
        case kWaitForTimerStartState: return _lootboxWaitForTimerStartState.get();
        case kTimerActiveState: return _lootboxTimerActiveState.get();
        case kReadyState: return _lootboxReadyState.get();
        case kOpenForADSState: return _lootboxOpenForADSState.get();
        default: return _lootboxNoConnactionState.get();
    }
}

void LootboxSlot::Load(int lootboxStateID, int itemID, bool isShortlootbox) {
    LootboxSlotsController* c = _lootboxSlotsController;
    // The kind is set before the state is entered. Without a controller the slot keeps the kind it
    // has.
    if (c) {
        LootboxSO* kind = isShortlootbox ? c->GetShortLootboxSO() : c->GetLootboxesSO(itemID);
        if (!kind && !isShortlootbox) {
            // A damaged record names a kind this build does not have: the box is kept as a gun box.
            engine::Debug::LogWarning(engine::Format("Loot-box slot {0}: no box kind {1}, restored as kind 0",
                                                     LootBoxIndex, itemID));
            kind = c->GetLootboxesSO(0);
        }
        _lootboxSO = kind;
    }
    // A saved no-connection state is read as waiting; an unknown index gives no connection.
    const int index = lootboxStateID == kNoConnectionState ? kWaitForTimerStartState : lootboxStateID;
    LootboxState* state = GetState(index >= 0 && index <= kOpenForADSState ? index : kNoConnectionState);
    SetStateWithoutSave(state);
    // Passes the index of the state actually entered, which can differ from the saved one after
    // the mapping above.
    if (c) c->ChangeOtherStates(state->StateIndex());
}

float LootboxSlot::DividedPriceByTime() const {
    const int total = _lootboxSO ? _lootboxSO->_lootboxTimeToOpen : 0;
    // A missing kind, a length of zero or less, or no timer gives the full price and avoids
    // dividing by zero.
    if (total <= 0 || !_personalLootboxTimer) return ADSSkipPrice;
    // The price is the timer's share of the full length, rounded up: 1800 of 7200 seconds is 0.25,
    // times 30 is 7.5, so 8 gems. The cast keeps the division from dropping the fraction.
    return std::ceil(_personalLootboxTimer->TimeInSeconds() / static_cast<float>(total) * ADSSkipPrice);
}

int LootboxSlot::GetGemPrice() const {
    // Only a running timer lowers the price; a box still waiting costs the full 30.
    if (!_personalLootboxTimer || !_personalLootboxTimer->IsTimerActive()) return ADSSkipPrice;
    return static_cast<int>(DividedPriceByTime());
}

bool LootboxSlot::IsRecordShort() const {
    const auto& records = Saves::Save::LootboxTime::SaveLootTime;
    return records && LootBoxIndex >= 0 && LootBoxIndex < static_cast<int>(records->size()) &&
           (*records)[LootBoxIndex].IsShortLootBox;
}

void LootboxSlot::OnLootboxClick() {
    // Clicks are ignored until the saved records exist.
    if (!Saves::Save::LootboxTime::SaveLootTime) return;
    // A running short box cannot be clicked.
    if (IsRecordShort() && _actualState == _lootboxTimerActiveState.get()) return;
    _actualState->OnClick();
}

void LootboxSlot::PrepareADSStartCoroutine() {
    // Stops an earlier poll first, so at most one runs per slot.
    PrepareADSStopCoroutine();
    if (!isActiveAndEnabled()) {
        _prepareWanted = true;
        return;
    }
    _prepareRunning = true;
    _prepareADS = StartCoroutine(PrepareADS());
}

void LootboxSlot::PrepareADSStopCoroutine() {
    // Also drops a request still waiting for the slot to be shown; otherwise a state already left
    // could start polling later.
    _prepareWanted = false;
    if (!_prepareRunning) return;
    _prepareRunning = false;
    StopCoroutine(_prepareADS);
}

// Keeps the loading look on until a rewarded advertisement is ready. It waits one fixed step
// before the first check, then checks once per step with no time limit; leaving the state or
// hiding the slot ends it early.
engine::IEnumerator LootboxSlot::PrepareADS() {
    if (_lootBoxUIView) _lootBoxUIView->LoadingImageActive(true);
    for (;;) {
        co_yield engine::WaitForFixedUpdate{};
        if (!RewardReadyInGame()) continue;
        if (_lootBoxUIView) {
            if (_lootBoxUIView->_slotAnimator) _lootBoxUIView->_slotAnimator->ShowSelectAnimation();
            _lootBoxUIView->LoadingImageActive(false);
        }
        // Cleared before the controller is called, so if that call leads to
        // PrepareADSStopCoroutine, it does not try to stop this routine from within itself.
        _prepareRunning = false;
        if (_lootboxSlotsController) _lootboxSlotsController->ChangeOtherStates(_actualState->StateIndex());
        co_return;
    }
}

}  // namespace Tolvern
