/*
 * OnPanelOpen ties the pop-up to one slot, picks the layout from the slot's state, binds the two
 * buttons and starts a coroutine that waits for an advertisement. The countdown then arrives
 * through SetTimerText and TimerFinish, and connection changes through the GameTime events.
 * OnButtonClose undoes the bindings and stops the coroutine, so one opening leaves no listeners
 * for the next. GemsButton follows the shown slot through the pop-up's open and close events,
 * while RewardButton works apart from it with its own wait for an advertisement.
 */
#include "economy/slots/LootBoxInfoPanel.h"

#include "economy/LootContainer.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/tween/Tweens.h"
#include "platform/AppLovinManager.h"
#include "platform/Analitycs.h"
#include "saves/GameTime.h"
#include "ui/sound/SoundHolder.h"

namespace Tolvern {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};

void Show(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

// A missing slot or state counts as not waiting.
bool IsWaiting(const LootboxSlot* slot) {
    return slot && slot->ActualState() && slot->ActualState()->StateIndex() == kWaitForTimerStartState;
}

// Boxes with the short opening time stay usable offline: the pop-up opens them in its connected
// layout, and losing the connection does not hide their start button.
bool HoldsShortBox(const LootboxSlot* slot) {
    return slot && slot->_lootboxSO && slot->_lootboxSO->_lootboxTimeToOpen == PersonalLootboxTimer::kShortSeconds;
}

void ScaleTo(engine::GameObject* go, float scale) {
    if (!go) return;
    // Ends a scaling still in progress, so that a quick switch between the start and open buttons
    // does not leave two tweens pulling one object to different sizes.
    engine::tween::Tweens::Kill(go->transform());
    engine::tween::Tweens::DOScale(go->transform(), scale, 0.2f).SetEase(engine::tween::Ease::OutBack);
}
}  // namespace

// The clock's events are static and the listeners capture this panel, so the tokens are kept for
// OnDestroy to remove them.
void LootBoxInfoPanel::Awake() {
    _enableToken = Saves::GameTime::OnInternetEnable.Add([this](const std::string& t) { OnInternetEnabled(t); });
    _disableToken = Saves::GameTime::OnInternetDisable.Add([this] { OnInternetDisabled(); });
}

void LootBoxInfoPanel::OnDestroy() {
    Saves::GameTime::OnInternetEnable.Remove(_enableToken);
    Saves::GameTime::OnInternetDisable.Remove(_disableToken);
}

bool LootBoxInfoPanel::IsPanelOpen() const { return _canvas && _canvas->enabled(); }

bool LootBoxInfoPanel::IsLarge() const { return _timerPanel && _timerPanel->activeSelf(); }

// OnPanelOpen adds listeners on every opening. Without this, a press would also run the actions of
// slots shown earlier.
void LootBoxInfoPanel::RemoveButtonListeners() {
    if (_startButton) _startButton->onClick.RemoveAllListeners();
    if (_ADSButton) _ADSButton->onClick.RemoveAllListeners();
}

