/*
 * Opens one loot box at a time and puts the menu back afterwards. An opening records the chosen
 * box, starts it, switches the scene over and then raises the open event; closing restores the
 * scene, clears the shown flag and raises the close event. The cloth button asks whether an
 * opening would be refused, pays its tokens and then goes through the same entry. Token changes
 * come back to the button through the upgrade event, and it pushes count and availability to its
 * view, which drives the progress bar.
 */
#include "economy/boxes/BoxContainer.h"

#include <cmath>
#include <string>

#include "economy/LootContainer.h"
#include "economy/LootboxSlotsController.h"
#include "economy/MultiplyLootSO.h"
#include "economy/boxes/BoxSceneProps.h"
#include "economy/boxes/LootBox.h"
#include "engine/anim/Animation.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "platform/Analitycs.h"
#include "saves/Save.h"
#include "ui/CamerasController.h"
#include "ui/sound/SoundHolder.h"
#include "ui/tutorial/Tutorial.h"

namespace Tolvern {

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

// --- container

void BoxContainer::Awake() { Instance = this; }

void BoxContainer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BoxContainer::Start() {
    // The handle is passed as a parameter because a coroutine copies its parameters into its own
    // frame, while captures would sit in the temporary lambda and be gone after the first
    // suspension. It is tested after the wait, since the component may have been destroyed by
    // then.
    engine::Handle<BoxContainer> self(this);
    [](engine::Handle<BoxContainer> s) -> engine::Task<> {
        co_await engine::AfterFirstFrame();
        if (!s) co_return;
        for (LootBox* box : s->_lootBoxes)
            if (box && box->_lootContainer) box->_lootContainer->FillClosedLootDictionary();
    }(self).Forget();
}

// Answers null for an index outside the list and for an empty entry, so callers test the result
// instead of the index.
LootContainer* BoxContainer::GetLootContainer(int lootboxIndex) const {
    if (lootboxIndex < 0 || lootboxIndex >= static_cast<int>(_lootBoxes.size()) || !_lootBoxes[static_cast<size_t>(lootboxIndex)])
        return nullptr;
    return _lootBoxes[static_cast<size_t>(lootboxIndex)]->_lootContainer;
}

bool BoxContainer::CanOpenBox(int lootboxID) const {
    // These are the conditions OpenBoxByIndex refuses on, and the two must change together:
    // ClothLootboxButton::Upgrade takes its payment on the strength of this answer.
    return !_isShown && lootboxID >= 0 && lootboxID < static_cast<int>(_lootBoxes.size()) &&
           _lootBoxes[static_cast<size_t>(lootboxID)];
}

bool BoxContainer::OpenBoxByIndex(int lootboxID, bool isFirstLootboxInHeroWay, bool isInHeroWay) {
    if (_isShown) {
        // A second opening while one is shown would grant a box the player never sees.
        engine::Debug::LogWarning("A loot box is already open: box " + std::to_string(lootboxID) +
                                  " is not opened until it closes");
        return false;
    }
    if (lootboxID < 0 || lootboxID >= static_cast<int>(_lootBoxes.size()) || !_lootBoxes[static_cast<size_t>(lootboxID)]) {
        engine::Debug::LogError("No loot box with index " + std::to_string(lootboxID));
        return false;
    }
    // The counters saved now and the contents the box generates later reach the store as one
    // commit (the box's generation holds its own part of the batch until it has granted all).
    engine::PlayerPrefsBatch opening;
    _selectedLootBoxIndex = lootboxID;
    _lootBox = _lootBoxes[static_cast<size_t>(lootboxID)];
    // Set before StartBox and the open event, so an opening requested from inside either one is
    // already refused.
    _isShown = true;
    Show(_lootBox->gameObject(), true);
    _lootBox->StartBox(_lootboxAnalytic, _wallet, isFirstLootboxInHeroWay, isInHeroWay);
    PrepareLootboxScene(lootboxID);
    if (_lootboxSlotsController) _lootboxSlotsController->ChangeOtherStates(EmptySlotStateIndex);
    OnLootBoxOpen.Raise();
    return true;
}

void BoxContainer::PrepareLootboxScene(int lootboxID) {
    Show(_avaliableLootBoxButtonGroup, false);
    if (CamerasController* cameras = CamerasController::Instance()) cameras->EnableLootCamera(true);
    if (_lightSettings) _lightSettings->SetBoxLight(lootboxID);
    if (_sounds) _sounds->PlayLootboxSample();
    for (engine::GameObject* panel : _mainManuPanels) Show(panel, false);
}

void BoxContainer::CloseLootBox() {
    if (_lightSettings) _lightSettings->SetNormalLight();
    if (_cameraView) _cameraView->SetDefaultCameraView();
    for (engine::GameObject* panel : _mainManuPanels) Show(panel, true);
    if (_selectedLootBoxIndex >= 0 && _selectedLootBoxIndex < static_cast<int>(_lootBoxes.size()) &&
        _lootBoxes[static_cast<size_t>(_selectedLootBoxIndex)])
        Show(_lootBoxes[static_cast<size_t>(_selectedLootBoxIndex)]->gameObject(), false);
    Show(_avaliableLootBoxButtonGroup, true);
    // _lootBox is still null when nothing has been opened yet. The reset then falls back to box 2,
    // while the hiding above used the initial index 0.
    if (!_lootBox && _lootBoxes.size() > 2) _lootBox = _lootBoxes[2];
    if (_lootBox) _lootBox->ResetSelectedLoot();
    if (CamerasController* cameras = CamerasController::Instance()) cameras->EnableLootCamera(false);
    Show(_walletPanelToDisabling, true);
    // Cleared before the event, so a close listener can open the next box at once.
    _isShown = false;
    OnLootBoxClose.Raise();
}

void BoxContainer::OnOpenBoxByLiitleLootboxButtonClick(int slotNumber, int lootboxID, bool isFirstLootboxInHeroWay,
                                                        bool isInHeroWay) {
    // This outer batch spans the opening and the slot's timer save, so both are committed
    // together. A refused opening returns before the timer is touched, and a negative slot number
    // means there is no slot to save.
    engine::PlayerPrefsBatch opening;
    if (!OpenBoxByIndex(lootboxID, isFirstLootboxInHeroWay, isInHeroWay)) return;
    if (slotNumber >= 0 && _lootboxSlotsController)
        if (PersonalLootboxTimer* timer = _lootboxSlotsController->GetPersonalLootboxTimer(slotNumber))
            Saves::Save::LootboxTime::SaveLootBox(*timer, slotNumber);
}

bool BoxContainer::IsClothLootboxTutorial() const {
    if (!_tutorialProvider) return false;
    TutorialBase* current = _tutorialProvider->CurrentTutorial;
    return current && current->ClassName() == "ClothLootboxUpgradeTutorial" && current->IsCanShow();
}

// --- observer

void BoxContainerObserver::OnEnable() {
    // The tokens are kept because OnDisable needs them to remove exactly these listeners; the
    // events are static and outlive this component.
    _open = BoxContainer::OnLootBoxOpen.Add(this, &BoxContainerObserver::Opened);
    _close = BoxContainer::OnLootBoxClose.Add(this, &BoxContainerObserver::Closed);
}

void BoxContainerObserver::OnDisable() {
    BoxContainer::OnLootBoxOpen.Remove(_open);
    BoxContainer::OnLootBoxClose.Remove(_close);
}

// --- progress bar and view

float ProgressbarView::FillInset(float value) {
    // The inset is the gap at the right end of the bar: 0 gives 86.85, 0.7 gives 0.3 * 86 + 0.85 =
    // 26.65, and 1 or more gives 0.85. Negative values count as empty.
    return value < 0 ? 86.85f : (1 - std::min(value, 1.0f)) * 86.0f + 0.85f;
}

void ProgressbarView::FilAmmount(engine::RectTransform* rect, float value) {
    if (!rect) return;
    const float right = -std::abs(FillInset(value));
    // Both offsets are read before the writes below, which change them. Only the right edge moves:
    // with zero offsets, a pivot x of 0.5 and a value of 0.7, the width delta becomes -26.65 and
    // the x position -13.325, which leaves the left edge at 0.
    engine::Vector2 min = rect->offsetMin();
    engine::Vector2 max = rect->offsetMax();
    max.x = right;
    rect->sizeDelta = max - min;
    rect->anchoredPosition = min + engine::Vector2::Scale(rect->sizeDelta, rect->pivot);
}

void ProgressbarView::SetProgress(float value) {
    FilAmmount(_progressSlide, value);
    if (value >= 1) {
        // The flag means that the ready clip is the wanted one, not that some clip is running;
        // OnEnable reads it to choose the clip again.
        _isAnimationPlaying = true;
        if (_lootboxAnimation) _lootboxAnimation->Play(ReadyAnimationName);
        if (_progressImage) _progressImage->color = _readyColor;
    } else {
        _isAnimationPlaying = false;
        if (_lootboxAnimation) _lootboxAnimation->Play(IdleAnimationName);
        if (_progressImage) _progressImage->color = _notReadyColor;
    }
}

void ProgressbarView::SetIsComingSoonStatus(bool status) {
    _isComingSoonStatus = status;
    // Coming soon overrides a full bar, so this has to run after SetProgress, which would start
    // the ready clip again.
    if (status && _lootboxAnimation) _lootboxAnimation->Play(IdleAnimationName);
}

void ProgressbarView::OnEnable() {
    const char* wanted = (!_isAnimationPlaying || _isComingSoonStatus) ? IdleAnimationName : ReadyAnimationName;
    if (_lootboxAnimation && !_lootboxAnimation->IsPlaying(wanted)) _lootboxAnimation->Play(wanted);
}

void ClothLootboxView::SetCountText(int lootboxCount, int maxCount) {
    if (_lootboxCount) _lootboxCount->SetText(std::to_string(lootboxCount) + "/" + std::to_string(maxCount));
    // A maximum of 0 counts as full, which avoids a division by zero; the casts keep 7 of 10 at
    // 0.7 where integer division would give 0.
    if (_progressbarView)
        _progressbarView->SetProgress(maxCount != 0 ? static_cast<float>(lootboxCount) / static_cast<float>(maxCount)
                                                    : 1.0f);
}

void ClothLootboxView::SetIsAnyItemClosed(bool isAnyClosed) {
    Show(_comingSoonText, !isAnyClosed);
    _shownSprite = isAnyClosed ? _activeLootboxSprite : _disabledLootboxSprite;
    if (_progressbarView) _progressbarView->SetIsComingSoonStatus(!isAnyClosed);
}

// --- cloth-box button

int ClothLootboxButton::_lootboxCount() const { return _clothLootboxSO ? _clothLootboxSO->PlayerHaveCards() : 0; }
int ClothLootboxButton::_maxCountToUpgrade() const { return _clothLootboxSO ? _clothLootboxSO->NeedToOpenItem() : 0; }
bool ClothLootboxButton::_isCanUpgrade() const { return _clothLootboxSO && _clothLootboxSO->IsCanUpgrade(); }

void ClothLootboxButton::Awake() {
    if (!_clothLootboxView) _clothLootboxView = GetComponent<ClothLootboxView>();
    if (!_animation) _animation = GetComponent<engine::Animation>();
    if (!_clothButton) _clothButton = GetComponent<engine::Button>();
}

void ClothLootboxButton::Start() {
    engine::Handle<ClothLootboxButton> self(this);
    [](engine::Handle<ClothLootboxButton> s) -> engine::Task<> {
        co_await engine::AfterFirstFrame();
        if (!s) co_return;
        // The flag prevents a second subscription and tells OnDestroy whether there is a token to
        // remove.
        if (s->_clothLootboxSO && !s->_subscribed) {
            s->_upgradeToken = s->_clothLootboxSO->OnUpgrade.Add(s.Get(), &ClothLootboxButton::AddLootboxCards);
            s->_subscribed = true;
        }
        s->RefreshCount();
        s->SetIsAnyItemClosed();
    }(self).Forget();
}

void ClothLootboxButton::OnDestroy() {
    if (_subscribed && _clothLootboxSO) _clothLootboxSO->OnUpgrade.Remove(_upgradeToken);
    _subscribed = false;
}

void ClothLootboxButton::OnEnable() { SetIsAnyItemClosed(); }

void ClothLootboxButton::RefreshCount() {
    if (_clothLootboxView) _clothLootboxView->SetCountText(_lootboxCount(), _maxCountToUpgrade());
}

// Looks at box 1 and treats a missing container as nothing left to win. The answer is returned as
// well as shown, so Upgrade can use it as its gate.
bool ClothLootboxButton::SetIsAnyItemClosed() {
    LootContainer* container = _boxContainer ? _boxContainer->GetLootContainer(1) : nullptr;
    const bool any = container && container->IsAnyClosed();
    if (_clothButton) _clothButton->interactable = any;
    if (_clothLootboxView) _clothLootboxView->SetIsAnyItemClosed(any);
    return any;
}

void ClothLootboxButton::OnButtonClick() {
    if (_isCanUpgrade()) {
        Upgrade();
        return;
    }
    if (_animation) _animation->Play(NotEnoughtAnimationName);
    if (_sounds) _sounds->PlayTabSound();
}

// Does not check the token count itself: OnButtonClick has done so, which also rules out a null
// _clothLootboxSO.
void ClothLootboxButton::Upgrade() {
    if (!SetIsAnyItemClosed()) return;
    // The tokens are paid only for a box that opens, in the same commit as its contents.
    if (!_boxContainer || !_boxContainer->CanOpenBox(1)) {
        engine::Debug::LogWarning("Cloth box: not opened now, no tokens taken");
        return;
    }
    engine::PlayerPrefsBatch purchase;
    _clothLootboxSO->Upgrade();
    RefreshCount();
    Analitycs::LootBoxUnlocked("lootbox_cloth_open_in_shop", "shop");
    _boxContainer->OpenBoxByIndex(1, false, false);
}

void ClothLootboxButton::AddLootboxCards() {
    engine::Debug::Log("AddLootboxCards");
    // The count goes first: SetProgress may start the ready clip, and the availability check then
    // replaces it with the idle clip when nothing is left to win.
    RefreshCount();
    SetIsAnyItemClosed();
}

}  // namespace Tolvern
