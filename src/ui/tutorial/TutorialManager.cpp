/*
 * Decides from the saved tutorial numbers, step flags and loot-box slot records whether the menu's
 * tutorial chain goes on, and blocks input around each start. LoadTutorial can be reached from the
 * clock's data event or from a short delayed check in Start, and the first call wins. It corrects
 * the step flags, makes sure the sequencer has a current step, then either shows that step or
 * releases the menu. After a match the way in is StartTutorials, which picks between the first
 * step and the quick-box steps by the finished number.
 */
#include "ui/tutorial/TutorialManager.h"

#include "economy/LootSO.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "saves/GameTime.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "ui/tutorial/MenuTutorials.h"

namespace Tolvern {

using Saves::PlayerPrefsExtension;

// A key that was never written reads as 0, so an unrecorded step counts as not done.
int TutorialManager::Flag(const char* key) { return PlayerPrefsExtension::GetInt(key, 0); }
void TutorialManager::SetFlag(const char* key, int value) { PlayerPrefsExtension::SetInt(key, value); }

int TutorialManager::TutorialIndex() const {
    return _tutorialProvider ? _tutorialProvider->CurrentTutorialNumber()
                             : PlayerPrefsExtension::GetInt(TutorialProvider::TutorialNumberKey, 0);
}

void TutorialManager::Awake() {
    _tutorialProvider = GetComponent<TutorialProvider>();
    FindEventSystem();
    DisableButtonInteraction();
}

void TutorialManager::OnEnable() {
    // A second subscription would overwrite the token of the first, which OnDisable could then no
    // longer remove.
    if (_subscribed) return;
    _dataInitialized = Saves::GameTime::OnDataInitialized.Add([this] { LoadTutorial(); });
    _subscribed = true;
}

void TutorialManager::OnDisable() {
    if (!_subscribed) return;
    Saves::GameTime::OnDataInitialized.Remove(_dataInitialized);
    _subscribed = false;
}

void TutorialManager::Start() {
    // The sequencer may have been added to this object after the coordinator.
    if (!_tutorialProvider) _tutorialProvider = GetComponent<TutorialProvider>();
    // If the clock's event has already run the load, neither branch acts: LoadTutorial returns at
    // once, and the else branch is skipped so that a block held for a highlight is not lifted
    // early.
    Invoke("LoadWhenNeeded", [this] {
        if (IsNeedToShowTutorialWhenLoad())
            LoadTutorial();
        else if (!_isTutorialActive)
            // Nothing to resume: the menu is not held for the rest of the creation block (the
            // clock's event still runs the load).
            EnableButtonInteraction();
    }, 0.02f);
}

void TutorialManager::FindEventSystem() {
    if (!_eventSystem) _eventSystem = engine::FindObjectOfType<engine::EventSystem>(true);
}

void TutorialManager::DisableButtonInteraction() {
    FindEventSystem();
    for (engine::Button* b : _buttonInteractible)
        if (b) b->interactable = false;
    if (_lootboxSlotsController) _lootboxSlotsController->BlockSlots();
    if (_eventSystem) _eventSystem->SetEnabled(false);
    // Every block lifts itself, whatever becomes of the step that asked for it.
    Invoke("EnableButtonInteraction", [this] { EnableButtonInteraction(); }, BlockSeconds);
}

// Blocks are not counted: one call releases the buttons, the slots and the event system together,
// however many blocks were asked for.
void TutorialManager::EnableButtonInteraction() {
    FindEventSystem();
    for (engine::Button* b : _buttonInteractible)
        if (b) b->interactable = true;
    if (_lootboxSlotsController) _lootboxSlotsController->UnblockSlots();
    if (_eventSystem) _eventSystem->SetEnabled(true);
}

// The block's own limit still applies, so a longer delay does not extend it: 0.5 releases the menu
// after half a second, while 3 still releases it at 2 s.
void TutorialManager::DisableButtonsWithDelay(float seconds) {
    DisableButtonInteraction();
    Invoke("EnableButtonInteractionDelayed", [this] { EnableButtonInteraction(); }, seconds);
}

void TutorialManager::StartTutorials() {
    Invoke("StartLootboxTutorial", [this] { StartLootboxTutorial(); }, 0.5f);
    DisableButtonInteraction();
    Invoke("StartTutorialCor", [this] {
        DisableButtonsWithDelay(2);
        StartTutorial();
    }, 1);
}

// Only a chain with nothing finished starts here; a finished number of 1 or 2 is left to
// StartLootboxTutorial.
void TutorialManager::StartTutorial() {
    if (_tutorialProvider && _tutorialProvider->TutorialFinishedNumber() == 0) _tutorialProvider->ShowTutorial();
}

void TutorialManager::LoadTutorial() {
    if (_isTutorialActive) return;
    _isTutorialActive = true;
    if (Saves::LootboxTimeLoader* loader = Saves::LootboxTimeLoader::_.Get()) loader->ImmediatelyLoadTutorialLootbox();
    // Must come before the resume decision below, which reads the bazooka flag that this call may
    // set.
    CheckLootboxTutorialWhenPistolWasUpgradet();
    // The clock's event can come before the sequencer has started: it takes its step now, with
    // its own rule for a saved number that names no step.
    if (_tutorialProvider && !_tutorialProvider->CurrentTutorial) _tutorialProvider->InitializeTutorial();
    if (IsNeedToShowTutorialWhenLoad() && _tutorialProvider) {
        // The start-up block holds the menu until the resumed step's highlight is up.
        _holdUntilShown = true;
        // The hold is raised before the step is shown because OnStepShown ignores a report that
        // arrives while it is down.
        _tutorialProvider->ShowTutorial();
    } else {
        EnableButtonInteraction();
    }
}

void TutorialManager::OnStepShown() {
    if (!_holdUntilShown) return;
    _holdUntilShown = false;
    EnableButtonInteraction();
}

// With no pistol step assigned this reads as not upgraded, so a finished number of 1 asks for a
// resume.
bool TutorialManager::IsPistolUpgraded() const { return _pistolTutorial && _pistolTutorial->IsEnded(); }

bool TutorialManager::IsNeedToShowTutorialWhenLoad() {
    if (!_tutorialProvider) return false;
    const int F = _tutorialProvider->TutorialFinishedNumber();
    const int C = _tutorialProvider->CurrentTutorialNumber();
    const auto& slots = Saves::Save::LootboxTime::SaveLootTime;
    if (!slots || slots->empty()) {
        // Nothing to resume against: the menu is handed back rather than left blocked.
        engine::Debug::LogError("The menu tutorial cannot resume: the loot-box slot records are not loaded");
        return false;
    }
    // Only the first slot is consulted. For example, current number 2 with the pistol step ended
    // and a short box in state 1 resumes, while the same save with state 0 falls through to the
    // later rules.
    const int S = (*slots)[0].LootboxStateIndex;
    const bool Q = (*slots)[0].IsShortLootBox;
    const bool pistol = IsPistolUpgraded();
    if (F == 0 && _lootboxTutorial && _lootboxTutorial->ReadyToGet()) return true;
    if (F == 1 && !pistol) return true;
    if (C == 2 && pistol && S != 0 && Q) return true;
    if (C == 3 && S == 3 && Q) return true;
    if ((C == 4 || F == 3) && Flag(BazookaSelectedTutorialKey) == 0) return true;
    if (F == 5 && _healthLootSO && _healthLootSO->Level() <= 0 && _healthLootSO->IsCanUpgrade()) return true;
    // A finished number of 5 gets this far only when the health rule above did not match, so the
    // health upgrade takes precedence over the cloth box.
    if ((C == 6 || F == 5) && _clothLootboxUpgradeTutorial && _clothLootboxUpgradeTutorial->IsCanShow()) return true;
    return false;
}

void TutorialManager::MarkBoxStepsDone() {
    SetFlag(ShortLootBoxTimerTutorialKey, 1);
    SetFlag(LootboxOpenTutorialKey, 1);
    SetFlag(BazookaSelectedTutorialKey, 1);
}

void TutorialManager::CheckLootboxTutorialWhenPistolWasUpgradet() {
    const auto& slots = Saves::Save::LootboxTime::SaveLootTime;
    if (!slots || slots->empty()) return;
    const auto& first = (*slots)[0];
    // Either condition is enough: three opened boxes set the flags whatever the slot holds, while
    // two opened boxes set them only if the first slot has a box that is not short and a state
    // other than 0.
    if (Flag(LootboxOpennedCountKey) > 2 || (!first.IsShortLootBox && first.LootboxStateIndex != 0)) MarkBoxStepsDone();
}

void TutorialManager::StartLootboxTutorial() {
    if (!_tutorialProvider) return;
    const int C = _tutorialProvider->CurrentTutorialNumber();
    const int F = _tutorialProvider->TutorialFinishedNumber();
    // Accepts the pairs (current 2, finished 1) with the pistol step ended, (1, 2) and (2, 2). Any
    // other pair, such as (3, 2), leaves the chain alone.
    if (!((C == 2 && F == 1 && IsPistolUpgraded()) || ((C == 1 || C == 2) && F == 2))) return;
    PersonalLootboxTimer* timer = _firstShortLootboxSlot ? _firstShortLootboxSlot->Timer() : nullptr;
    // A missing slot or timer counts as having no quick box, and the flags are written before the
    // sequencer is told to act.
    if (!timer || !timer->IsShortLootbox()) MarkBoxStepsDone();
    if (C == 1) {
        // Here the current number lags behind the finished one, so the step is finished instead of
        // being shown again.
        if (_tutorialProvider->CurrentTutorial) _tutorialProvider->CurrentTutorial->OnTutorialStageFinish();
    } else {
        _tutorialProvider->ShowTutorial();
    }
}

}  // namespace Tolvern