// Both the slot and the state must be non-null, since they are used unchecked. The two actions and
// the widgets' own follow-up steps stay bound until RemoveButtonListeners runs.
void LootBoxInfoPanel::OnPanelOpen(LootboxSlot* lootboxSlot, LootboxState* lootboxState,
                                   std::function<void()> buttonAction, std::function<void()> ADSButtonAction) {
    // Set before SetCanvasEnabled, which reads the slot to choose between the connected and the
    // offline layout.
    _lootboxSlot = lootboxSlot;
    if (_timeStartInfo && lootboxSlot->Timer()) _timeStartInfo->SetText(lootboxSlot->Timer()->TimeToOpenInfoText());
    SetCanvasEnabled(true);
    switch (lootboxState->StateIndex()) {
        case kWaitForTimerStartState:
            Show(_startTimerButton, true);
            if (_startButton) {
                _startButton->onClick.AddListener(std::move(buttonAction));
                // The same press also unbinds the buttons and passes the click on to the slot's
                // state.
                _startButton->onClick.AddListener([this] { OpenWithOtherStates(); });
            }
            SetSmallPanel();
            break;
        case kTimerActiveState:
            Show(_startTimerButton, false);
            SetLargePanel();
            break;
        case kOpenForADSState:
            Show(_startTimerButton, false);
            SetSmallPanel();
            break;
        default: break;
    }
    if (_sounds) _sounds->PlayButtonSound();
    if (_ADSButton) {
        _ADSButton->onClick.AddListener(std::move(ADSButtonAction));
        _ADSButton->onClick.AddListener([this] { OnButtonClose(); });
    }
    if (lootboxSlot->_lootboxSO) _lootBoxSprite = lootboxSlot->_lootboxSO->_lootboxSprite;
    // A wait left from an earlier opening is stopped first, so two never run at once. From here
    // _preparing means that _prepare names a running coroutine.
    StopPrepareADS();
    _preparing = true;
    _prepare = StartCoroutine(PrepareADS());
    // Raised last, because GemsButton reads the slot from the panel as soon as it hears this.
    OnEnablePanel.Raise();
}

// Resets the buttons much as closing does, but leaves the pop-up visible. The state is looked up
// at the moment of the press, so the click goes to the slot's current state.
void LootBoxInfoPanel::OpenWithOtherStates() {
    if (_sounds) _sounds->PlayButtonSound();
    _isCanOpen = false;
    RemoveButtonListeners();
    OpenButtonDisabled();
    StopPrepareADS();
    if (_lootboxSlot && _lootboxSlot->ActualState()) _lootboxSlot->ActualState()->OnClick();
}

// The slot pointer is kept after closing, so GetActualLootboxSlot still returns the last slot; use
// IsPanelOpen to learn whether it is on display.
void LootBoxInfoPanel::OnButtonClose() {
    OnDisablePanel.Raise();
    if (_sounds) _sounds->PlayButtonSound();
    _isCanOpen = false;
    RemoveButtonListeners();
    OpenButtonDisabled();
    StopPrepareADS();
    SetCanvasEnabled(false);
}

void LootBoxInfoPanel::OnOpenButtonClick() {
    // _isCanOpen is set only by TimerFinish for a ready box. Opening also needs the connection,
    // even for a short box.
    if (!_isCanOpen || !Saves::GameTime::IsConnectedToInternet || !_lootboxSlot) return;
    _lootboxSlot->OnLootboxClick();
    OnButtonClose();
}

void LootBoxInfoPanel::SetTimerText(const std::string& time, LootboxSlot* lootboxSlot) {
    // Text for a slot other than the shown one is ignored, and once the box can be opened the
    // countdown text is frozen.
    if (_isCanOpen || lootboxSlot != _lootboxSlot || !_timer) return;
    _timer->SetText(time);
}

// Does nothing while the pop-up is closed. For a ready box it swaps the start button for the open
// button, hides the countdown and allows OnOpenButtonClick to act.
void LootBoxInfoPanel::TimerFinish() {
    if (!IsPanelOpen() || !_lootboxSlot) return;
    if (_lootboxSlot->ActualState() && _lootboxSlot->ActualState()->StateIndex() == kReadyState) {
        OpenButtonEnabled();
        SetSmallPanel();
        _isCanOpen = true;
        if (_sounds) _sounds->PlaySlotSound();
        return;
    }
    OpenButtonDisabled();
    Show(_startTimerButton, !IsWaiting(_lootboxSlot));
}

void LootBoxInfoPanel::SetCanvasEnabled(bool active) {
    // The canvas has to be switched first, because OnInternetEnabled skips the layout when the
    // panel does not count as open.
    if (_canvas) _canvas->SetEnabled(active);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(active);
    if (active) {
        if (Saves::GameTime::IsConnectedToInternet || HoldsShortBox(_lootboxSlot))
            OnInternetEnabled(Saves::GameTime::LastTime);
        else
            OnInternetDisabled();
        Analitycs::OnLootboxPanelOpened("little_lootbox");
    } else {
        RemoveButtonListeners();
        Analitycs::OnLootboxPanelClosed("little_lootbox");
    }
}

void LootBoxInfoPanel::SetLargePanel() { Show(_timerPanel, true); }

void LootBoxInfoPanel::SetSmallPanel() { Show(_timerPanel, false); }

// The two buttons trade places by scale alone, so this does not change whether either object is
// active.
void LootBoxInfoPanel::OpenButtonEnabled() {
    ScaleTo(_startTimerButton, 0);
    ScaleTo(_readyButton, 1);
}

void LootBoxInfoPanel::OpenButtonDisabled() {
    ScaleTo(_startTimerButton, 1);
    ScaleTo(_readyButton, 0);
}

void LootBoxInfoPanel::OnInternetEnabled(const std::string&) {
    // Done even while the pop-up is closed; the layout below matters only when it is open.
    Show(_noInternetPanel, false);
    if (!IsPanelOpen()) return;
    if (_startButton) _startButton->interactable = true;
    Show(_startText, true);
    if (_timeStartInfo) _timeStartInfo->gameObject()->SetActive(true);
    Show(_startTimerButton, IsWaiting(_lootboxSlot));
    // The countdown is shown only for a slot whose timer is running.
    const bool running = _lootboxSlot && _lootboxSlot->ActualState() &&
                         _lootboxSlot->ActualState()->StateIndex() == kTimerActiveState;
    running ? SetLargePanel() : SetSmallPanel();
}

void LootBoxInfoPanel::OnInternetDisabled() {
    Show(_noInternetPanel, true);
    // The notice above appears for every slot, but a short box keeps its buttons and size.
    if (!_lootboxSlot || HoldsShortBox(_lootboxSlot)) return;
    Show(_startTimerButton, false);
    SetSmallPanel();
}

// Despite the name, true means the wait is still going on; ADSButtonReady sets it to false.
void LootBoxInfoPanel::ADSButtonPrepairingFor() { _isADSLoaded = true; }

void LootBoxInfoPanel::ADSButtonReady() {
    _isADSLoaded = false;
    if (_ADSButtonAnimator) _ADSButtonAnimator->ShowSelectAnimation();
}

void LootBoxInfoPanel::StopPrepareADS() {
    // A wait that finished by itself has already cleared the flag, so no finished coroutine is
    // stopped here.
    if (!_preparing) return;
    _preparing = false;
    StopCoroutine(_prepare);
}

// Asks once per fixed step until an advertisement is ready. It yields before the first check, so
// even a ready one is noticed a step later.
engine::IEnumerator LootBoxInfoPanel::PrepareADS() {
    ADSButtonPrepairingFor();
    for (;;) {
        co_yield engine::WaitForFixedUpdate{};
        if (!AppLovinManager::IsRewardReady()) continue;
        ADSButtonReady();
        _preparing = false;
        co_return;
    }
}

// ---------- gem price ----------

void GemsButton::Start() {
    if (_lootboxInfoPanel) {
        _onEnable = _lootboxInfoPanel->OnEnablePanel.Add([this] { PanelEnabled(); });
        _onDisable = _lootboxInfoPanel->OnDisablePanel.Add([this] { PanelDisabled(); });
    }
    // Fills the label without waiting for an event; with no slot chosen yet, this changes nothing.
    SetPriceByTime();
}

void GemsButton::OnDestroy() {
    // Drops the countdown subscription too, which would otherwise keep calling a destroyed label.
    PanelDisabled();
    if (_lootboxInfoPanel) {
        _lootboxInfoPanel->OnEnablePanel.Remove(_onEnable);
        _lootboxInfoPanel->OnDisablePanel.Remove(_onDisable);
    }
}

void GemsButton::PanelEnabled() {
    // The pop-up can move to another slot without closing, so the old countdown is released before
    // the new one is followed.
    PanelDisabled();
    LootboxSlot* slot = _lootboxInfoPanel ? _lootboxInfoPanel->GetActualLootboxSlot() : nullptr;
    if (slot && slot->Timer()) {
        // Remembered separately, because the panel may already point to the next slot when the old
        // subscription has to be removed.
        _followed = slot;
        _onTick = slot->Timer()->OnTimerTick.Add([this] { SetPriceByTime(); });
    }
    SetPriceByTime();
}

void GemsButton::PanelDisabled() {
    if (_followed && _followed->Timer()) _followed->Timer()->OnTimerTick.Remove(_onTick);
    _followed = nullptr;
}

void GemsButton::SetPriceByTime() {
    LootboxSlot* slot = _lootboxInfoPanel ? _lootboxInfoPanel->GetActualLootboxSlot() : nullptr;
    if (!slot || !_priceText) return;
    _priceText->SetText(std::to_string(slot->GetGemPrice()));
}

// ---------- advertisement allowance button ----------

void RewardButton::OnEnable() {
    if (_rewardShowCounter) _onTimer = _rewardShowCounter->OnTimerDecrease.Add([this] { OnTimer(); });
    // Every enabling starts a fresh wait, and OnDisable stops it if it is still running.
    _preparing = true;
    _prepare = StartCoroutine(PrepareADS());
}

void RewardButton::OnDisable() {
    if (_rewardShowCounter) _rewardShowCounter->OnTimerDecrease.Remove(_onTimer);
    if (_preparing) StopCoroutine(_prepare);
    _preparing = false;
}

void RewardButton::Update() {
    if (!_isADSLoaded || !_loadImage) return;
    engine::Transform* t = _loadImage->transform();
    // Turns 3 degrees per frame while waiting, so a full turn takes 120 frames and its speed
    // follows the frame rate.
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, 3));
}

void RewardButton::ShowCount() {
    if (!_revardCount || !_rewardShowCounter) return;
    _revardCount->SetText(std::to_string(_rewardShowCounter->GetCountOfStartedTimerReward()) + "/" +
                          std::to_string(_rewardShowCounter->GetShowCount()));
}

// Locks and greys the button and shows the spinning image until ADSButtonReady runs.
void RewardButton::ADSButtonPrepairingFor() {
    _isADSLoaded = true;
    if (_button) _button->interactable = false;
    if (_ADSButtonText) _ADSButtonText->color = kGrey;
    if (_ADSButtonImage) _ADSButtonImage->color = kGrey;
    Show(_loadImage, true);
}

void RewardButton::ADSButtonReady() {
    _isADSLoaded = false;
    if (_ADSButtonText) _ADSButtonText->color = kWhite;
    if (_ADSButtonImage) _ADSButtonImage->color = kWhite;
    Show(_loadImage, false);
    if (_slotAnimator) _slotAnimator->ShowSelectAnimation();
    // This call is what makes the button pressable again.
    IsHavePowerForRewardWatch();
    ShowCount();
}

void RewardButton::IsHavePowerForRewardWatch() {
    if (_button) _button->interactable = true;
    if (_ADSButtonText) _ADSButtonText->color = kWhite;
    if (_ADSButtonImage) _ADSButtonImage->color = kWhite;
    ShowCount();
}

void RewardButton::IsHaveNotPowerForRewardWatch() {
    ShowCount();
    if (_button) _button->interactable = false;
    if (_ADSButtonText) _ADSButtonText->color = kGrey;
    if (_ADSButtonImage) _ADSButtonImage->color = kGrey;
}

void RewardButton::OnTimer() {
    if (_rewardShowCounter) (void)_rewardShowCounter->GetShortestTimerTime();
}

// The same polling as in the pop-up, but here the button stays locked until it ends. Clearing
// _preparing tells OnDisable that there is nothing left to stop.
engine::IEnumerator RewardButton::PrepareADS() {
    ADSButtonPrepairingFor();
    for (;;) {
        co_yield engine::WaitForFixedUpdate{};
        if (!AppLovinManager::IsRewardReady()) continue;
        ADSButtonReady();
        _preparing = false;
        co_return;
    }
}

}  // namespace Tolvern
